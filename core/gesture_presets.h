#pragma once

#include <array>
#include <cstddef>

#include "engine/ease.h"
#include "engine/tween.h"

namespace engine {
class Transform;
}

// The small motions the game repeats everywhere. A builder or a script picks one by name,
// may change a number or two, and plays it on a transform; the tween comes back, so a
// script can await it or kill it:
//
//     PlayGesture(button.transform(), Gesture::Pulse);
//     GestureSettings pop = GesturePreset(Gesture::PopIn);
//     pop.seconds = 0.5f;
//     co_await PlayGesture(part.transform(), pop);
enum class Gesture {
    Pulse,  // breathes bigger and back, for ever: "tap me"
    Bob,  // floats up and back down, for ever
    Spin,  // turns round and round, for ever
    Shake,  // a short side-to-side wiggle that ends where it began: "not now"
    PopIn,  // grows from nothing to its own size once, with a little overshoot
    Count,
};

struct GestureSettings {
    Gesture kind = Gesture::Pulse;
    // Pulse: extra scale (0.1 = 10 % bigger); Bob: world units up; Spin: degrees per turn
    // (negative turns clockwise); Shake: degrees either way; PopIn: unused.
    float amount = 0.1f;
    // One play: half a breath, one rise, one turn, one swing, the whole pop.
    float seconds = 0.5f;
    engine::Ease ease = engine::Ease::InOutSine;
    // Plays; -1 for ever.
    int loops = -1;
};

const std::array<GestureSettings, static_cast<std::size_t>(Gesture::Count)>& GesturePresets();
GestureSettings GesturePreset(Gesture gesture);

// Starts from the transform's pose as it is now (its scale, height or angle).
engine::Tween PlayGesture(engine::Transform& target, const GestureSettings& settings);
inline engine::Tween PlayGesture(engine::Transform& target, Gesture gesture) {
    return PlayGesture(target, GesturePreset(gesture));
}
