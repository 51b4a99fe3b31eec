#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

// A named piece of sound: interleaved 16-bit samples, mono or stereo, at a sample rate.
// Clips are immutable once made and shared by every source that plays them.
class AudioClip {
public:
    // Float samples are clamped to [-1, 1]. Throws std::invalid_argument for a channel
    // count other than 1 or 2, a sample rate below 1, or a sample count that does not
    // split into whole frames.
    static std::shared_ptr<const AudioClip> FromFloat(std::string name, std::span<const float> samples,
                                                      int channels, int sampleRate);
    static std::shared_ptr<const AudioClip> FromInt16(std::string name, std::vector<std::int16_t> samples,
                                                      int channels, int sampleRate);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    // Interleaved: frame f, channel c is samples()[f * channels() + c].
    const std::vector<std::int16_t>& samples() const { return samples_; }
    std::size_t frameCount() const { return samples_.size() / static_cast<std::size_t>(channels_); }
    // Length in seconds.
    float length() const;

private:
    AudioClip(std::string name, std::vector<std::int16_t> samples, int channels, int sampleRate);

    std::string name_;
    std::vector<std::int16_t> samples_;
    int channels_;
    int sampleRate_;
};

}  // namespace engine
