#pragma once

#include <cmath>
#include <cstdint>
#include <memory>

#include "engine/audio_clip.h"

namespace engine {

// One sounding clip inside a backend. Ids are handed out by Audio and never reused,
// so an id from a stopped voice (or from a backend that was replaced) reads as stopped.
using VoiceId = std::uint64_t;
inline constexpr VoiceId kNoVoice = 0;

enum class VoiceState { Stopped, Playing, Paused };

// Where the sound goes. Positions are kept in seconds by the backend itself and move on
// only in Update, so every backend agrees on what "time" means for a source.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual const char* name() const = 0;
    // Whether it reads a clip's samples to play it. One that does not (the silent backend
    // keeps time by the clip's length only) plays a clip still being made at once.
    virtual bool needsSamples() const { return true; }

    // Starts clip on voice id at position seconds (clamped into the clip).
    virtual void Play(VoiceId id, std::shared_ptr<const AudioClip> clip, float volume, bool loop, float position) = 0;
    virtual void Stop(VoiceId id) = 0;
    virtual void Pause(VoiceId id) = 0;
    virtual void UnPause(VoiceId id) = 0;
    virtual void SetVolume(VoiceId id, float volume) = 0;
    virtual void SetLoop(VoiceId id, bool loop) = 0;
    virtual void Seek(VoiceId id, float position) = 0;
    virtual void StopAll() = 0;

    virtual VoiceState State(VoiceId id) const = 0;
    // Seconds into the clip; 0 for a stopped voice.
    virtual float Position(VoiceId id) const = 0;

    virtual void SetMasterVolume(float volume) = 0;

    // Moves playing voices on by deltaSeconds; non-looping voices that reached their end stop.
    virtual void Update(float deltaSeconds) = 0;
};

// Moves a playhead on. Loops wrap; returns false once a non-looping playhead passes the
// end (the position is then left at the end).
inline bool AdvancePlayhead(float& position, float deltaSeconds, float length, bool loop) {
    position += deltaSeconds;
    if (position < length) return true;
    if (loop && length > 0.0f) {
        position = std::fmod(position, length);
        return true;
    }
    position = length;
    return false;
}

}  // namespace engine
