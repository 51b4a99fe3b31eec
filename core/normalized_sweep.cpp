/*
 * Moves a scroll view from one end to the other in small timed steps, as a coroutine that ends
 * early if the view goes away or stops moving.
 */
#include "core/normalized_sweep.h"

namespace {

constexpr float kPause = 0.2f;
constexpr float kStep = 0.03f;
constexpr float kInterval = 0.02f;

float Read(engine::ScrollRect& view, SweepAxis axis) {
    return axis == SweepAxis::Horizontal ? view.horizontalNormalizedPosition() : view.verticalNormalizedPosition();
}

void Write(engine::ScrollRect& view, SweepAxis axis, float value) {
    if (axis == SweepAxis::Horizontal)
        view.SetHorizontalNormalizedPosition(value);
    else
        view.SetVerticalNormalizedPosition(value);
}

}  // namespace

engine::Routine NormalizedSweep(engine::Ref<engine::ScrollRect> view, SweepAxis axis) {
    const bool down = axis == SweepAxis::Horizontal;
    if (!view) co_return;
    Write(*view, axis, down ? 1.0f : 0.0f);
    co_await engine::Wait{kPause};
    // The view may be destroyed during a wait, so the reference is tested again before each step.
    while (view) {
        const float at = Read(*view, axis);
        // Compares with <= and >= because 33 steps cover 0.99 and the next one passes the end
        // instead of hitting it.
        if (down ? at <= 0.0f : at >= 1.0f) break;
        Write(*view, axis, down ? at - kStep : at + kStep);
        // Content barely larger than its view cannot move by so little; stop rather than spin.
        if (Read(*view, axis) == at) break;
        co_await engine::Wait{kInterval};
    }
    co_await engine::EndOfFrame{};
}
