#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace engine {

// A mixer channel's gain, moved sample by sample toward its target, so that fades, ducking
// and volume changes never step. The target is set on the main thread; Process runs on
// the audio thread.
class ChannelGain {
public:
    // From now on the gain moves to target, reaching it after `seconds` (0: at once).
    void MoveTo(float target, float seconds, int rate);
    // Sets the gain outright; only while the channel is not playing.
    void Reset(float gain);
    // Scales interleaved frames of `channels` samples.
    void Process(std::int16_t* samples, std::size_t frames, int channels);

    float current() const { return current_.load(std::memory_order_relaxed); }
    float target() const { return target_.load(std::memory_order_relaxed); }

private:
    std::atomic<float> current_{1.0f};
    std::atomic<float> target_{1.0f};
    std::atomic<float> step_{1.0f};  // per frame, always positive
};

}  // namespace engine
