/*
 * Opens the game's window and keeps the loop to real time with two separate time points.
 * AfterFrame sleeps towards the deadline next_, while NextFrameSeconds measures from last_ how
 * long the game should advance.
 */
#include "autoplay/window_pacer.h"

#include <thread>

#include <SDL.h>

#include "engine/renderer.h"
#include "engine/sdl_window_backend.h"
#include "engine/world.h"

namespace autoplay {

std::unique_ptr<WindowPacer> WindowPacer::Open(engine::World& world, glm::ivec2 size, std::string* error) {
    engine::SdlWindowBackend::Options o;
    o.title = "Rescue Crew - autoplay";
    o.size = size;
    auto backend = engine::SdlWindowBackend::Create(o, error);
    if (!backend) return nullptr;
    // The size must be read before the backend is moved into the renderer.
    world.SetScreenSize(backend->outputSize());
    world.SetRenderer(std::make_unique<engine::Renderer>(world, std::move(backend)));
    std::unique_ptr<WindowPacer> pacer(new WindowPacer());
    pacer->next_ = pacer->last_ = std::chrono::steady_clock::now();
    return pacer;
}

bool WindowPacer::AfterFrame() {
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e))
        if (e.type == SDL_QUIT) open = false;
    // No faster than the display would show them, even where vsync is not honoured.
    next_ += std::chrono::microseconds(16667);
    // A late frame restarts the deadline from now: after one of 50 ms no burst of unpaced frames
    // follows to catch up.
    const auto now = std::chrono::steady_clock::now();
    if (next_ > now)
        std::this_thread::sleep_until(next_);
    else
        next_ = now;
    return open;
}

double WindowPacer::NextFrameSeconds() {
    const auto now = std::chrono::steady_clock::now();
    const double seconds = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    // Keeps the step above zero when the clock has not advanced between two calls.
    return seconds > 0 ? seconds : 1.0 / 60.0;
}

}  // namespace autoplay
