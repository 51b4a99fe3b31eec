#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>

#include "engine/sprite_paint.h"

struct PartPlacement;

// How one vehicle wears its kind's pictures. Vehicles 3, 5 and 8 share their kind's art with
// another vehicle but are painted in their own colours: their painted parts (the body and
// its panels, PartPlacement::painted) are drawn with the kind's reds swapped for theirs.
struct VehicleLook {
    static constexpr std::size_t kMaxSwaps = 4;

    std::array<engine::ColourSwap, kMaxSwaps> paint{};
    std::size_t paintCount = 0;

    constexpr std::span<const engine::ColourSwap> swaps() const { return {paint.data(), paintCount}; }
    // The sprite of a placement as this vehicle wears it.
    std::string SpriteOf(const PartPlacement& placement) const;
};

// The kinds' own red in three shades, and the same three shades in another colour.
constexpr VehicleLook Repainted(std::uint32_t fill, std::uint32_t shadow, std::uint32_t highlight) {
    return VehicleLook{{{{0xF2545B, fill}, {0xC73E48, shadow}, {0xFF9A9E, highlight}}}, 3};
}
