#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "autoplay/bot_task.h"

namespace autoplay {

class Bot;
class FingerInput;

// A child's finger on the screen, in screen pixels (origin top left). Every motion takes
// the time a small hand takes: a tap stays down a few frames, drags move in per-frame
// steps, and nothing lands outside the screen.
class Hands {
public:
    static constexpr double kTapSeconds = 0.1;
    // A short look between two moves.
    static constexpr double kPauseSeconds = 0.3;
    // How fast a finger slides when it carries something, in pixels per second.
    static constexpr float kDragPixelsPerSecond = 1400.0f;

    Hands(Bot& bot, FingerInput& fingers) : bot_(bot), fingers_(fingers) {}

    BotTask Tap(glm::vec2 at);
    // Down and still for `seconds`, then up.
    BotTask Hold(glm::vec2 at, double seconds);
    // Down at the first point, through the others in per-frame steps, up at the last
    // unless told to stay down.
    BotTask Drag(std::vector<glm::vec2> path, double seconds, bool release = true);
    // The finger that is down slides to `to`.
    BotTask SlideTo(glm::vec2 to, double seconds);
    BotTask BackKey();
    BotTask Pause(double seconds = kPauseSeconds);

    void Press(glm::vec2 at);
    void Release();
    bool down() const;
    glm::vec2 position() const { return at_; }
    // Seconds a slide over this distance takes at a child's drag speed (at least 0.3 s).
    static double SlideSeconds(glm::vec2 from, glm::vec2 to);

private:
    glm::vec2 OnScreen(glm::vec2 p) const;
    void MoveTo(glm::vec2 at);

    Bot& bot_;
    FingerInput& fingers_;
    glm::vec2 at_{0.0f};
};

}  // namespace autoplay
