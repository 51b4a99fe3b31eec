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
    {0, SceneNames::DressUp},
    {1, SceneNames::DressUp},
    {2, SceneNames::DressUp},
    {3, SceneNames::DressUp},
    {4, SceneNames::DressUp},
    {5, SceneNames::DressUp},
    {6, SceneNames::DressUp},
    {7, SceneNames::DressUp},
    {8, SceneNames::DressUp},
    {9, SceneNames::DressUp},
}};

}  // namespace

std::string_view ExpectedEnds::StopsAt(int vehicle) {
    for (const auto& e : kExpectedEnds)
        if (e.vehicle == vehicle) return e.stopsAt;
    return {};
}

}  // namespace autoplay
