#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

// The last step of the mix. The mixer plays every voice kHeadroom down, so sounds played
// together add up without saturating; here the sum is brought back up and a limiter with
// an instant attack and a short release keeps every sample under kCeiling. Runs on the
// audio thread.
class MasterLimiter {
public:
    static constexpr float kHeadroom = 0.25f;
    static constexpr float kCeiling = 0.891f;  // -1 dBFS
    static constexpr float kReleaseSeconds = 0.1f;

    MasterLimiter(int rate, int channels);
    // Interleaved frames of `channels` samples.
    void Process(std::int16_t* samples, std::size_t count);
    float gain() const { return gain_; }

private:
    int channels_;
    float release_;
    float gain_ = 1.0f;
};

}  // namespace engine
