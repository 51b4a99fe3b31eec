#include "tests/support/monkey.h"

namespace harness {

float Monkey::Uniform(float lo, float hi) {
    // xorshift64*: the monkey keeps its own stream so it never shifts the game's.
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    std::uint64_t r = state_ * 2685821657736338717ULL;
    float u = static_cast<float>(r >> 40) / static_cast<float>(1ULL << 24);
    return lo + (hi - lo) * u;
}

glm::vec2 Monkey::AnyPoint() {
    glm::vec2 s = h_.world().screenSize();
    return {Uniform(0.0f, s.x - 1.0f), Uniform(0.0f, s.y - 1.0f)};
}

Monkey::Counts Monkey::Run(float simulatedSeconds) {
    Counts n;
    const double end = h_.world().time().time + simulatedSeconds;
    while (h_.world().time().time < end && !h_.world().quitRequested()) {
        float pick = Uniform(0.0f, 1.0f);
        if (pick < 0.45f) {
            h_.Tap(AnyPoint());
            ++n.taps;
        } else if (pick < 0.65f) {
            h_.Hold(AnyPoint(), Uniform(0.1f, 1.5f));
            ++n.holds;
        } else if (pick < 0.93f) {
            std::vector<glm::vec2> path{AnyPoint(), AnyPoint(), AnyPoint()};
            h_.Drag(path, Uniform(0.1f, 1.2f));
            ++n.drags;
        } else {
            h_.Back();
            ++n.backs;
        }
        h_.Frames(static_cast<int>(Uniform(0.0f, 20.0f)));
    }
    return n;
}

}  // namespace harness
