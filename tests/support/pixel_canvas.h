#pragma once

#include <SDL.h>

#include "engine/headless_backend.h"

namespace harness {

// A small software drawing target whose pixels a test reads back.
struct PixelCanvas {
    static constexpr int kSize = 64;
    engine::HeadlessBackend target{{kSize, kSize}};
    SDL_Renderer* sdl = target.sdl();

    SDL_Color At(int x, int y) const {
        glm::u8vec4 p = target.PixelAt(x, y);
        return {p.r, p.g, p.b, p.a};
    }
};

}  // namespace harness
