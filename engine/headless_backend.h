#pragma once

#include <glm/glm.hpp>

#include "engine/render_backend.h"

struct SDL_Surface;

namespace engine {

// Draws in software into an ARGB8888 surface (the format SDL's software blitters are fast
// for): no display and no video subsystem needed.
// Used by --headless runs, screenshots and tests.
class HeadlessBackend : public RenderBackend {
public:
    explicit HeadlessBackend(glm::ivec2 size = {1280, 720});
    ~HeadlessBackend() override;
    HeadlessBackend(const HeadlessBackend&) = delete;
    HeadlessBackend& operator=(const HeadlessBackend&) = delete;

    SDL_Renderer* sdl() const override { return renderer_; }
    glm::ivec2 outputSize() const override { return size_; }
    bool ResizeReplacesRenderer(glm::ivec2 size) const override;
    void Resize(glm::ivec2 size) override;
    bool keepsPresentedFrame() const override { return true; }
    std::string name() const override { return "headless software"; }

    SDL_Surface* surface() const { return surface_; }
    // RGBA of one pixel of the last frame; transparent black outside the surface.
    glm::u8vec4 PixelAt(int x, int y) const;

private:
    static glm::ivec2 Clamp(glm::ivec2 size);
    void Create(glm::ivec2 size);
    void Release();

    glm::ivec2 size_{0};
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

}  // namespace engine
