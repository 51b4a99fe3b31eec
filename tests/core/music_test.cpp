#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <string>
#include <vector>

#include "core/band_limited_wave.h"
#include "core/music_score.h"
#include "core/music_synth.h"
#include "core/sound_bank.h"
#include "core/sound_synth.h"

namespace {

using Wave = SoundSynth::Wave;
constexpr int kRate = 48000;

// In-place radix-2 FFT; n must be a power of two.
void Fft(std::vector<std::complex<double>>& a) {
    const std::size_t n = a.size();
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; (j & bit) != 0; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> w = std::polar(1.0, -2.0 * std::numbers::pi / static_cast<double>(len));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> wk = 1.0;
            for (std::size_t k = 0; k < len / 2; ++k) {
                const auto u = a[i + k];
                const auto v = a[i + k + len / 2] * wk;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                wk *= w;
            }
        }
    }
}

// The share of a tone's energy (in dB) that lies away from its harmonics: what folding
// back over the Nyquist frequency puts where no partial of the note belongs. The pitch
// sits on an FFT bin, so under a Hann window each harmonic spreads over three bins only.
constexpr std::size_t kFftSize = 16384;
double AliasedDb(const std::vector<float>& tone, std::size_t bin) {
    std::vector<std::complex<double>> a(kFftSize);
    for (std::size_t i = 0; i < kFftSize; ++i) {
        const double hann = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(i) / kFftSize);
        a[i] = hann * tone[i];
    }
    Fft(a);
    double total = 0.0, away = 0.0;
    for (std::size_t k = 1; k < kFftSize / 2; ++k) {
        const double e = std::norm(a[k]);
        total += e;
        const std::size_t off = k % bin;
        if (off > 1 && off < bin - 1) away += e;
    }
    return 10.0 * std::log10(away / total + 1e-30);
}

// High lead notes (B6, about 1.76 kHz; A7, about 3.5 kHz) where the naive square and saw
// fold dozens of partials back into the audible band.
TEST(BandLimitedWave, HighSquareAndSawNotesCarryNoAliasing) {
    const SoundSynth synth(kRate);
    struct Case {
        Wave wave;
        std::size_t bin;
    };
    for (const Case c : {Case{Wave::Square, 600}, Case{Wave::Saw, 600}, Case{Wave::Square, 1200}, Case{Wave::Saw, 1200},
                         Case{Wave::Triangle, 1200}}) {
        const float hz = static_cast<float>(c.bin) * kRate / static_cast<float>(kFftSize);
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.wave) << " at " << hz << " Hz");
        const BandLimitedWave cycle(c.wave, hz, 0.45f * kRate);
        const double clean = AliasedDb(cycle.Tone(kFftSize, hz, kRate), c.bin);
        EXPECT_LT(clean, -70.0);
        if (c.wave != Wave::Triangle) {
            // The measure does see aliasing: the naive wave at the same pitch is full of it.
            const double naive = AliasedDb(synth.Tone(c.wave, static_cast<float>(kFftSize) / kRate + 0.01f, hz), c.bin);
            EXPECT_GT(naive, -30.0);
        }
        // The cycle keeps every partial under the limit, and the wave's own height.
        EXPECT_EQ(cycle.harmonics(), static_cast<int>(0.45f * kRate / hz));
        float top = 0.0f;
        for (float v : cycle.Tone(kRate / 10, hz, kRate)) top = std::max(top, std::fabs(v));
        EXPECT_GT(top, 0.8f);
        EXPECT_LT(top, 1.25f);  // a band-limited square overshoots its edges a little
    }
}

struct Piece {
    const char* name;
    MusicScore (*score)();
};
const Piece kPieces[] = {{"MenuMusic", &MusicScore::Menu},
                         {"StageMusic", &MusicScore::Stage},
                         {"Music3", &MusicScore::Mission},
                         {"WashMusic", &MusicScore::Wash}};

// Over a minute before it comes round: no stretch of whole bars shorter than the piece
// repeats itself all the way through.
TEST(MusicScore, EveryPieceRunsOverAMinuteWithoutRepeatingItself) {
    const SoundSynth synth(kRate);
    const MusicSynth music(synth);
    for (const Piece& p : kPieces) {
        SCOPED_TRACE(p.name);
        const MusicScore score = p.score();
        const auto samples = music.Render(score);
        ASSERT_EQ(samples.size(), score.Frames(kRate));
        EXPECT_GE(static_cast<double>(samples.size()) / kRate, 60.0);
        EXPECT_GE(score.form.size(), 4u) << "verses, a second verse and a B part";
        double energy = 0.0;
        for (float v : samples) energy += static_cast<double>(v) * v;
        const std::size_t bar = 4 * score.BeatFrames(kRate);
        for (int bars = 1; bars < score.Bars(); ++bars) {
            const std::size_t period = bar * static_cast<std::size_t>(bars);
            double diff = 0.0;
            // Every fourth sample is plenty to tell two bars apart.
            for (std::size_t i = 0; i < samples.size(); i += 4) {
                const double d = samples[i] - samples[(i + period) % samples.size()];
                diff += d * d;
            }
            EXPECT_GT(4.0 * diff, 0.05 * energy) << "repeats after " << bars << " bars";
        }
    }
}

// The bank can time the music (and a silent run can play it) without making it.
TEST(MusicScore, TheBanksMusicKnowsItsLengthBeforeItIsMade) {
    const SoundBank bank;
    for (const Piece& p : kPieces) {
        SCOPED_TRACE(p.name);
        const auto clip = bank.Get(p.name);
        ASSERT_NE(clip, nullptr);
        EXPECT_FALSE(clip->ready());
        EXPECT_EQ(clip->frameCount(), p.score().Frames(SoundBank::kSampleRate));
        EXPECT_FALSE(clip->ready());
        EXPECT_EQ(clip->samples().size(), clip->frameCount());
        EXPECT_TRUE(clip->ready());
    }
}

}  // namespace
