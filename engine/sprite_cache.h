#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include <glm/glm.hpp>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Log;

// Rasterizes SVG sprites and keeps the textures, keyed by the pixels they hold, so the same
// file at the same size is rasterized once. A missing or broken file is logged once by name
// and drawn as a visible placeholder.
//
// GetExact gives a texture of exactly the drawn size (stretched to it, and mirrored, as
// asked), so a resting sprite is copied without scaling. Get rounds sizes up to a bucket
// for sprites whose size is animating, so one growing a pixel per frame is not rasterized
// every frame: each side goes up to a multiple of a step that is 8 px up to 128 px and an
// eighth of the next lower power of two above that (16 px steps to 256, 32 to 512 ...), so
// above 64 px a texture is at most about 12% larger than drawn, and the drawing scales it.
// Sides are capped at kMaxSide. Before a new texture is added, the least recently used are
// evicted until it fits the byte budget.
class SpriteCache {
public:
    static constexpr int kMaxSide = 4096;
    static constexpr std::size_t kDefaultBudgetBytes = std::size_t{128} << 20;

    // An empty assetRoot means DefaultAssetRoot().
    SpriteCache(SDL_Renderer* renderer, Log& log, std::string assetRoot = {});
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // The sprites folder of the game's data (GameData).
    static std::string DefaultAssetRoot();
    // The rounded side that a drawn side of px pixels is rasterized at.
    static int BucketSide(int px);

    // path is relative to the asset root ("engine/star.svg"). Never null while the cache
    // has a renderer. Valid until the next Get (which may evict) or Clear.
    SDL_Texture* Get(const std::string& path, int widthPx, int heightPx);
    // A texture of exactly widthPx x heightPx (the placeholder for a bad file), its picture
    // mirrored left-right and upside down as asked. Same validity as Get.
    SDL_Texture* GetExact(const std::string& path, int widthPx, int heightPx, bool flipX = false, bool flipY = false);
    // Only the part (x, y, width, height) of what GetExact makes at widthPx x heightPx, as a
    // texture of that part's size: a backdrop larger than the screen is kept and read back
    // with only what shows. A part that is all of it is GetExact. Same validity as Get.
    SDL_Texture* GetExactPart(const std::string& path, int widthPx, int heightPx, glm::ivec4 part);
    // The SVG's own size in pixels (its width/height or viewBox); 100x100 if unknown. A
    // file that states no size counts as broken.
    glm::vec2 NaturalSize(const std::string& path);
    // False once the file was found missing or unparsable; probes the file if not yet seen.
    bool IsValid(const std::string& path);

    const std::string& assetRoot() const;
    void SetBudgetBytes(std::size_t bytes);
    std::size_t bytesUsed() const;
    int textureCount() const;
    // How many times a file was rasterized (a measure of wasted work).
    int rasterizations() const;
    // The pixel format textures are made in (SDL_PIXELFORMAT_*): the renderer's fast one.
    void SetTextureFormat(std::uint32_t format);
    // Keeps rasterized sprites in this folder between runs and looks there before
    // rasterizing (SpriteDiskCache); an empty path (the default) keeps nothing on disk.
    void SetDiskCache(const std::filesystem::path& directory);
    // How many textures came from the disk cache instead of the rasterizer.
    int diskHits() const;
    // Drops every texture (the renderer is about to go); files are read again on demand.
    // What is known about each file (its size, that it is missing) is kept.
    void Clear();
    // Clear, then make textures with another renderer from now on.
    void SetRenderer(SDL_Renderer* renderer);

private:
    struct Impl;
    Impl* impl_;
};

}  // namespace engine
