/*
 * Keeps the single wait the bot can have open: an awaiter stores it through Suspend, and
 * ResumeDue, called after each frame, resumes it once it is due.
 */
#include "autoplay/bot.h"

#include <cmath>

#include "engine/coroutine_trampoline.h"
#include "engine/world.h"

namespace autoplay {

Bot::Bot(engine::World& world, FingerInput& fingers, std::uint64_t seed, bool mistakes)
    : world_(world), view_(world), hands_(*this, fingers), mistakes_(seed, mistakes) {}

double Bot::Now() const { return world_.time().time; }

long long Bot::Frame() const { return world_.time().frameCount; }

double Bot::FrameSeconds() const {
    const double dt = world_.time().deltaTime;
    return dt > 0.0 ? dt : 1.0 / 60.0;
}

long long Bot::FramesIn(double seconds) { return std::llround(seconds * 60.0); }

bool Bot::StuckFor(double seconds) const {
    return Now() - lastProgress_ > seconds && Frame() - lastProgressFrame_ > FramesIn(seconds);
}

void Bot::Suspend(std::coroutine_handle<> h, int frames, std::function<bool()> pred, double deadline,
                  long long deadlineFrame) {
    waiting_ = h;
    framesLeft_ = frames;
    pred_ = std::move(pred);
    deadline_ = deadline;
    deadlineFrame_ = deadlineFrame;
}

void Bot::DropWait() {
    waiting_ = {};
    pred_ = nullptr;
}

void Bot::ResumeDue() {
    if (!waiting_) return;
    if (pred_) {
        // Gives up only when the clock and the frame count have both run out: Until(pred, 2.0)
        // lasts at least 2 s and 120 frames.
        if (!pred_() && (Now() < deadline_ || Frame() < deadlineFrame_)) return;
    } else if (framesLeft_ > 0) {
        if (--framesLeft_ > 0) return;
    } else if (Now() < deadline_) {
        return;
    }
    // The slot is emptied before resuming, because the coroutine may store its next wait here
    // before Resume returns.
    auto h = std::exchange(waiting_, {});
    pred_ = nullptr;
    engine::CoroutineTrampoline::Resume(h);
}

}  // namespace autoplay
