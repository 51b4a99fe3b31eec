#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include <glm/glm.hpp>

namespace engine {

// The checks an asset file passes before SDL sees it, and the caps on what it may cost. A
// sprite or font path can be a directory, a FIFO, a device or a huge file in a damaged
// install; none of that may hang or crash a draw.
class AssetFile {
public:
    // Our sprites are a few kilobytes, our font under a megabyte.
    static constexpr std::size_t kMaxSpriteBytes = std::size_t{1} << 20;
    static constexpr std::size_t kMaxFontBytes = std::size_t{32} << 20;
    // The size a sprite may declare for itself, in pixels per side.
    static constexpr float kMaxDeclaredSide = 16384.0f;
    // Nothing is rasterised larger than the screen's longest side times this (within
    // kMinRasterCap and kMaxRasterCap).
    static constexpr int kScreenFactor = 2;
    static constexpr int kMinRasterCap = 512;
    static constexpr int kMaxRasterCap = 4096;

    // The whole sprite file, or false and why (not a regular file, too large, unreadable).
    static bool ReadSprite(const std::filesystem::path& path, std::string& bytes, std::string& why);
    // Whether a font file may be handed to the font loader.
    static bool CheckFont(const std::filesystem::path& path, std::string& why);
    // Whether the size a sprite declares is one we draw.
    static bool DeclaredSizeFits(glm::vec2 natural, std::string& why);
    // The longest side a sprite is rasterised at for this output.
    static int MaxRasterSide(glm::ivec2 output);
};

}  // namespace engine
