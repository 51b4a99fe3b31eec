#pragma once

#include "core/music_score.h"
#include "core/sound_synth.h"

// Plays a score into a buffer of exactly score.Frames(rate) samples that repeats without a
// seam: whatever rings past the end (a note, the echo, a cymbal) comes in again at the
// start. Leads, chords and bass come from band-limited cycles, so high notes stay clean.
// The samples are raw; the sound bank levels them.
class MusicSynth {
public:
    explicit MusicSynth(const SoundSynth& synth) : s_(synth) {}

    SoundSynth::Buffer Render(const MusicScore& score) const;

private:
    SoundSynth::Buffer Hit(float seconds, float fromHz, float toHz, float halfLife) const;
    SoundSynth::Buffer Burst(float seconds, std::uint32_t seed, float highPassHz, float lowPassHz,
                             float halfLife) const;

    const SoundSynth& s_;
};
