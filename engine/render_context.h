#pragma once

#include <glm/glm.hpp>

struct SDL_Renderer;

namespace engine {

class World;
class Camera;
class SpriteCache;

// What a drawable gets while a frame is drawn. sdl is a hardware or software SDL
// renderer; the headless backend's draws into a surface that can be saved as PNG.
struct RenderContext {
    SDL_Renderer* sdl = nullptr;
    SpriteCache* sprites = nullptr;
    World* world = nullptr;
    const Camera* camera = nullptr;
    glm::ivec2 output{0};  // pixels
};

}  // namespace engine
