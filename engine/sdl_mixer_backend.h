#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio_backend.h"
#include "engine/channel_gain.h"
#include "engine/voice_mix.h"

struct Mix_Chunk;

namespace engine {

class Log;
class MasterLimiter;

// Plays through SDL2_mixer: one mixer channel per playing voice, clips converted once to
// the device format and kept as chunks while anything still holds the clip. SDL_mixer has
// no playback position, so positions are kept from the frame clock like the silent backend
// and corrected when the mixer reports a channel done. Loops fade in; stopped and
// restarted voices fade out (their channel stays busy until the fade is over); the master
// limiter keeps the sum from clipping.
class SdlMixerBackend final : public AudioBackend {
public:
    // Opens the audio device; null (with error filled in) when there is none.
    static std::unique_ptr<SdlMixerBackend> Open(Log& log, std::string& error);
    ~SdlMixerBackend() override;
    SdlMixerBackend(const SdlMixerBackend&) = delete;
    SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

    // Long enough to take the click out of a start or a stop, short enough not to be heard.
    static constexpr int kFadeMs = 25;
    // A volume the caller sets moves this fast: at once to the ear, without a step.
    static constexpr float kVolumeSeconds = 0.01f;

    // What one voice sounded like on its channel, kept while recording (for the mix report).
    struct HeardVoice {
        std::string clip;
        MixRole role = MixRole::Plain;
        bool loop = false;
        float volume = 1.0f;  // the caller's, when it started
        std::vector<std::int16_t> samples;  // as mixed in (after every gain), device layout, from the start
        int joins = 0;  // times a loop ran from its end into its start
        int largestStep = 0;  // between neighbouring samples of the clip as played, joins aside
        int largestJoinStep = 0;
    };
    static constexpr float kHeardSeconds = 30.0f;
    // Voices started from now on keep what they sounded like, up to `seconds` each.
    void SetRecording(bool on, float seconds = kHeardSeconds) {
        recording_ = on;
        heardSeconds_ = seconds;
    }
    // The voices that ended since the last call, oldest first.
    std::vector<HeardVoice> TakeHeard();
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    const VoiceMix& mix() const { return mix_; }
    // Frames the audio thread has mixed so far, whether or not the device took them.
    std::uint64_t mixedFrames() const { return mixedFrames_.load(std::memory_order_relaxed); }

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
        float mixGain = 1.0f;  // VoiceMix's last word on this voice
    };

    // A stopped voice's channel while it fades out: what it plays must live until then.
    struct Fading {
        int channel;
        std::shared_ptr<const AudioClip> clip;
        Mix_Chunk* tail;
        bool loop;
    };

    // Per channel, touched by the audio thread while the channel plays.
    struct ChannelFx {
        SdlMixerBackend* owner = nullptr;
        ChannelGain gain;
        int channels = 2;
        std::size_t loopFrames = 0;  // 0: not looping
        std::size_t played = 0;
        std::int16_t last[2] = {0, 0};
        bool recording = false;
        float startVolume = 1.0f;
        std::vector<std::int16_t> heard;
        std::size_t heardCap = 0;
        int joins = 0;
        int largestStep = 0;
        int largestJoinStep = 0;
    };
    static void ChannelEffect(int channel, void* stream, int bytes, void* fx);
    static void Meter(ChannelFx& fx, const std::int16_t* samples, std::size_t frames);

    SdlMixerBackend(Log& log, int frequency, int channels, int bytesPerFrame);
    static void PostMix(void* self, unsigned char* stream, int bytes);
    Converted& Convert(const std::shared_ptr<const AudioClip>& clip);
    int FreeChannel();
    void Start(VoiceId id, Voice& voice, bool fadeIn = true);
    void Halt(Voice& voice);
    void FadeOut(Voice& voice);
    void FreeFadedChannels();
    void Restart(VoiceId id, Voice& voice);
    void ReleaseUnusedClips();
    ChannelFx& Fx(int channel);
    float Target(VoiceId id, const Voice& voice) const;
    void ApplyMix();
    void Collect(int channel, const AudioClip& clip, bool loop);

    Log* log_;
    int frequency_;
    int channels_;
    int bytesPerFrame_;
    std::unordered_map<const AudioClip*, Converted> converted_;
    std::map<VoiceId, Voice> voices_;
    std::vector<VoiceId> channelOwner_;
    std::vector<Fading> fading_;
    std::unique_ptr<MasterLimiter> limiter_;
    std::atomic<std::uint64_t> mixedFrames_{0};
    std::vector<std::unique_ptr<ChannelFx>> fx_;
    VoiceMix mix_;
    bool recording_ = false;
    float heardSeconds_ = kHeardSeconds;
    std::vector<HeardVoice> heard_;
};

}  // namespace engine
