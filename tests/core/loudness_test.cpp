#include "core/loudness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

std::vector<float> Sine(float amplitude, float hz, float seconds, int rate) {
    std::vector<float> out(static_cast<std::size_t>(seconds * static_cast<float>(rate)));
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = amplitude * static_cast<float>(std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(i) / rate));
    return out;
}

// A full-scale 1 kHz tone on both channels reads 0 LUFS on a broadcast meter, at any rate;
// the K-weighting lifts high tones and cuts the lowest ones.
TEST(LoudnessTest, ReadsAsABroadcastMeterDoes) {
    struct Case {
        float amplitude, hz;
        int rate;
        double lufs, within;
    };
    for (const Case& c :
         {Case{1.0f, 1000, 48000, 0.0, 0.1}, Case{0.1f, 1000, 48000, -20.0, 0.1}, Case{1.0f, 1000, 22050, 0.0, 0.15},
          Case{0.5f, 4000, 48000, -6.02 + 3.5, 0.6}, Case{1.0f, 20, 48000, -14.0, 3.0}}) {
        SCOPED_TRACE(testing::Message() << c.amplitude << " at " << c.hz << " Hz, " << c.rate);
        EXPECT_NEAR(Loudness::Lufs(Sine(c.amplitude, c.hz, 2.0f, c.rate), c.rate), c.lufs, c.within);
    }
}

// Silence in a clip does not pull its loudness down: the gates leave it out (only the
// blocks across the tone's end still count; a plain mean would read 6 LU lower).
TEST(LoudnessTest, GatesLeaveSilenceOutAndShortClipsAreOneBlock) {
    auto tone = Sine(0.1f, 1000, 1.0f, 48000);
    auto padded = tone;
    padded.insert(padded.end(), 48000 * 3, 0.0f);
    EXPECT_NEAR(Loudness::Lufs(padded, 48000), Loudness::Lufs(tone, 48000), 1.0);
    EXPECT_NEAR(Loudness::Lufs(Sine(0.1f, 1000, 0.1f, 48000), 48000), -20.0, 0.2);
    EXPECT_EQ(Loudness::Lufs(std::vector<float>(4800, 0.0f), 48000), Loudness::kSilence);
    EXPECT_EQ(Loudness::Lufs({}, 48000), Loudness::kSilence);
}

}  // namespace
