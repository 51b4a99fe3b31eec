#include "autoplay/expected_ends.h"

#include <array>

#include "core/scene_names.h"

namespace autoplay {

namespace {

struct ExpectedEnd {
    int vehicle;
    // The first scene of its road still missing from the game; "" once it plays through.
    std::string_view stopsAt;
};

// Update the row of every vehicle your stage moves on when it lands.
constexpr std::array<ExpectedEnd, 10> kExpectedEnds{{
    {0, ""},
    {1, ""},
    {2, ""},
    {3, ""},
    {4, ""},
    {5, ""},
    {6, ""},
    {7, ""},
    {8, ""},
    {9, ""},
}};

}  // namespace

std::string_view ExpectedEnds::StopsAt(int vehicle) {
    for (const auto& e : kExpectedEnds)
        if (e.vehicle == vehicle) return e.stopsAt;
    return {};
}

}  // namespace autoplay
