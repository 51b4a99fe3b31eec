#include "core/band_limited_wave.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// The amplitude of harmonic k of each wave, with the naive waves' range of [-1, 1].
double Partial(SoundSynth::Wave wave, int k) {
    const double pi = std::numbers::pi;
    switch (wave) {
        case SoundSynth::Wave::Square:
            return k % 2 == 1 ? 4.0 / (pi * k) : 0.0;
        case SoundSynth::Wave::Saw:
            // A ramp rising from -1 to 1 over the cycle.
            return -2.0 / (pi * k);
        case SoundSynth::Wave::Triangle:
            return k % 2 == 1 ? (((k - 1) / 2) % 2 == 0 ? 1.0 : -1.0) * 8.0 / (pi * pi * k * k) : 0.0;
        case SoundSynth::Wave::Sine:
            break;
    }
    return k == 1 ? 1.0 : 0.0;
}

}  // namespace

BandLimitedWave::BandLimitedWave(SoundSynth::Wave wave, float topHz, float limitHz) : table_(kTableSize + 1) {
    const double top = std::max(1.0f, topHz);
    harmonics_ = std::max(1, static_cast<int>(std::floor(limitHz / top)));
    if (wave == SoundSynth::Wave::Sine) harmonics_ = 1;
    // Sums by table index: sin(2 pi k i / N) is sine[(k i) mod N], so a partial costs one
    // lookup and one add per entry.
    std::vector<double> sine(kTableSize);
    for (std::size_t i = 0; i < kTableSize; ++i)
        sine[i] = std::sin(2.0 * std::numbers::pi * static_cast<double>(i) / kTableSize);
    std::vector<double> sum(kTableSize, 0.0);
    for (int k = 1; k <= harmonics_; ++k) {
        const double a = Partial(wave, k);
        if (a == 0.0) continue;
        const auto step = static_cast<std::size_t>(k) % kTableSize;
        std::size_t at = 0;
        for (std::size_t i = 0; i < kTableSize; ++i) {
            sum[i] += a * sine[at];
            at += step;
            if (at >= kTableSize) at -= kTableSize;
        }
    }
    for (std::size_t i = 0; i < kTableSize; ++i) table_[i] = static_cast<float>(sum[i]);
    table_[kTableSize] = table_[0];
}

float BandLimitedWave::At(double phase) const {
    const double frac = phase - std::floor(phase);
    const double pos = frac * static_cast<double>(kTableSize);
    const auto i = std::min(static_cast<std::size_t>(pos), kTableSize - 1);
    const auto t = static_cast<float>(pos - static_cast<double>(i));
    return table_[i] + t * (table_[i + 1] - table_[i]);
}

SoundSynth::Buffer BandLimitedWave::Tone(std::size_t frames, float hz, int sampleRate) const {
    SoundSynth::Buffer out(frames);
    const double step = static_cast<double>(hz) / std::max(1, sampleRate);
    double phase = 0.0;
    for (float& s : out) {
        s = At(phase);
        phase += step;
        if (phase >= 1.0) phase -= 1.0;
    }
    return out;
}
