#include "engine/pcm_converter.h"

#include <algorithm>
#include <cmath>

#include "engine/audio_clip.h"

namespace engine {

namespace {

// One frame of the clip as the device's channels: mono spreads to every channel, stereo
// to a mono device is averaged, anything else keeps its first channels.
float Sample(const std::vector<std::int16_t>& in, int inChannels, std::size_t frame, int channel, int outChannels) {
    const std::size_t at = frame * static_cast<std::size_t>(inChannels);
    if (inChannels == 1) return in[at];
    if (outChannels == 1) return 0.5f * (static_cast<float>(in[at]) + static_cast<float>(in[at + 1]));
    return in[at + static_cast<std::size_t>(std::min(channel, inChannels - 1))];
}

std::int16_t ToInt16(float v) { return static_cast<std::int16_t>(std::lround(std::clamp(v, -32768.0f, 32767.0f))); }

}  // namespace

std::vector<std::int16_t> PcmConverter::ToDevice(const AudioClip& clip, int rate, int channels) {
    const std::vector<std::int16_t>& in = clip.samples();
    const std::size_t frames = clip.frameCount();
    if (frames == 0 || rate <= 0 || channels <= 0) return {};
    const int inChannels = clip.channels();
    const auto outChannels = static_cast<std::size_t>(channels);
    if (clip.sampleRate() == rate && inChannels == channels) return in;
    const double step = static_cast<double>(clip.sampleRate()) / rate;
    const auto outFrames =
        std::max<std::size_t>(1, static_cast<std::size_t>(std::llround(static_cast<double>(frames) / step)));
    std::vector<std::int16_t> out(outFrames * outChannels);
    for (std::size_t f = 0; f < outFrames; ++f) {
        const double at = static_cast<double>(f) * step;
        const auto i = std::min(static_cast<std::size_t>(at), frames - 1);
        // Past the last frame comes the first: a loop's join stays smooth, and a one-shot
        // ends and starts in silence anyway.
        const std::size_t next = i + 1 < frames ? i + 1 : 0;
        const auto t = static_cast<float>(at - static_cast<double>(i));
        for (int c = 0; c < channels; ++c) {
            const float a = Sample(in, inChannels, i, c, channels);
            const float b = Sample(in, inChannels, next, c, channels);
            out[f * outChannels + static_cast<std::size_t>(c)] = ToInt16(a + (b - a) * t);
        }
    }
    return out;
}

}  // namespace engine
