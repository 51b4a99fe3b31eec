#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <SDL2/SDL_rect.h>
#include <SDL2/SDL_render.h>
#include <glm/glm.hpp>

namespace engine {

class World;
class Camera;
class SpriteCache;

// One thing a frame drew, for benchmarks that replay a frame with plain SDL calls: a
// picture (or part of one) on a rectangle, a plain fill, or triangles.
struct TracedDraw {
    std::string sprite;  // the SVG; empty for a texture of its own (text) or an untextured draw
    SDL_Texture* texture = nullptr;  // text: its texture; null for sprites and untextured draws
    glm::vec4 rect{0.0f};  // screen pixels: x, y, width, height
    glm::u8vec4 color{255};  // tint, or the fill colour
    // The part of the picture that lands on rect, u0 v0 u1 v1 (a bar's fill, a scrolled
    // stretch, an edge band), and the picture's pixel size (zero: rect's size over that part).
    glm::vec4 source{0.0f, 0.0f, 1.0f, 1.0f};
    glm::ivec2 picture{0};
    bool flipX = false, flipY = false;
    // Triangles (ropes, particles, turned sprites): screen positions, the picture's uv.
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    std::optional<SDL_Rect> clip;  // the clip in force when it was drawn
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
        if (!trace) return;
        TracedDraw d;
        d.sprite = sprite;
        d.texture = texture;
        d.rect = glm::vec4(min, size);
        d.color = color;
        Trace(std::move(d));
    }
    void Trace(TracedDraw draw) {
        if (!trace) return;
        if (sdl && SDL_RenderIsClipEnabled(sdl) == SDL_TRUE) {
            SDL_Rect r{};
            SDL_RenderGetClipRect(sdl, &r);
            draw.clip = r;
        }
        trace->push_back(std::move(draw));
    }
};

}  // namespace engine
