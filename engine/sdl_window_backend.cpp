/*
 * Opens a window with a renderer and answers questions about them. InitVideo takes one reference
 * on SDL's video subsystem and rejects drivers that show nothing unless they were asked for;
 * DisplayAvailable gives the reference straight back, while Create passes it to the new object,
 * whose destructor returns it. The getters have fallbacks for a null window or renderer.
 */
#include "engine/sdl_window_backend.h"

#include <SDL2/SDL.h>

namespace engine {

namespace {

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// Drivers that open no visible window: fine when asked for, not a display otherwise.
bool IsStandIn(const char* driver) {
    return driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
}

// The SDL hint wins over the environment variable, and an empty hint counts as unset. Case is
// ignored, so asking for "Dummy" matches the driver "dummy".
bool Requested(const char* driver) {
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (!asked || !*asked) asked = SDL_getenv("SDL_VIDEODRIVER");
    return asked && driver && SDL_strcasecmp(asked, driver) == 0;
}

}  // namespace

bool SdlWindowBackend::InitVideo(std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        SetError(error, std::string("no display: ") + SDL_GetError());
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    // Starting video can succeed on a driver without a visible window, so success alone does not
    // prove there is a display. The reference is given back before failing.
    if (IsStandIn(driver) && !Requested(driver)) {
        SetError(error, std::string("no display: only SDL's \"") + driver + "\" video driver is available");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    return true;
}

bool SdlWindowBackend::DisplayAvailable(std::string* reason) {
    if (!InitVideo(reason)) return false;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return true;
}

std::unique_ptr<SdlWindowBackend> SdlWindowBackend::Create(const Options& options, std::string* error) {
    if (!InitVideo(error)) return nullptr;
    // Built right after InitVideo succeeds, so each later early return releases whatever exists so
    // far through the destructor.
    std::unique_ptr<SdlWindowBackend> b(new SdlWindowBackend());
    Uint32 flags =
        SDL_WINDOW_RESIZABLE | (options.fullscreen ? static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP) : 0u);
    // A zero or negative side becomes 1: a request for 0 by 600 opens as 1 by 600.
    glm::ivec2 size = glm::max(options.size, glm::ivec2(1));
    b->window_ =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y, flags);
    if (!b->window_) {
        SetError(error, std::string("could not open a window: ") + SDL_GetError());
        return nullptr;  // the destructor gives the video subsystem back
    }
    Uint32 accelerated =
        SDL_RENDERER_ACCELERATED | (options.vsync ? static_cast<Uint32>(SDL_RENDERER_PRESENTVSYNC) : 0u);
    b->renderer_ = SDL_CreateRenderer(b->window_, -1, accelerated);
    if (!b->renderer_) {
        // The software fallback does not ask for vsync, even when the options do.
        b->renderer_ = SDL_CreateRenderer(b->window_, -1, SDL_RENDERER_SOFTWARE);
        b->software_ = b->renderer_ != nullptr;
    }
    if (!b->renderer_) {
        SetError(error, std::string("could not create a renderer: ") + SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(b->renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE)) b->software_ = true;
    return b;
}

// The renderer goes before the window it draws to, and video is released last. Null checks cover a
// Create that stopped half-way.
SdlWindowBackend::~SdlWindowBackend() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 SdlWindowBackend::outputSize() const {
    int w = 0, h = 0;
    // The renderer's size is in output pixels, which can differ from the window size on high-DPI
    // displays. With neither object the result is 0 by 0.
    if (renderer_ && SDL_GetRendererOutputSize(renderer_, &w, &h) == 0) return {w, h};
    if (window_) SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

std::uint32_t SdlWindowBackend::textureFormat() const {
    Uint32 want = window_ ? SDL_GetWindowPixelFormat(window_) : static_cast<Uint32>(SDL_PIXELFORMAT_UNKNOWN);
    // These two window formats have no alpha, so each is swapped for the format with the same
    // colour layout plus alpha. The result is used only if the renderer lists it; otherwise the
    // base class decides.
    if (want == SDL_PIXELFORMAT_RGB888) want = SDL_PIXELFORMAT_ARGB8888;
    if (want == SDL_PIXELFORMAT_BGR888) want = SDL_PIXELFORMAT_ABGR8888;
    SDL_RendererInfo info{};
    if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0)
        for (Uint32 i = 0; i < info.num_texture_formats; ++i)
            if (info.texture_formats[i] == want) return want;
    return RenderBackend::textureFormat();
}

std::string SdlWindowBackend::name() const {
    SDL_RendererInfo info{};
    if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && info.name) return info.name;
    return "none";
}

}  // namespace engine
