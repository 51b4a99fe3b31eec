/*
 * Builds immutable 16-bit clips, either from samples at hand or from a function that makes them on
 * first read. The factories that take outside data check its format first, because the constructor
 * checks nothing. Every read goes through samples(), which runs a deferred clip's function under a
 * once flag, checks the result, stores it and then marks the clip ready. frameCount() and length()
 * take the same path unless the length was promised.
 */
#include "engine/audio_clip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace engine {

namespace {

void CheckFormat(const std::string& name, std::size_t sampleCount, int channels, int sampleRate) {
    if (channels != 1 && channels != 2)
        throw std::invalid_argument("audio clip \"" + name + "\": channels must be 1 or 2");
    if (sampleRate < 1) throw std::invalid_argument("audio clip \"" + name + "\": sample rate must be positive");
    // A count of 0 passes, which lets Deferred check channels and rate before any samples exist.
    // The channel test has to come first, or 0 channels would divide by zero here.
    if (sampleCount % static_cast<std::size_t>(channels) != 0)
        throw std::invalid_argument("audio clip \"" + name + "\": samples do not fill whole frames");
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples, int channels, int sampleRate)
    : name_(std::move(name)), samples_(std::move(samples)), channels_(channels), sampleRate_(sampleRate) {}

std::shared_ptr<const AudioClip> AudioClip::FromFloat(std::string name, std::span<const float> samples, int channels,
                                                      int sampleRate) {
    CheckFormat(name, samples.size(), channels, sampleRate);
    std::vector<std::int16_t> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), [](float s) {
        // NaN would make the conversion undefined; treat it as silence.
        if (std::isnan(s)) return std::int16_t{0};
        // Scaling by 32767 keeps both ends in range: 1.0 gives 32767, -1.0 gives -32767, and 0.5
        // gives 16383.5, which rounds to 16384.
        return static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    });
    return std::shared_ptr<const AudioClip>(new AudioClip(std::move(name), std::move(pcm), channels, sampleRate));
}

std::shared_ptr<const AudioClip> AudioClip::FromInt16(std::string name, std::vector<std::int16_t> samples, int channels,
                                                      int sampleRate) {
    CheckFormat(name, samples.size(), channels, sampleRate);
    return std::shared_ptr<const AudioClip>(new AudioClip(std::move(name), std::move(samples), channels, sampleRate));
}

std::shared_ptr<const AudioClip> AudioClip::Deferred(std::string name, int channels, int sampleRate,
                                                     std::function<std::vector<std::int16_t>()> make,
                                                     MixRole role) {
    CheckFormat(name, 0, channels, sampleRate);
    auto clip = std::shared_ptr<AudioClip>(new AudioClip(std::move(name), {}, channels, sampleRate));
    clip->make_ = std::move(make);
    clip->role_ = role;
    // With no make function there is nothing to wait for, so the clip is empty and ready at once.
    clip->ready_ = !clip->make_;
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::Deferred(std::string name, int channels, int sampleRate,
                                                     std::size_t frames,
                                                     std::function<std::vector<std::int16_t>()> make,
                                                     MixRole role) {
    // Made here, so not const underneath.
    auto clip = std::const_pointer_cast<AudioClip>(Deferred(std::move(name), channels, sampleRate, std::move(make), role));
    clip->knownFrames_ = frames;
    // A promised length counts only with a function to fulfil it; otherwise frameCount() reads the
    // empty samples and gives 0.
    clip->lengthKnown_ = static_cast<bool>(clip->make_);
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::WithRole(const std::shared_ptr<const AudioClip>& clip, MixRole role) {
    if (!clip) return nullptr;
    // Reading samples() makes a deferred clip on the spot, so the copy holds its own finished
    // samples.
    auto copy = std::shared_ptr<AudioClip>(new AudioClip(clip->name(), clip->samples(), clip->channels(),
                                                         clip->sampleRate()));
    copy->role_ = role;
    return copy;
}

const std::vector<std::int16_t>& AudioClip::samples() const {
    // Other threads reading meanwhile block until the first is done. If making or checking throws,
    // the flag stays unset and make_ is still there, so the next read tries again.
    std::call_once(made_, [this] {
        if (!make_) return;
        std::vector<std::int16_t> made = make_();
        CheckFormat(name_, made.size(), channels_, sampleRate_);
        // Whoever timed the clip by its promised length must hear that length.
        if (lengthKnown_ && made.size() != knownFrames_ * static_cast<std::size_t>(channels_))
            throw std::invalid_argument("audio clip \"" + name_ + "\": made " +
                                        std::to_string(made.size() / static_cast<std::size_t>(channels_)) +
                                        " frames, not the " + std::to_string(knownFrames_) + " promised");
        samples_ = std::move(made);
        make_ = nullptr;
        // Set last: a thread that sees true through ready()'s acquire load also sees the stored
        // samples.
        ready_.store(true, std::memory_order_release);
    });
    return samples_;
}

std::size_t AudioClip::frameCount() const {
    if (lengthKnown_) return knownFrames_;
    return samples().size() / static_cast<std::size_t>(channels_);
}

float AudioClip::length() const { return static_cast<float>(static_cast<double>(frameCount()) / sampleRate_); }

}  // namespace engine
