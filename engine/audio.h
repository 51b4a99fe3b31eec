#pragma once

#include <map>
#include <memory>

#include "engine/audio_backend.h"

namespace engine {

class World;
class SilentAudioBackend;
class ClipWorker;

// The world's sound output: owns one backend and hands out voices to AudioSources.
// A new world is silent (the silent backend keeps full state, so tests and headless runs
// behave like a device); OpenDevice switches to SDL2_mixer when a device opens.
//
// A clip still to be made (the long music loops) is not made on the frame that plays it
// when the backend needs its samples: it is made on a worker thread and its voice counts
// as playing meanwhile; the backend starts it, from its start, on the first update after
// it is ready. Stopping the voice (a scene change) before then means it never sounds.
class Audio {
public:
    explicit Audio(World& world);
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // Called by the world once a frame: positions move on, finished one-shots end.
    void Update(float deltaSeconds);

    // Tries the real device. Without one the world stays silent and says so once in the log.
    // Call it before anything plays: voices of the old backend are dropped.
    bool OpenDevice();
    bool deviceOpen() const { return deviceOpen_; }
    // Puts a backend in place (tests); the master volume carries over.
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *backend_; }
    // The silent backend when it is the one in use, else null; tests read its record.
    SilentAudioBackend* silent() const;

    // 0 silences everything without stopping it; sounds started meanwhile are heard once it rises.
    void SetMasterVolume(float volume);
    float masterVolume() const { return master_; }

    // --- used by AudioSource ---
    VoiceId Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop, float position);
    void Stop(VoiceId id);
    void Pause(VoiceId id);
    void UnPause(VoiceId id);
    void SetVolume(VoiceId id, float volume);
    void SetLoop(VoiceId id, bool loop);
    void Seek(VoiceId id, float position);
    VoiceState State(VoiceId id) const;
    float Position(VoiceId id) const;
    void StopAll();
    // Blocks until the clips being made for waiting voices are made; the next Update starts
    // them. For tests and tools; the game never waits.
    void WaitForClips();

private:
    // A voice waiting for its clip to be made.
    struct Pending {
        std::shared_ptr<const AudioClip> clip;
        float volume;
        bool loop;
        float position;
        bool paused;
    };
    Pending* FindPending(VoiceId id);
    const Pending* FindPending(VoiceId id) const;
    void StartReadyClips();
    void DropFailedClips();

    World* world_;
    std::unique_ptr<AudioBackend> backend_;
    std::map<VoiceId, Pending> pending_;
    // Made with the first clip that has to wait; never in a run that stays silent.
    std::unique_ptr<ClipWorker> worker_;
    VoiceId nextVoice_ = 1;
    float master_ = 1.0f;
    bool deviceOpen_ = false;
    bool reportedSilent_ = false;
};

}  // namespace engine
