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

    // After each frame: waits until the frame's real time is up. False once the window
    // has been closed.
    bool AfterFrame();

private:
    WindowPacer() = default;
    std::chrono::steady_clock::time_point next_{};
};

}  // namespace autoplay
