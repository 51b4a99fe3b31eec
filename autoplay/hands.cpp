/*
 * Builds the bot's gestures from one finger: Press, MoveTo and Release change the finger state at
 * once, and the coroutines wait between them so the engine samples each state. Points are clamped
 * to the screen on the way in, and at_ remembers the last one as the start of the next slide.
 */
#include "autoplay/hands.h"

#include <algorithm>
#include <cmath>

#include "autoplay/bot.h"
#include "autoplay/finger_input.h"
#include "engine/world.h"

namespace autoplay {

namespace {
constexpr int kFinger = 0;
}

glm::vec2 Hands::OnScreen(glm::vec2 p) const {
    // The last pixel is size - 1, so a width of 1280 allows x from 0 to 1279; the max below keeps
    // the range valid for an empty screen.
    const glm::vec2 size = glm::vec2(bot_.world().screenSize()) - glm::vec2(1.0f);
    return glm::clamp(p, glm::vec2(0.0f), glm::max(size, glm::vec2(0.0f)));
}

void Hands::Press(glm::vec2 at) {
    at_ = OnScreen(at);
    fingers_.Press(kFinger, at_);
}

void Hands::MoveTo(glm::vec2 at) {
    at_ = OnScreen(at);
    fingers_.Move(kFinger, at_);
}

void Hands::Release() { fingers_.Release(kFinger); }

bool Hands::down() const { return fingers_.IsDown(kFinger); }

double Hands::SlideSeconds(glm::vec2 from, glm::vec2 to) {
    return std::max(0.3, static_cast<double>(glm::distance(from, to) / kDragPixelsPerSecond));
}

BotTask Hands::Tap(glm::vec2 at) {
    Press(at);
    co_await bot_.Seconds(kTapSeconds);
    Release();
    co_await bot_.Frames(1);
}

BotTask Hands::Hold(glm::vec2 at, double seconds) {
    Press(at);
    co_await bot_.Seconds(seconds);
    Release();
    co_await bot_.Frames(1);
}

BotTask Hands::SlideTo(glm::vec2 to, double seconds) {
    // One step a frame at the finger's own speed: with long frames (a slow tablet) it is
    // further along at each one, as a child's finger would be.
    const glm::vec2 from = at_;
    // Half a second is 30 steps at 1/60 s a frame but 5 at 0.1 s; the minimum of one still brings
    // the finger to `to`.
    const int steps = std::max(1, static_cast<int>(std::lround(seconds / bot_.FrameSeconds())));
    for (int i = 1; i <= steps; ++i) {
        MoveTo(glm::mix(from, to, static_cast<float>(i) / static_cast<float>(steps)));
        co_await bot_.Frames(1);
    }
}

BotTask Hands::Drag(std::vector<glm::vec2> path, double seconds, bool release) {
    if (path.empty()) co_return;
    Press(path.front());
    co_await bot_.Frames(1);
    // Legs share the time equally whatever their length: three points over 1 s give 0.5 s each.
    const double leg = seconds / static_cast<double>(std::max<std::size_t>(1, path.size() - 1));
    for (std::size_t i = 1; i < path.size(); ++i) co_await SlideTo(path[i], leg);
    if (release) {
        Release();
        co_await bot_.Frames(1);
    }
}

BotTask Hands::BackKey() {
    fingers_.PressBack();
    // One frame for the press and one for the release that follows it.
    co_await bot_.Frames(2);
}

BotTask Hands::Pause(double seconds) { co_await bot_.Seconds(seconds); }

}  // namespace autoplay
