#pragma once

#include <cstddef>
#include <string>

#include <glm/glm.hpp>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Log;

// Rasterizes SVG sprites at the pixel size they are drawn and keeps the textures.
// A missing or broken file is logged once by name and drawn as a visible placeholder.
//
// Sizes are rounded up to a bucket so a sprite that grows a pixel per frame is not
// rasterized every frame: each side goes up to a multiple of a step that is 8 px up to
// 128 px and an eighth of the next lower power of two above that (16 px steps to 256,
// 32 to 512 ...), so above 64 px a texture is at most about 12% larger than drawn.
// Sides are capped at kMaxSide. Textures past the byte budget are evicted, least recently used first.
class SpriteCache {
public:
    static constexpr int kMaxSide = 4096;
    static constexpr std::size_t kDefaultBudgetBytes = std::size_t{128} << 20;

    // An empty assetRoot means DefaultAssetRoot().
    SpriteCache(SDL_Renderer* renderer, Log& log, std::string assetRoot = {});
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // The source tree's assets/sprites.
    static std::string DefaultAssetRoot();
    // The rounded side that a drawn side of px pixels is rasterized at.
    static int BucketSide(int px);

    // path is relative to the asset root ("engine/star.svg"). Never null while the cache
    // has a renderer. Valid until the next Get (which may evict) or Clear.
    SDL_Texture* Get(const std::string& path, int widthPx, int heightPx);
    // The SVG's own size in pixels (its width/height or viewBox); 100x100 if unknown. A
    // file that states no size counts as broken.
    glm::vec2 NaturalSize(const std::string& path);
    // False once the file was found missing or unparsable; probes the file if not yet seen.
    bool IsValid(const std::string& path);

    const std::string& assetRoot() const;
    void SetBudgetBytes(std::size_t bytes);
    std::size_t bytesUsed() const;
    int textureCount() const;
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
