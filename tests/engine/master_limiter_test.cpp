#include "engine/master_limiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

using engine::MasterLimiter;

constexpr int kMixRate = 48000;

// What the mixer hands over: voices summed at the headroom, as interleaved stereo.
std::vector<std::int16_t> Mixed(float amplitudeAsPlayed, int frames) {
    std::vector<std::int16_t> out(static_cast<std::size_t>(frames) * 2);
    for (int f = 0; f < frames; ++f) {
        const double v = amplitudeAsPlayed * MasterLimiter::kHeadroom * 32767.0 * std::sin(f * 0.05);
        out[2 * f] = out[2 * f + 1] = static_cast<std::int16_t>(std::lround(v));
    }
    return out;
}

int Peak(const std::vector<std::int16_t>& v) {
    int p = 0;
    for (auto s : v) p = std::max(p, std::abs(static_cast<int>(s)));
    return p;
}

// A quiet mix comes back at its own level; three loud sounds at once, which used to clip
// hard, stay under the ceiling; the gain recovers once they are over.
TEST(MasterLimiterTest, KeepsQuietMixesAsTheyAreAndLoudOnesUnderTheCeiling) {
    MasterLimiter limiter(kMixRate, 2);
    auto quiet = Mixed(0.5f, kMixRate / 10);
    limiter.Process(quiet.data(), quiet.size());
    EXPECT_NEAR(Peak(quiet), 0.5 * 32767, 0.01 * 32767);
    EXPECT_FLOAT_EQ(limiter.gain(), 1.0f);

    auto loud = Mixed(3.0f, kMixRate / 10);
    limiter.Process(loud.data(), loud.size());
    EXPECT_LE(Peak(loud), static_cast<int>(MasterLimiter::kCeiling * 32768.0f) + 1);
    EXPECT_GT(Peak(loud), static_cast<int>(0.85f * 32768.0f));
    EXPECT_LT(limiter.gain(), 0.35f);

    auto after = Mixed(0.5f, kMixRate);
    limiter.Process(after.data(), after.size());
    EXPECT_GT(limiter.gain(), 0.99f);
}

}  // namespace
