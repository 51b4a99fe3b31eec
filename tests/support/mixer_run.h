#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/disk_audio_tap.h"
#include "engine/sdl_mixer_backend.h"
#include "engine/silent_audio_backend.h"
#include "engine/world.h"

namespace harness {

// A world heard through the real mixer: SDL's disk driver writes into a tap that is read
// frame by frame, so what is heard keeps step with the world however fast the test runs.
class MixerRun {
public:
    explicit MixerRun(engine::World& world) : world_(&world) {
        tap_ = engine::DiskAudioTap::Create(error_);
        if (!tap_) return;
        if (!world.audio().OpenDevice()) {
            error_ = "the disk audio driver did not open";
            return;
        }
        mixer_ = dynamic_cast<engine::SdlMixerBackend*>(&world.audio().backend());
        if (mixer_) tap_->WatchMixer([m = mixer_] { return m->mixedFrames(); });
    }
    ~MixerRun() {
        if (!tap_) return;
        tap_->Drain();
        world_->audio().SetBackend(std::make_unique<engine::SilentAudioBackend>());
    }
    MixerRun(const MixerRun&) = delete;
    MixerRun& operator=(const MixerRun&) = delete;

    bool ok() const { return mixer_ != nullptr; }
    const std::string& error() const { return error_; }
    engine::SdlMixerBackend& mixer() { return *mixer_; }
    int rate() const { return mixer_->frequency(); }
    int channels() const { return mixer_->channels(); }

    // Steps the world and hears what those frames played.
    bool Step(float seconds) {
        world_->Step(seconds);
        seconds_ += seconds;
        const auto due = static_cast<std::size_t>(std::llround(seconds_ * rate()));
        if (due <= frames_) return true;
        if (!tap_->Read(due - frames_, channels(), heard_)) return false;
        frames_ = due;
        return true;
    }
    bool Run(float seconds, float frame = 1.0f / 60.0f) {
        for (float t = 0.0f; t < seconds; t += frame)
            if (!Step(frame)) return false;
        return true;
    }

    // Interleaved, in the device layout, from the moment the device opened (give or take a buffer).
    const std::vector<std::int16_t>& heard() const { return heard_; }
    std::size_t frames() const { return frames_; }

private:
    engine::World* world_;
    std::unique_ptr<engine::DiskAudioTap> tap_;
    engine::SdlMixerBackend* mixer_ = nullptr;
    std::string error_;
    std::vector<std::int16_t> heard_;
    std::size_t frames_ = 0;
    double seconds_ = 0.0;
};

}  // namespace harness
