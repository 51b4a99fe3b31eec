/*
 * Checks the easing functions against a table of reference values, then against rules for the
 * curves as a set. Each Point row becomes one run of MatchesReference, which compares EaseFraction
 * at a single position. Two plain tests follow: one sweeps the end points of the curves, the other
 * covers EaseAt, which takes elapsed time and duration.
 */
#include <cmath>
#include <ostream>

#include <gtest/gtest.h>

#include "engine/ease.h"

namespace {

using engine::Ease;
using engine::EaseAt;
using engine::EaseFraction;
using engine::kDefaultOvershoot;

// Rows fill this by position, with overshoot before u, while EaseFraction takes u first. Swapping
// the two floats in a row still compiles.
struct Point {
    Ease ease;
    float overshoot;
    float u;
    float expected;
};

// GoogleTest finds this through Point's own namespace and prints the parameter with it; otherwise
// a failure would show the struct as raw bytes.
std::ostream& operator<<(std::ostream& os, const Point& p) {
    return os << "ease " << static_cast<int>(p.ease) << " overshoot " << p.overshoot << " at " << p.u;
}

class EaseValues : public ::testing::TestWithParam<Point> {};

TEST_P(EaseValues, MatchesReference) {
    const Point& p = GetParam();
    EXPECT_NEAR(EaseFraction(p.ease, p.u, p.overshoot), p.expected, 1e-5f);
}

constexpr float kOs = kDefaultOvershoot;

// The rows are tied to each other: OutBounce at 0.5 is 0.765625, InBounce is 1 minus that,
// 0.234375, and InOutBounce at 0.25 is half of InBounce at 0.5, 0.1171875. For the flash curves
// the overshoot is a run count: with 2 runs, u 0.75 is halfway through the second, so InFlash
// gives 1 - 0.5 * 0.5 = 0.75.
INSTANTIATE_TEST_SUITE_P(
    Curves, EaseValues,
    ::testing::Values(Point{Ease::Linear, kOs, 0.25f, 0.25f}, Point{Ease::Linear, kOs, 0.5f, 0.5f},
                      Point{Ease::InSine, kOs, 0.5f, 0.2928932f}, Point{Ease::OutSine, kOs, 0.5f, 0.7071068f},
                      Point{Ease::InOutSine, kOs, 0.25f, 0.1464466f}, Point{Ease::InQuad, kOs, 0.25f, 0.0625f},
                      Point{Ease::OutQuad, kOs, 0.25f, 0.4375f}, Point{Ease::OutQuad, kOs, 0.5f, 0.75f},
                      Point{Ease::InOutQuad, kOs, 0.25f, 0.125f}, Point{Ease::InOutQuad, kOs, 0.75f, 0.875f},
                      Point{Ease::InCubic, kOs, 0.5f, 0.125f}, Point{Ease::OutCubic, kOs, 0.5f, 0.875f},
                      Point{Ease::InOutCubic, kOs, 0.25f, 0.0625f}, Point{Ease::InQuart, kOs, 0.5f, 0.0625f},
                      Point{Ease::OutQuart, kOs, 0.5f, 0.9375f}, Point{Ease::InOutQuart, kOs, 0.25f, 0.03125f},
                      Point{Ease::InQuint, kOs, 0.5f, 0.03125f}, Point{Ease::OutQuint, kOs, 0.5f, 0.96875f},
                      Point{Ease::InOutQuint, kOs, 0.25f, 0.015625f}, Point{Ease::InExpo, kOs, 0.5f, 0.03125f},
                      Point{Ease::OutExpo, kOs, 0.5f, 0.96875f}, Point{Ease::InOutExpo, kOs, 0.25f, 0.015625f},
                      Point{Ease::InCirc, kOs, 0.5f, 0.1339746f}, Point{Ease::OutCirc, kOs, 0.5f, 0.8660254f},
                      Point{Ease::InOutCirc, kOs, 0.25f, 0.0669873f}, Point{Ease::InElastic, kOs, 0.5f, -0.015625f},
                      Point{Ease::OutElastic, kOs, 0.5f, 1.015625f}, Point{Ease::InOutElastic, kOs, 0.25f, 0.0119694f},
                      Point{Ease::InBack, kOs, 0.5f, -0.0876975f}, Point{Ease::OutBack, kOs, 0.5f, 1.0876975f},
                      Point{Ease::InOutBack, kOs, 0.25f, -0.0996818f},
                      Point{Ease::InBack, 0.0f, 0.5f, 0.125f},  // no overshoot: plain cubic
                      Point{Ease::InBounce, kOs, 0.5f, 0.234375f}, Point{Ease::OutBounce, kOs, 0.25f, 0.47265625f},
                      Point{Ease::OutBounce, kOs, 0.5f, 0.765625f}, Point{Ease::InOutBounce, kOs, 0.25f, 0.1171875f},
                      Point{Ease::InOutBounce, kOs, 0.5f, 0.5f}, Point{Ease::InOutBounce, kOs, 0.75f, 0.8828125f},
                      // Default overshoot: one run.
                      Point{Ease::Flash, kOs, 0.25f, 0.25f}, Point{Ease::Flash, kOs, 0.5f, 0.5f},
                      Point{Ease::InFlash, kOs, 0.25f, 0.0625f}, Point{Ease::InFlash, kOs, 0.5f, 0.25f},
                      Point{Ease::OutFlash, kOs, 0.5f, 0.75f}, Point{Ease::InOutFlash, kOs, 0.25f, 0.125f},
                      // Two runs: to the end at half time, back to the start at the end.
                      Point{Ease::Flash, 2.0f, 0.25f, 0.5f}, Point{Ease::Flash, 2.0f, 0.5f, 1.0f},
                      Point{Ease::Flash, 2.0f, 0.75f, 0.5f}, Point{Ease::Flash, 2.0f, 1.0f, 0.0f},
                      Point{Ease::InFlash, 2.0f, 0.25f, 0.25f}, Point{Ease::InFlash, 2.0f, 0.5f, 1.0f},
                      Point{Ease::InFlash, 2.0f, 0.75f, 0.75f}, Point{Ease::InFlash, 2.0f, 1.0f, 0.0f},
                      Point{Ease::Flash, 2.9f, 0.5f, 1.0f},  // truncated, not rounded
                      // Three runs: end, start, end.
                      Point{Ease::Flash, 3.0f, 1.0f / 6.0f, 0.5f}, Point{Ease::Flash, 3.0f, 1.0f / 3.0f, 1.0f},
                      Point{Ease::Flash, 3.0f, 0.5f, 0.5f}, Point{Ease::Flash, 3.0f, 2.0f / 3.0f, 0.0f},
                      Point{Ease::Flash, 3.0f, 1.0f, 1.0f}, Point{Ease::InFlash, 3.0f, 1.0f / 6.0f, 0.25f},
                      Point{Ease::InFlash, 3.0f, 0.5f, 0.75f}, Point{Ease::InFlash, 3.0f, 1.0f, 1.0f},
                      // Below one run counts as one.
                      Point{Ease::Flash, 0.5f, 0.5f, 0.5f}, Point{Ease::Flash, 0.5f, 1.0f, 1.0f},
                      Point{Ease::InFlash, -3.0f, 0.5f, 0.25f}));

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Relies on the enumerators running without gaps from 0 to InOutFlash; a curve added after
    // that one needs a new upper bound here.
    for (int i = 0; i <= static_cast<int>(Ease::InOutFlash); ++i) {
        auto e = static_cast<Ease>(i);
        EXPECT_NEAR(EaseFraction(e, 0.0f), 0.0f, 1e-6f) << i;
        // Ending at 1 takes an odd run count: the table has Flash at overshoot 2 finishing on 0.
        EXPECT_NEAR(EaseFraction(e, 1.0f), 1.0f, 1e-6f) << i;
    }
}

TEST(Ease, TimeFormClampsAndTreatsZeroDurationAsDone) {
    // 0.5 of 2 is u 0.25, the same point as the first OutQuad row.
    EXPECT_FLOAT_EQ(EaseAt(Ease::OutQuad, 0.5f, 2.0f), 0.4375f);
    EXPECT_FLOAT_EQ(EaseAt(Ease::Linear, 3.0f, 2.0f), 1.0f);
    EXPECT_FLOAT_EQ(EaseAt(Ease::Linear, -1.0f, 2.0f), 0.0f);
    // A plain division would give 0 / 0, which is NaN.
    EXPECT_FLOAT_EQ(EaseAt(Ease::InQuad, 0.0f, 0.0f), 1.0f);
    // Neither 1e30 nor NaN fits an int, so a bare cast to a run count would be undefined. The
    // result only has to be finite; no particular value is asked for.
    EXPECT_TRUE(std::isfinite(EaseFraction(Ease::Flash, 0.5f, 1e30f)));
    EXPECT_TRUE(std::isfinite(EaseFraction(Ease::Flash, 0.5f, std::nanf(""))));
}

}  // namespace
