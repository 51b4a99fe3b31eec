/*
 * Plays a clip by holding the id of one voice in the world's Audio and forwarding calls to it.
 * Clip, volume and loop are kept here too, so they apply to the next Play when no voice exists. A
 * voice that ends by itself leaves its id behind, so state() asks Audio instead of trusting the
 * id. startTime_ matters only while stopped.
 */
#include "engine/audio_source.h"

#include <algorithm>

#include "engine/audio.h"
#include "engine/world.h"

namespace engine {

AudioSource::~AudioSource() {
    // A source destroyed without ever waking (never shown) skips OnDestroy.
    if (voice_ != kNoVoice) audio().Stop(voice_);
}

Audio& AudioSource::audio() const { return world().audio(); }

VoiceState AudioSource::state() const { return voice_ == kNoVoice ? VoiceState::Stopped : audio().State(voice_); }

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    if (clip == clip_) return;
    // Also clears startTime_, which was set against the old clip.
    Stop();
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (voice_ != kNoVoice) audio().SetVolume(voice_, volume_);
}

void AudioSource::SetLoop(bool loop) {
    if (loop == loop_) return;
    loop_ = loop;
    if (voice_ != kNoVoice) audio().SetLoop(voice_, loop_);
}

void AudioSource::Play() {
    if (!clip_) return;
    if (!gameObject().activeInHierarchy() || !enabled()) {
        world().log().Info("audio: \"", name(), "\" cannot play \"", clip_->name(), "\" while hidden or disabled");
        return;
    }
    // Read before the old voice is stopped, or every Play would look like one from a stopped
    // source. After SetTime(3) on a stopped source, Play starts at 3 and the next one at 0.
    const bool resumeFromSetTime = state() == VoiceState::Stopped;
    const float from = resumeFromSetTime ? startTime_ : 0.0f;
    if (voice_ != kNoVoice) audio().Stop(voice_);
    startTime_ = 0.0f;
    voice_ = audio().Play(clip_, volume_, loop_, from);
}

void AudioSource::Stop() {
    startTime_ = 0.0f;
    if (voice_ == kNoVoice) return;
    audio().Stop(voice_);
    voice_ = kNoVoice;
}

void AudioSource::Pause() {
    if (voice_ != kNoVoice) audio().Pause(voice_);
}

void AudioSource::UnPause() {
    if (voice_ != kNoVoice) audio().UnPause(voice_);
}

bool AudioSource::isPlaying() const { return state() == VoiceState::Playing; }

bool AudioSource::isPaused() const { return state() == VoiceState::Paused; }

float AudioSource::time() const { return state() == VoiceState::Stopped ? startTime_ : audio().Position(voice_); }

void AudioSource::SetTime(float seconds) {
    // A deferred clip without a promised length is made here, on the calling thread.
    const float length = clip_ ? clip_->length() : 0.0f;
    seconds = std::clamp(seconds, 0.0f, length);
    if (state() != VoiceState::Stopped)
        audio().Seek(voice_, seconds);
    else
        startTime_ = seconds;
}

void AudioSource::OnEnable() {
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
