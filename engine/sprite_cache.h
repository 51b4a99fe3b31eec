#pragma once

#include <string>

#include <glm/glm.hpp>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Log;

// Rasterizes SVG sprites at the pixel size they are drawn and keeps the textures.
// A missing or broken file is logged once by name and drawn as a visible placeholder.
class SpriteCache {
public:
    SpriteCache(SDL_Renderer* renderer, Log& log, std::string assetRoot);
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // path is relative to the asset root ("engine/star.svg"). Never null.
    SDL_Texture* Get(const std::string& path, int widthPx, int heightPx);
    // The SVG's own size in pixels (its width/height or viewBox); 100x100 if unknown.
    glm::vec2 NaturalSize(const std::string& path);
    // False once the file was found missing or unparsable.
    bool IsValid(const std::string& path);

private:
    struct Impl;
    Impl* impl_;
};

}  // namespace engine
