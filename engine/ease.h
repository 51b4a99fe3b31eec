#pragma once

namespace engine {

// Easing curves: each maps the played fraction of a tween (0..1) to the fraction of the
// change applied. Most start at 0 and end at 1; Elastic and Back overshoot on the way,
// and the Flash family may end back at 0 (see EaseFraction).
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    Flash,
    InFlash,
    OutFlash,
    InOutFlash,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;
inline constexpr float kDefaultOvershoot = 1.70158f;

// Fraction (clamped to 0..1) through the curve. `overshoot` is how far Back overshoots
// and, truncated to a whole number, how many runs a Flash curve makes.
//
// Flash family: with n = max(1, trunc(overshoot)) runs, the play is cut into n equal
// segments. Segment k (0-based) at local fraction v runs to the end when k is even and
// back to the start when k is odd:
//     value = k even ? f(v) : 1 - f(v)
// where f is linear for Flash, v^2 for InFlash, 1 - (1 - v)^2 for OutFlash and the
// in-out quadratic for InOutFlash. With the default overshoot n = 1, so Flash is plain
// linear and InFlash is (t/d)^2; an even n ends where it started.
float EaseFraction(Ease ease, float fraction, float overshoot = kDefaultOvershoot);

// The same curve from elapsed time t and duration d; a zero duration is already at the end.
float EaseAt(Ease ease, float t, float d, float overshoot = kDefaultOvershoot);

// Number of Flash runs for an overshoot amount.
int FlashRuns(float overshoot);

}  // namespace engine
