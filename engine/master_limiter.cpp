/*
 * Amplifies the mix in place and turns down frames that would pass the ceiling. gain_ carries over
 * between calls, so buffers must come in playing order.
 */
#include "engine/master_limiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kFullScale = 32768.0f;
constexpr float kMakeUp = 1.0f / MasterLimiter::kHeadroom;

}  // namespace

MasterLimiter::MasterLimiter(int rate, int channels)
    : channels_(std::max(1, channels)),
      release_(std::exp(-1.0f / (kReleaseSeconds * static_cast<float>(std::max(1, rate))))) {}

void MasterLimiter::Process(std::int16_t* samples, std::size_t count) {
    const auto step = static_cast<std::size_t>(channels_);
    // A trailing partial frame is left untouched.
    for (std::size_t f = 0; f + step <= count; f += step) {
        float peak = 0.0f;
        for (std::size_t c = 0; c < step; ++c) peak = std::max(peak, std::fabs(static_cast<float>(samples[f + c])));
        peak *= kMakeUp / kFullScale;
        const float wanted = peak > kCeiling ? kCeiling / peak : 1.0f;
        // A peak of 16384 becomes 2.0 after make-up, so wanted is 0.4455. Release nears wanted
        // from below, so gain_ never exceeds it.
        gain_ = wanted < gain_ ? wanted : wanted + (gain_ - wanted) * release_;
        const float scale = kMakeUp * gain_;
        for (std::size_t c = 0; c < step; ++c) {
            const float v = std::clamp(static_cast<float>(samples[f + c]) * scale, -kFullScale, kFullScale - 1.0f);
            samples[f + c] = static_cast<std::int16_t>(std::lround(v));
        }
    }
}

}  // namespace engine
