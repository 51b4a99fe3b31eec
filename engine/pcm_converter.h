#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class AudioClip;

// A clip in the device's layout: its rate and channel count, interleaved 16-bit. The
// length is exact (frames x rate / clip rate, rounded), so a loop's join stays where it
// was made and a one-shot keeps its fade-out; SDL's own resampler drops the last few
// milliseconds. At the clip's own rate the samples are copied as they are.
class PcmConverter {
public:
    static std::vector<std::int16_t> ToDevice(const AudioClip& clip, int rate, int channels);
};

}  // namespace engine
