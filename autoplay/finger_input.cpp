/*
 * Turns the bot's stored fingers and back key into one frame's input sample, reporting each lift
 * once.
 */
#include "autoplay/finger_input.h"

namespace autoplay {

void FingerInput::Sample(engine::InputSample& out) {
    if (window_) {
        engine::InputSample dropped;
        window_->Sample(dropped);
        out.quitRequested = dropped.quitRequested;
    }
    for (const auto& [id, pos] : down_) out.pointers.push_back({id, pos});
    for (const auto& [id, pos] : lifted_) out.lifted.push_back({id, pos});
    lifted_.clear();
    out.backPressed = back_;
    out.backReleased = backUp_;
    // Copied before back_ is cleared, so the release comes one sample after the press.
    backUp_ = back_;
    back_ = false;
}

}  // namespace autoplay
