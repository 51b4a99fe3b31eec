#pragma once

#include <vector>

// Loudness in LUFS the way broadcast meters read it: K-weighted, in 400 ms blocks a
// quarter apart, gated at -70 LUFS and 10 LU under the mean. A mono clip is measured as
// the game plays it, on both channels of a stereo device (3 LU above one channel). A
// clip shorter than a block is one block.
class Loudness {
public:
    static constexpr double kSilence = -70.0;

    // kSilence for silence or an empty clip.
    static double Lufs(const std::vector<float>& mono, int sampleRate);
};
