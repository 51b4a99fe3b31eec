/*
 * Keeps one table of ready-made motions and turns a settings record into a running tween. The
 * table is indexed by the Gesture value, and two compile-time checks hold its size and order to
 * the enum. GesturePreset hands out a copy that a caller may change before PlayGesture builds the
 * tween.
 */
#include "core/gesture_presets.h"

#include <tuple>

#include <glm/glm.hpp>

#include "engine/transform.h"
#include "engine/tweens.h"

namespace {

using engine::Ease;

// In the order of Gesture; a missing or extra entry does not compile.
constexpr auto kPresets = std::to_array<GestureSettings>({
    {Gesture::Pulse, 0.1f, 0.6f, Ease::InOutSine, -1},
    {Gesture::Bob, 0.15f, 0.8f, Ease::InOutSine, -1},
    {Gesture::Spin, -360.0f, 1.5f, Ease::Linear, -1},
    {Gesture::Shake, 8.0f, 0.08f, Ease::InOutSine, 6},
    {Gesture::PopIn, 0.0f, 0.35f, Ease::OutBack, 1},
});
static_assert(std::tuple_size_v<decltype(kPresets)> == static_cast<std::size_t>(Gesture::Count));

// Catches two swapped entries, which the size check alone would let through.
constexpr bool InOrder() {
    for (std::size_t i = 0; i < kPresets.size(); ++i)
        if (static_cast<std::size_t>(kPresets[i].kind) != i) return false;
    return true;
}
static_assert(InOrder(), "each preset sits at its own gesture's index");

}  // namespace

const std::array<GestureSettings, static_cast<std::size_t>(Gesture::Count)>& GesturePresets() { return kPresets; }

GestureSettings GesturePreset(Gesture gesture) {
    const auto i = static_cast<std::size_t>(gesture);
    // A value outside the table, Count included, gets the Pulse preset at index 0.
    return kPresets[i < kPresets.size() ? i : 0];
}

engine::Tween PlayGesture(engine::Transform& target, const GestureSettings& g) {
    using engine::LoopType;
    engine::Tween t;
    switch (g.kind) {
        case Gesture::Pulse:
            // The goal is fixed here from the present scale: with amount 0.1, a scale of 2 swings
            // between 2 and 2.2.
            t = engine::DOScale(target, target.localScale() * (1.0f + g.amount), g.seconds)
                    .SetLoops(g.loops, LoopType::Yoyo);
            break;
        case Gesture::Bob:
            t = engine::DOLocalMoveY(target, target.localPosition().y + g.amount, g.seconds)
                    .SetLoops(g.loops, LoopType::Yoyo);
            break;
        case Gesture::Spin:
            // Relative and incremental, so each turn adds to the angle the last one reached.
            t = engine::DOLocalRotate(target, {0.0f, 0.0f, g.amount}, g.seconds)
                    .SetRelative()
                    .SetLoops(g.loops, LoopType::Incremental);
            break;
        case Gesture::Shake: {
            // An even number of swings there and back ends on the starting angle.
            const int swings = g.loops < 0 ? -1 : (g.loops + 1) / 2 * 2;
            t = engine::DOLocalRotate(target, {0.0f, 0.0f, g.amount}, g.seconds)
                    .SetRelative()
                    .SetLoops(swings, LoopType::Yoyo);
            break;
        }
        case Gesture::PopIn: {
            // Read the size before zeroing the scale, or the tween would grow to nothing.
            const glm::vec3 size = target.localScale();
            target.SetLocalScale(glm::vec3(0.0f));
            t = engine::DOScale(target, size, g.seconds).SetLoops(g.loops, LoopType::Restart);
            break;
        }
        case Gesture::Count:
            break;
    }
    return t.SetEase(g.ease);
}
