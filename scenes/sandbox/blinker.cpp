/*
 * Alternates a sprite's alpha between dimAlpha and 1, looking the target up again after each wait,
 * since it may be gone.
 */
#include "scenes/sandbox/blinker.h"

namespace scenes {

void Blinker::Start() { StartRoutine(Blink()); }

engine::Routine Blinker::Blink() {
    for (;;) {
        if (auto* s = target.get()) s->color.a = dimAlpha;
        ++blinks;
        co_await engine::Wait{interval};
        if (auto* s = target.get()) s->color.a = 1.0f;
        co_await engine::Wait{interval};
    }
}

}  // namespace scenes
