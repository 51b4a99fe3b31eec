#include "autoplay/bot.h"

#include "engine/coroutine_trampoline.h"
#include "engine/world.h"

namespace autoplay {

Bot::Bot(engine::World& world, FingerInput& fingers, std::uint64_t seed, bool mistakes)
    : world_(world), view_(world), hands_(*this, fingers), mistakes_(seed, mistakes) {}

double Bot::Now() const { return world_.time().time; }

void Bot::Suspend(std::coroutine_handle<> h, int frames, std::function<bool()> pred, double deadline) {
    waiting_ = h;
    framesLeft_ = frames;
    pred_ = std::move(pred);
    deadline_ = deadline;
}

void Bot::DropWait() {
    waiting_ = {};
    pred_ = nullptr;
}

void Bot::ResumeDue() {
    if (!waiting_) return;
    if (pred_) {
        if (!pred_() && Now() < deadline_) return;
    } else if (framesLeft_ > 0) {
        if (--framesLeft_ > 0) return;
    } else if (Now() < deadline_) {
        return;
    }
    auto h = std::exchange(waiting_, {});
    pred_ = nullptr;
    engine::CoroutineTrampoline::Resume(h);
}

}  // namespace autoplay
