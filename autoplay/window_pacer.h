#pragma once

#include <chrono>
#include <memory>
#include <string>

#include <glm/glm.hpp>

namespace engine {
class World;
}

namespace autoplay {

// --window: the game in a real window at real speed, so a grown-up can watch the bot
// play. The bot's fingers stay the only input; the window's own events are read only to
// notice that it was closed.
class WindowPacer {
public:
    // Null, with the reason, when no window can be opened.
    static std::unique_ptr<WindowPacer> Open(engine::World& world, glm::ivec2 size, std::string* error);

    // After each frame: waits for the next sixtieth of a second, at most. False once the
    // window has been closed.
    bool AfterFrame();
    // The real time the next frame stands for, so the game keeps real speed even when
    // drawing is slower than 60 frames a second.
    double NextFrameSeconds();

private:
    WindowPacer() = default;
    std::chrono::steady_clock::time_point next_{};
    std::chrono::steady_clock::time_point last_{};
};

}  // namespace autoplay
