/*
 * Holds a pixel surface and the software renderer that draws into it, made and dropped as a pair.
 * Create builds both from a clamped size, Resize rebuilds them only when ResizeReplacesRenderer
 * says so, and PixelAt reads the surface's memory directly.
 */
#include "engine/headless_backend.h"

#include <SDL2/SDL.h>

namespace engine {

namespace {
// Keeps a mistaken size from asking for gigabytes.
constexpr int kMaxSide = 8192;
}  // namespace

HeadlessBackend::HeadlessBackend(glm::ivec2 size) { Create(size); }

HeadlessBackend::~HeadlessBackend() { Release(); }

glm::ivec2 HeadlessBackend::Clamp(glm::ivec2 size) { return glm::clamp(size, glm::ivec2(1), glm::ivec2(kMaxSide)); }

void HeadlessBackend::Create(glm::ivec2 size) {
    size_ = Clamp(size);
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, size_.x, size_.y, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
}

void HeadlessBackend::Release() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    renderer_ = nullptr;
    surface_ = nullptr;
}

// A software renderer is bound to its surface for life: a new size needs both anew.
bool HeadlessBackend::ResizeReplacesRenderer(glm::ivec2 size) const { return Clamp(size) != size_ || !renderer_; }

void HeadlessBackend::Resize(glm::ivec2 size) {
    if (!ResizeReplacesRenderer(size)) return;
    // Pointers taken earlier from sdl() or surface() are dead after this.
    Release();
    Create(size);
}

glm::u8vec4 HeadlessBackend::PixelAt(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return glm::u8vec4(0);
    // Rows are stepped by pitch, their length in bytes, which may exceed w * 4: pixel (3, 2)
    // starts at 2 * pitch + 12.
    const auto* row = static_cast<const Uint8*>(surface_->pixels) + static_cast<std::ptrdiff_t>(y) * surface_->pitch;
    Uint32 value = 0;
    SDL_memcpy(&value, row + static_cast<std::ptrdiff_t>(x) * 4, sizeof value);
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRGBA(value, surface_->format, &r, &g, &b, &a);
    return {r, g, b, a};
}

}  // namespace engine
