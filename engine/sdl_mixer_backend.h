#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio_backend.h"

struct Mix_Chunk;

namespace engine {

class Log;

// Plays through SDL2_mixer: one mixer channel per playing voice, clips converted once to
// the device format and kept as chunks while anything still holds the clip. SDL_mixer has
// no playback position, so positions are kept from the frame clock like the silent backend
// and corrected when the mixer reports a channel done.
class SdlMixerBackend final : public AudioBackend {
public:
    // Opens the audio device; null (with error filled in) when there is none.
    static std::unique_ptr<SdlMixerBackend> Open(Log& log, std::string& error);
    ~SdlMixerBackend() override;
    SdlMixerBackend(const SdlMixerBackend&) = delete;
    SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

    const char* name() const override { return "sdl_mixer"; }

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

private:
    struct Converted {
        std::shared_ptr<const AudioClip> clip;
        std::vector<unsigned char> pcm;  // device format
        Mix_Chunk* chunk = nullptr;  // views pcm
    };
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        Converted* data = nullptr;
        int channel = -1;
        float volume = 1.0f;
        bool loop = false;
        bool paused = false;
        float position = 0.0f;
        Mix_Chunk* tail = nullptr;  // the rest of the clip when started part-way in
        bool loopAfterTail = false;
    };

    SdlMixerBackend(Log& log, int frequency, int channels, int bytesPerFrame);
    Converted& Convert(const std::shared_ptr<const AudioClip>& clip);
    int FreeChannel();
    void Start(VoiceId id, Voice& voice);
    void Halt(Voice& voice);
    void Restart(VoiceId id, Voice& voice);
    void ReleaseUnusedClips();

    Log* log_;
    int frequency_;
    int channels_;
    int bytesPerFrame_;
    std::unordered_map<const AudioClip*, Converted> converted_;
    std::map<VoiceId, Voice> voices_;
    std::vector<VoiceId> channelOwner_;
};

}  // namespace engine
