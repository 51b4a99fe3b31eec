#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace engine {

// What a clip is to the mix. Music and beds (engines, water, fire) dip under cues (praise
// and rewards), so the child hears the "well done" over everything else.
enum class MixRole { Plain, Music, Bed, Cue };

// A named piece of sound: interleaved 16-bit samples, mono or stereo, at a sample rate.
// Clips are immutable once made and shared by every source that plays them. A deferred
// clip makes its samples the first time anything reads them (its length included), so
// sounds nobody plays cost nothing at start-up.
class AudioClip {
public:
    // Float samples are clamped to [-1, 1]. Throws std::invalid_argument for a channel
    // count other than 1 or 2, a sample rate below 1, or a sample count that does not
    // split into whole frames.
    static std::shared_ptr<const AudioClip> FromFloat(std::string name, std::span<const float> samples, int channels,
                                                      int sampleRate);
    static std::shared_ptr<const AudioClip> FromInt16(std::string name, std::vector<std::int16_t> samples, int channels,
                                                      int sampleRate);
    // make runs once, on first use, on whichever thread reads first; what it returns is
    // checked as FromInt16 checks (the channels and the rate at once).
    static std::shared_ptr<const AudioClip> Deferred(std::string name, int channels, int sampleRate,
                                                     std::function<std::vector<std::int16_t>()> make,
                                                     MixRole role = MixRole::Plain);
    // The same with its length known beforehand, so asking for it makes nothing: a long
    // clip can be timed (and played silently) while it is still being made elsewhere. make
    // must give exactly `frames` frames.
    static std::shared_ptr<const AudioClip> Deferred(std::string name, int channels, int sampleRate,
                                                     std::size_t frames,
                                                     std::function<std::vector<std::int16_t>()> make,
                                                     MixRole role = MixRole::Plain);
    // The same samples under another role (tests and tools that make clips by hand).
    static std::shared_ptr<const AudioClip> WithRole(const std::shared_ptr<const AudioClip>& clip, MixRole role);

    const std::string& name() const { return name_; }
    MixRole role() const { return role_; }
    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    // Interleaved: frame f, channel c is samples()[f * channels() + c].
    const std::vector<std::int16_t>& samples() const;
    std::size_t frameCount() const;
    // The samples are there: reading them will not make them. Safe from any thread.
    bool ready() const { return ready_.load(std::memory_order_acquire); }
    // Length in seconds.
    float length() const;

private:
    AudioClip(std::string name, std::vector<std::int16_t> samples, int channels, int sampleRate);

    std::string name_;
    // Filled once, by make_ for a deferred clip; read only through samples().
    mutable std::vector<std::int16_t> samples_;
    mutable std::function<std::vector<std::int16_t>()> make_;
    mutable std::once_flag made_;
    mutable std::atomic<bool> ready_{true};
    std::size_t knownFrames_ = 0;
    bool lengthKnown_ = false;
    int channels_;
    int sampleRate_;
    MixRole role_ = MixRole::Plain;
};

}  // namespace engine
