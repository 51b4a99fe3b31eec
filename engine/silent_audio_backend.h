#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio_backend.h"

namespace engine {

// One thing that happened to a voice, as the silent backend saw it.
struct AudioCall {
    enum class Kind { Play, Stop, Pause, UnPause, Volume, Loop, Seek, End, MasterVolume };
    Kind kind;
    VoiceId voice = kNoVoice;  // kNoVoice for MasterVolume
    std::string clip;  // empty for MasterVolume
    float volume = 0.0f;  // the voice's volume after the call (the master volume for MasterVolume)
    bool loop = false;
    float position = 0.0f;  // seconds into the clip when the call happened
};

// Plays nothing but keeps the full state a real device would have: positions move on
// with Update, loops wrap, one-shots end. Every call is recorded for tests to read.
class SilentAudioBackend final : public AudioBackend {
public:
    const char* name() const override { return "silent"; }
    bool needsSamples() const override { return false; }

    void Play(VoiceId id, std::shared_ptr<const AudioClip> clip, float volume, bool loop, float position) override;
    void Stop(VoiceId id) override;
    void Pause(VoiceId id) override;
    void UnPause(VoiceId id) override;
    void SetVolume(VoiceId id, float volume) override;
    void SetLoop(VoiceId id, bool loop) override;
    void Seek(VoiceId id, float position) override;
    void StopAll() override;
    VoiceState State(VoiceId id) const override;
    float Position(VoiceId id) const override;
    void SetMasterVolume(float volume) override;
    void Update(float deltaSeconds) override;

    float masterVolume() const { return master_; }

    // The record, oldest first. Only calls that reached a live voice are recorded.
    const std::vector<AudioCall>& calls() const { return calls_; }
    void ClearCalls() { calls_.clear(); }
    int Count(AudioCall::Kind kind, std::string_view clip) const;
    // The latest call of this kind for this clip, or null.
    const AudioCall* Last(AudioCall::Kind kind, std::string_view clip) const;

    // Live voices (playing or paused) of a clip, in start order.
    std::vector<VoiceId> VoicesOf(std::string_view clip) const;
    float VolumeOf(VoiceId id) const;

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        float volume;
        bool loop;
        float position;
        bool paused;
    };

    void Push(AudioCall call);
    void Record(AudioCall::Kind kind, VoiceId id, const Voice& voice);
    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;

    std::map<VoiceId, Voice> voices_;
    std::vector<AudioCall> calls_;
    float master_ = 1.0f;
};

}  // namespace engine
