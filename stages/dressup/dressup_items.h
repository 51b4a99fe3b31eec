#pragma once

#include <array>
#include <cstddef>
#include <string>

// The pieces of a cap or a suit, by place on its template. The member's name is also the
// object name the carried piece takes, which is how a template target knows its piece.
enum class DressupItems {
    item1 = 0,
    item2 = 1,
    item3 = 2,
    item4 = 3,
    item5 = 4,
    item6 = 5,
    item7 = 6,
    item8 = 7,
    Count = 8,
};

inline constexpr std::array<const char*, static_cast<std::size_t>(DressupItems::Count)> kDressupItemNames{
    "item1", "item2", "item3", "item4", "item5", "item6", "item7", "item8"};

inline std::string ToString(DressupItems item) {
    const auto i = static_cast<std::size_t>(item);
    return i < kDressupItemNames.size() ? kDressupItemNames[i] : std::string();
}
