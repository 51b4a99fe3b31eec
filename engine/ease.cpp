/*
 * Computes easing curves as stateless functions of the played fraction. EaseAt turns elapsed time
 * and duration into that fraction, and EaseFraction clamps it and picks the curve, so the helpers
 * can count on an input within 0..1. The Flash curves first split the play into runs and then
 * shape each run by itself.
 */
#include "engine/ease.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;
// Huge or broken overshoot amounts still give a sane, finite number of runs.
constexpr float kMaxFlashRuns = 1000.0f;

float InPow(float u, int p) {
    float r = 1.0f;
    for (int i = 0; i < p; ++i) r *= u;
    return r;
}
float OutPow(float u, int p) { return 1.0f - InPow(1.0f - u, p); }
float InOutPow(float u, int p) {
    // The factor 2^(p-1) makes the halves meet at 0.5: for p = 3 and u = 0.5 it gives 4 x 0.125 =
    // 0.5.
    if (u < 0.5f) return InPow(2.0f, p - 1) * InPow(u, p);
    return 1.0f - InPow(-2.0f * u + 2.0f, p) / 2.0f;
}

// Four parabolas of equal steepness. Each of the last three is centred on its own span and raised
// so that its ends reach 1: at u = 2/2.75 the third has an offset of -0.25/2.75, and 7.5625 x
// 0.00826 + 0.9375 = 1.
float OutBounce(float u) {
    constexpr float n = 7.5625f;
    constexpr float k = 2.75f;
    if (u < 1.0f / k) return n * u * u;
    if (u < 2.0f / k) {
        u -= 1.5f / k;
        return n * u * u + 0.75f;
    }
    if (u < 2.5f / k) {
        u -= 2.25f / k;
        return n * u * u + 0.9375f;
    }
    u -= 2.625f / k;
    return n * u * u + 0.984375f;
}

float InElastic(float u) {
    // The ends are returned exactly, since the formula would leave about -0.0005 at u = 0.
    if (u <= 0.0f || u >= 1.0f) return u <= 0.0f ? 0.0f : 1.0f;
    constexpr float c = 2.0f * kPi / 3.0f;
    return -std::exp2(10.0f * u - 10.0f) * std::sin((10.0f * u - 10.75f) * c);
}

float OutElastic(float u) {
    if (u <= 0.0f || u >= 1.0f) return u <= 0.0f ? 0.0f : 1.0f;
    constexpr float c = 2.0f * kPi / 3.0f;
    return std::exp2(-10.0f * u) * std::sin((10.0f * u - 0.75f) * c) + 1.0f;
}

float InOutElastic(float u) {
    if (u <= 0.0f || u >= 1.0f) return u <= 0.0f ? 0.0f : 1.0f;
    constexpr float c = 2.0f * kPi / 4.5f;
    float s = std::sin((20.0f * u - 11.125f) * c);
    if (u < 0.5f) return -(std::exp2(20.0f * u - 10.0f) * s) / 2.0f;
    return std::exp2(-20.0f * u + 10.0f) * s / 2.0f + 1.0f;
}

// 2^-10 is about 0.001, not 0, so the start needs its own case; at u = 1 the power is exactly 1.
float InExpo(float u) { return u <= 0.0f ? 0.0f : std::exp2(10.0f * u - 10.0f); }
float OutExpo(float u) { return u >= 1.0f ? 1.0f : 1.0f - std::exp2(-10.0f * u); }
float InOutExpo(float u) {
    if (u <= 0.0f || u >= 1.0f) return u <= 0.0f ? 0.0f : 1.0f;
    return u < 0.5f ? std::exp2(20.0f * u - 10.0f) / 2.0f : (2.0f - std::exp2(-20.0f * u + 10.0f)) / 2.0f;
}

float InCirc(float u) { return 1.0f - std::sqrt(std::max(0.0f, 1.0f - u * u)); }
float OutCirc(float u) { return std::sqrt(std::max(0.0f, 1.0f - (u - 1.0f) * (u - 1.0f))); }
float InOutCirc(float u) {
    if (u < 0.5f) return InCirc(2.0f * u) / 2.0f;
    return (OutCirc(2.0f * u - 1.0f) + 1.0f) / 2.0f;
}

float InBack(float u, float s) { return (s + 1.0f) * u * u * u - s * u * u; }
float OutBack(float u, float s) {
    float v = u - 1.0f;
    return 1.0f + (s + 1.0f) * v * v * v + s * v * v;
}
float InOutBack(float u, float s) {
    // Each half is drawn at half height, so s is enlarged to keep the overshoot at about 0.1 for
    // the default, as in InBack.
    s *= 1.525f;
    if (u < 0.5f) {
        float v = 2.0f * u;
        return v * v * ((s + 1.0f) * v - s) / 2.0f;
    }
    float v = 2.0f * u - 2.0f;
    return (v * v * ((s + 1.0f) * v + s) + 2.0f) / 2.0f;
}

float FlashShape(Ease ease, float v) {
    switch (ease) {
        case Ease::InFlash:
            return InPow(v, 2);
        case Ease::OutFlash:
            return OutPow(v, 2);
        case Ease::InOutFlash:
            return InOutPow(v, 2);
        default:
            return v;
    }
}

// For example, an overshoot of 3.7 gives 3 runs; u = 0.4 then makes seg 1.2, so k = 1 with local
// fraction 0.2, and plain Flash returns 1 - 0.2 = 0.8.
float FlashCurve(Ease ease, float u, float overshoot) {
    int runs = FlashRuns(overshoot);
    float seg = u * static_cast<float>(runs);
    // At u = 1 seg equals runs; the cap keeps the end in the last run at local fraction 1. With 2
    // runs that gives 1 - 1 = 0.
    int k = std::min(static_cast<int>(seg), runs - 1);
    float f = FlashShape(ease, std::clamp(seg - static_cast<float>(k), 0.0f, 1.0f));
    return k % 2 == 0 ? f : 1.0f - f;
}

}  // namespace

int FlashRuns(float overshoot) {
    if (!(overshoot >= 1.0f)) return 1;  // NaN lands here too
    // Capped before the cast, because converting a float too large for an int is undefined.
    return static_cast<int>(std::min(overshoot, kMaxFlashRuns));
}

float EaseFraction(Ease ease, float u, float overshoot) {
    // clamp would pass NaN through, so it is caught first and counts as finished.
    u = std::isnan(u) ? 1.0f : std::clamp(u, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear:
            return u;
        case Ease::InSine:
            return 1.0f - std::cos(u * kPi / 2.0f);
        case Ease::OutSine:
            return std::sin(u * kPi / 2.0f);
        case Ease::InOutSine:
            return -(std::cos(kPi * u) - 1.0f) / 2.0f;
        case Ease::InQuad:
            return InPow(u, 2);
        case Ease::OutQuad:
            return OutPow(u, 2);
        case Ease::InOutQuad:
            return InOutPow(u, 2);
        case Ease::InCubic:
            return InPow(u, 3);
        case Ease::OutCubic:
            return OutPow(u, 3);
        case Ease::InOutCubic:
            return InOutPow(u, 3);
        case Ease::InQuart:
            return InPow(u, 4);
        case Ease::OutQuart:
            return OutPow(u, 4);
        case Ease::InOutQuart:
            return InOutPow(u, 4);
        case Ease::InQuint:
            return InPow(u, 5);
        case Ease::OutQuint:
            return OutPow(u, 5);
        case Ease::InOutQuint:
            return InOutPow(u, 5);
        case Ease::InExpo:
            return InExpo(u);
        case Ease::OutExpo:
            return OutExpo(u);
        case Ease::InOutExpo:
            return InOutExpo(u);
        case Ease::InCirc:
            return InCirc(u);
        case Ease::OutCirc:
            return OutCirc(u);
        case Ease::InOutCirc:
            return InOutCirc(u);
        case Ease::InElastic:
            return InElastic(u);
        case Ease::OutElastic:
            return OutElastic(u);
        case Ease::InOutElastic:
            return InOutElastic(u);
        case Ease::InBack:
            return InBack(u, overshoot);
        case Ease::OutBack:
            return OutBack(u, overshoot);
        case Ease::InOutBack:
            return InOutBack(u, overshoot);
        case Ease::InBounce:
            // The Out curve turned around in both time and value.
            return 1.0f - OutBounce(1.0f - u);
        case Ease::OutBounce:
            return OutBounce(u);
        case Ease::InOutBounce:
            // Each half is a whole bounce curve at half size, the first one turned around; they
            // meet at 0.5.
            return u < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * u)) / 2.0f : (1.0f + OutBounce(2.0f * u - 1.0f)) / 2.0f;
        case Ease::Flash:
        case Ease::InFlash:
        case Ease::OutFlash:
        case Ease::InOutFlash:
            return FlashCurve(ease, u, overshoot);
    }
    // Reached only by a value that is no enumerator, which then eases linearly.
    return u;
}

float EaseAt(Ease ease, float t, float d, float overshoot) {
    // A negative or NaN duration also counts as finished, and the division is skipped.
    return EaseFraction(ease, d > 0.0f ? t / d : 1.0f, overshoot);
}

}  // namespace engine
