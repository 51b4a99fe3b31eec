#pragma once

#include <memory>

#include "engine/audio_backend.h"
#include "engine/audio_clip.h"
#include "engine/component.h"

namespace engine {

class Audio;

// Plays one clip at a time through the world's Audio.
//
// Play() starts from the beginning, or, on a stopped source, from a time set while it was
// stopped. Pause keeps the position; UnPause only resumes a paused source. The sound stops
// when the component is disabled, its object hidden or destroyed; becoming enabled again
// plays it afresh when playOnAwake is set (playOnAwake acts on every enable, Awake included).
class AudioSource : public Component {
public:
    ~AudioSource() override;

    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    // A different clip stops what is sounding.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    float volume() const { return volume_; }
    void SetVolume(float volume);  // clamped to 0..1
    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool value) { playOnAwake_ = value; }

    void Play();
    void Stop();
    void Pause();
    void UnPause();

    // Sounding: playing and not paused.
    bool isPlaying() const;
    bool isPaused() const;
    // Seconds into the clip; 0 once stopped or finished.
    float time() const;
    void SetTime(float seconds);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Audio& audio() const;
    VoiceState state() const;

    std::shared_ptr<const AudioClip> clip_;
    float volume_ = 1.0f;
    bool loop_ = false;
    bool playOnAwake_ = true;
    VoiceId voice_ = kNoVoice;
    float startTime_ = 0.0f;
};

}  // namespace engine
