/*
 * Ramps a volume linearly: MoveTo turns a duration into a per-frame step, and Process walks the
 * gain by it while scaling the samples.
 */
#include "engine/channel_gain.h"

#include <algorithm>
#include <cmath>

namespace engine {

void ChannelGain::MoveTo(float target, float seconds, int rate) {
    target = std::clamp(target, 0.0f, 1.0f);
    const float distance = std::fabs(target - current());
    const float frames = seconds * static_cast<float>(rate);
    // Fading 1 to 0 over 0.5 s at 48000 Hz takes 24000 frames, a step of about 0.00004. Under one
    // frame, the step 1.0 spans the whole range, so the next frame lands on the target.
    step_.store(frames >= 1.0f ? std::max(distance / frames, 1e-7f) : 1.0f, std::memory_order_relaxed);
    target_.store(target, std::memory_order_relaxed);
}

void ChannelGain::Reset(float gain) {
    gain = std::clamp(gain, 0.0f, 1.0f);
    current_.store(gain, std::memory_order_relaxed);
    target_.store(gain, std::memory_order_relaxed);
}

void ChannelGain::Process(std::int16_t* samples, std::size_t frames, int channels) {
    float g = current();
    const float target = this->target();
    const float step = step_.load(std::memory_order_relaxed);
    const auto width = static_cast<std::size_t>(channels);
    for (std::size_t f = 0; f < frames; ++f) {
        if (g < target)
            g = std::min(g + step, target);
        else if (g > target)
            g = std::max(g - step, target);
        if (g == 1.0f) continue;
        for (std::size_t c = 0; c < width; ++c) {
            std::int16_t& s = samples[f * width + c];
            s = static_cast<std::int16_t>(std::lround(static_cast<float>(s) * g));
        }
    }
    // Stored once per call, so other threads see the gain move buffer by buffer.
    current_.store(g, std::memory_order_relaxed);
}

}  // namespace engine
