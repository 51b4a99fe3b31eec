#include "autoplay/expected_ends.h"

#include <array>

namespace autoplay {

namespace {

struct ExpectedEnd {
    int vehicle;
    // The first scene of its road still missing from the game; "" once it plays through.
    std::string_view stopsAt;
};

// Update the row of every vehicle your stage moves on when it lands.
constexpr std::array<ExpectedEnd, 10> kExpectedEnds{{
    {0, "DressUp"},
    {1, "DressUp"},
    {2, "DressUp"},
    {3, "DressUp"},
    {4, "DressUp"},
    {5, "DressUp"},
    {6, "DressUp"},
    {7, "DressUp"},
    {8, "DressUp"},
    {9, "DressUp"},
}};

}  // namespace

std::string_view ExpectedEnds::StopsAt(int vehicle) {
    for (const auto& e : kExpectedEnds)
        if (e.vehicle == vehicle) return e.stopsAt;
    return {};
}

}  // namespace autoplay
