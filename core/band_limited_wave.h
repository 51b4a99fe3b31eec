#pragma once

#include <cstddef>
#include <vector>

#include "core/sound_synth.h"

// One cycle of a square, saw, triangle or sine built from its harmonics, keeping only those
// that stay under a frequency limit when the cycle is played at its highest pitch. Read
// round at any step, it gives a tone with nothing folded back under the Nyquist frequency:
// the naive square and saw of SoundSynth alias badly on high notes.
class BandLimitedWave {
public:
    static constexpr std::size_t kTableSize = 2048;

    // `topHz`: the highest pitch the cycle will be played at; `limitHz`: no partial above it.
    BandLimitedWave(SoundSynth::Wave wave, float topHz, float limitHz);

    // `phase` in cycles, any real value.
    float At(double phase) const;
    int harmonics() const { return harmonics_; }

    // A tone of `frames` samples at `hz`, starting at phase 0.
    SoundSynth::Buffer Tone(std::size_t frames, float hz, int sampleRate) const;

private:
    std::vector<float> table_;  // one cycle plus a guard sample for interpolation
    int harmonics_ = 1;
};
