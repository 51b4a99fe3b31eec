/*
 * Checks how PcmConverter::ToDevice turns a clip's 16-bit samples into interleaved ones at a
 * device's rate and channel count. A sine loop goes through equal and different rates, and the
 * output is tested for length, matching channels and a smooth join. Short literal clips cover the
 * mix down to mono and empty input.
 */
#include "engine/pcm_converter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/audio_clip.h"

namespace {

using engine::AudioClip;
using engine::PcmConverter;

// A loop of whole cycles: its last frame runs on into its first one.
std::shared_ptr<const AudioClip> Loop(int rate, int frames, int cycles) {
    std::vector<std::int16_t> s(static_cast<std::size_t>(frames));
    for (int f = 0; f < frames; ++f)
        s[static_cast<std::size_t>(f)] =
            static_cast<std::int16_t>(std::lround(20000.0 * std::sin(2.0 * 3.141592653589793 * cycles * f / frames)));
    return AudioClip::FromInt16("loop", std::move(s), 1, rate);
}

// Widened to int first, as two 16-bit samples can differ by up to 65535.
int Step(const std::vector<std::int16_t>& s, std::size_t a, std::size_t b) {
    return std::abs(static_cast<int>(s[a]) - static_cast<int>(s[b]));
}

// Every frame arrives, on every channel; at another rate the length is exact and a loop's
// join is no bigger a step than the ones inside it.
TEST(PcmConverterTest, KeepsEveryFrameAndTheLoopsJoin) {
    struct Case {
        int clipRate, deviceRate, deviceChannels;
    };
    for (const Case& c : {Case{48000, 48000, 2}, Case{22050, 48000, 2}, Case{44100, 48000, 1}}) {
        SCOPED_TRACE(testing::Message() << c.clipRate << " -> " << c.deviceRate << " x" << c.deviceChannels);
        const int frames = c.clipRate;  // one second
        const auto clip = Loop(c.clipRate, frames, 440);
        const auto out = PcmConverter::ToDevice(*clip, c.deviceRate, c.deviceChannels);
        const auto ch = static_cast<std::size_t>(c.deviceChannels);
        // For example, 22050 to 48000 on two channels must give exactly 96000 samples.
        ASSERT_EQ(out.size(), static_cast<std::size_t>(c.deviceRate) * ch);
        const std::size_t n = out.size() / ch;
        int biggest = 0;
        // Measured on the first channel only; the loop below holds the others equal to it. At
        // 48000 the sine's steepest step is about 1152.
        for (std::size_t f = 1; f < n; ++f) biggest = std::max(biggest, Step(out, (f - 1) * ch, f * ch));
        // Last frame against first, with 5% slack for rounding and filtering.
        EXPECT_LE(Step(out, (n - 1) * ch, 0), biggest + biggest / 20);
        for (std::size_t f = 0; f < n; ++f)
            for (std::size_t k = 1; k < ch; ++k) ASSERT_EQ(out[f * ch + k], out[f * ch]);
        if (c.clipRate == c.deviceRate) {
            // Only the two-channel case has equal rates, hence the literal 2: frame 100 starts at
            // sample 200 and must come through unchanged.
            EXPECT_EQ(out[2 * 100], clip->samples()[100]);
        }
    }
}

TEST(PcmConverterTest, StereoToAMonoDeviceIsTheMeanAndNothingGivesNothing) {
    const auto stereo = AudioClip::FromInt16("s", {1000, 3000, -2000, 0}, 2, 48000);
    // Frame by frame: (1000 + 3000) / 2 = 2000 and (-2000 + 0) / 2 = -1000.
    EXPECT_EQ(PcmConverter::ToDevice(*stereo, 48000, 1), (std::vector<std::int16_t>{2000, -1000}));
    const auto empty = AudioClip::FromInt16("e", {}, 1, 48000);
    EXPECT_TRUE(PcmConverter::ToDevice(*empty, 48000, 2).empty());
}

}  // namespace
