#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class World;
class Camera;
class SpriteCache;

// One picture a frame drew, for benchmarks that replay a frame with plain SDL calls.
struct TracedDraw {
    std::string sprite;  // the SVG; empty for a texture of its own (text) or a fill
    SDL_Texture* texture = nullptr;  // text: its texture; null for sprites and fills
    glm::vec4 rect{0.0f};  // screen pixels: x, y, width, height
    glm::u8vec4 color{255};  // tint, or the fill colour
};

// What a drawable gets while a frame is drawn. sdl is a hardware or software SDL
// renderer; the headless backend's draws into a surface that can be saved as PNG.
struct RenderContext {
    SDL_Renderer* sdl = nullptr;
    SpriteCache* sprites = nullptr;
    World* world = nullptr;
    const Camera* camera = nullptr;
    glm::ivec2 output{0};  // pixels
    std::vector<TracedDraw>* trace = nullptr;  // set while a frame is being recorded

    void Trace(const std::string& sprite, SDL_Texture* texture, glm::vec2 min, glm::vec2 size, glm::u8vec4 color) {
        if (trace) trace->push_back({sprite, texture, glm::vec4(min, size), color});
    }
};

}  // namespace engine
