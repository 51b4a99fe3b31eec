#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

struct SDL_Surface;

namespace engine {

// Rasterized sprites kept on disk between runs, so a second start shows its first frame
// without rasterizing. A picture is found by the hash of the SVG text it came from and by a
// variant naming the pixels asked for, so an edited file or another size is simply a miss.
// The files are outside input: one that is short, foreign, of another version or another
// rasterizer, or whose pixels do not match their checksum, is a miss (and is written anew);
// nothing in it is trusted before it is checked. Writes go to a temporary file renamed
// into place, so a reader never sees half a picture.
class SpriteDiskCache {
public:
    // Sides above this are not kept (nor read).
    static constexpr int kMaxSide = 4096;

    // An empty directory switches the cache off.
    explicit SpriteDiskCache(std::filesystem::path directory);

    // $XDG_CACHE_HOME/rescue-crew/sprites, else ~/.cache/rescue-crew/sprites; empty when
    // neither is set (or XDG_CACHE_HOME is relative and HOME unset), as the XDG rules ask.
    static std::filesystem::path DefaultDirectory(const char* xdgCacheHome, const char* home);
    static std::uint64_t Hash(std::string_view bytes);

    bool enabled() const { return !directory_.empty(); }
    const std::filesystem::path& directory() const { return directory_; }

    // Memory for a picture's rows, packed (pitch = width * 4); null pixels: none.
    struct Target {
        std::uint8_t* pixels = nullptr;
        int pitch = 0;
    };
    // Gives memory for a picture of this size in the format asked for, or a Target with
    // null pixels to turn the picture down.
    using Open = std::function<Target(int width, int height)>;
    // Reads a picture kept in `format` straight into the memory open gives (no copy in
    // between), and says whether every pixel is opaque. False on any miss, a picture kept
    // in another format included; open may have been called then, and what it gave holds
    // no picture (the caller throws it away).
    bool LoadInto(std::uint64_t content, std::string_view variant, std::uint32_t format, const Open& open,
                  bool& opaque) const;
    // A new 32-bit surface, or null on any miss.
    SDL_Surface* Load(std::uint64_t content, std::string_view variant) const;
    // False (and why) when the picture could not be kept; the game goes on without it.
    bool Store(std::uint64_t content, std::string_view variant, SDL_Surface* surface, std::string& why) const;

    // Where the picture of this content and variant is kept.
    std::filesystem::path FileFor(std::uint64_t content, std::string_view variant) const;

private:
    std::filesystem::path directory_;
};

}  // namespace engine
