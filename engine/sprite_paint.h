#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One colour of a picture drawn in another, both 0xRRGGBB.
struct ColourSwap {
    std::uint32_t from = 0;
    std::uint32_t to = 0;
};

// A sprite path can carry a repaint: "vehicles/truck1/body.svg?paint=F2545B-5BC85B.C73E48-3E9E47"
// draws the file with every #F2545B as #5BC85B and so on. The repainted picture is a sprite
// of its own (cached, measured and drawn like any other), so any sprite field takes one.
std::string PaintedSprite(std::string_view path, std::span<const ColourSwap> swaps);

struct SpritePath {
    std::string file;
    std::vector<ColourSwap> swaps;
};
// Splits a path into its file and its swaps; a malformed paint part counts as none.
SpritePath ParseSpritePath(std::string_view path);

// The SVG text with its #RRGGBB colours swapped (all at once: a swap never feeds another).
std::string ApplyColourSwaps(std::string_view svg, std::span<const ColourSwap> swaps);

}  // namespace engine
