#pragma once

#include <cstdint>
#include <string>

#include <SDL2/SDL_pixels.h>
#include <glm/glm.hpp>

struct SDL_Renderer;

namespace engine {

// Where frames go: a window or an offscreen surface. The Renderer draws through sdl().
class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    // Null when the backend could not make one; the renderer then draws nothing.
    virtual SDL_Renderer* sdl() const = 0;
    // Pixels of the drawing target.
    virtual glm::ivec2 outputSize() const = 0;
    // Whether Resize(size) will replace sdl(); textures made with the old one must be
    // destroyed before that.
    virtual bool ResizeReplacesRenderer(glm::ivec2 size) const = 0;
    // Follows a new output size.
    virtual void Resize(glm::ivec2 size) = 0;
    // Whether the pixels of the last presented frame can still be read back. A window's
    // back buffer is undefined after present, so a screenshot draws the frame again.
    virtual bool keepsPresentedFrame() const = 0;
    virtual std::string name() const = 0;
    // The SDL_PIXELFORMAT_* that textures are made in: the target's own, with alpha, so
    // copies take SDL's fast blitters. ARGB8888 unless the backend knows better.
    virtual std::uint32_t textureFormat() const { return SDL_PIXELFORMAT_ARGB8888; }
};

}  // namespace engine
