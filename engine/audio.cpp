/*
 * Routes voice commands to an audio backend and holds back voices whose clips have no samples yet.
 * Play hands such a clip to a worker and parks the voice in pending_; Update later starts it once
 * the clip is ready, or drops it if making the clip failed. Until then the other calls act on the
 * parked entry, so a caller uses the same id throughout. A voice is in pending_ or with the
 * backend, not both.
 */
#include "engine/audio.h"

#include <algorithm>
#include <string>

#include "engine/clip_worker.h"
#include "engine/log.h"
#include "engine/sdl_mixer_backend.h"
#include "engine/silent_audio_backend.h"
#include "engine/world.h"

namespace engine {

Audio::Audio(World& world) : world_(&world), backend_(std::make_unique<SilentAudioBackend>()) {}

// The worker goes first: the clip it holds may still be in the middle of being made.
Audio::~Audio() {
    worker_.reset();
    pending_.clear();
}

void Audio::Update(float deltaSeconds) {
    backend_->Update(deltaSeconds);
    DropFailedClips();
    // After the backend's update, so a clip that starts now starts at its beginning.
    StartReadyClips();
}

void Audio::StartReadyClips() {
    for (auto it = pending_.begin(); it != pending_.end();) {
        Pending& p = it->second;
        if (!p.clip->ready()) {
            ++it;
            continue;
        }
        backend_->Play(it->first, p.clip, p.volume, p.loop, p.position);
        // The backend first hears of this voice in Play, so a pause made while waiting is applied
        // right after it.
        if (p.paused) backend_->Pause(it->first);
        it = pending_.erase(it);
    }
}

void Audio::DropFailedClips() {
    if (!worker_) return;
    for (const ClipWorker::Failure& f : worker_->TakeFailures()) {
        world_->log().Error("audio: could not make \"", f.clip, "\" (", f.why, "); it stays silent");
        // Failures are matched by clip name, so every voice waiting for that clip goes.
        std::erase_if(pending_, [&](const auto& entry) { return entry.second.clip->name() == f.clip; });
    }
}

Audio::Pending* Audio::FindPending(VoiceId id) {
    auto it = pending_.find(id);
    return it == pending_.end() ? nullptr : &it->second;
}

const Audio::Pending* Audio::FindPending(VoiceId id) const {
    auto it = pending_.find(id);
    return it == pending_.end() ? nullptr : &it->second;
}

bool Audio::OpenDevice() {
    if (deviceOpen_) return true;
    std::string error;
    auto mixer = SdlMixerBackend::Open(world_->log(), error);
    if (!mixer) {
        // A later call tries the device again, but the silent fallback is logged only once.
        if (!reportedSilent_) world_->log().Info("audio: no device (", error, "); running silent");
        reportedSilent_ = true;
        return false;
    }
    SetBackend(std::move(mixer));
    // Must come after SetBackend, which clears the flag.
    deviceOpen_ = true;
    return true;
}

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
    if (!backend) return;
    // Voices don't move to the new backend: playing ones are stopped and waiting ones dropped.
    // Only the master volume is carried over.
    backend_->StopAll();
    pending_.clear();
    backend_ = std::move(backend);
    backend_->SetMasterVolume(master_);
    deviceOpen_ = false;
}

SilentAudioBackend* Audio::silent() const { return dynamic_cast<SilentAudioBackend*>(backend_.get()); }

void Audio::SetMasterVolume(float volume) {
    master_ = std::clamp(volume, 0.0f, 1.0f);
    backend_->SetMasterVolume(master_);
}

VoiceId Audio::Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop, float position) {
    if (!clip) return kNoVoice;
    const VoiceId id = nextVoice_++;
    volume = std::clamp(volume, 0.0f, 1.0f);
    position = std::max(position, 0.0f);
    // A backend that needs no samples gets the voice at once, so no worker is started for it.
    if (backend_->needsSamples() && !clip->ready()) {
        if (!worker_) worker_ = std::make_unique<ClipWorker>();
        // Prepare must come before the next line, which moves the clip away.
        worker_->Prepare(clip);
        pending_[id] = Pending{std::move(clip), volume, loop, position, false};
        return id;
    }
    backend_->Play(id, std::move(clip), volume, loop, position);
    return id;
}

void Audio::Stop(VoiceId id) {
    // A waiting voice is unknown to the backend, so removing its entry is enough.
    if (pending_.erase(id) == 0) backend_->Stop(id);
}

void Audio::Pause(VoiceId id) {
    if (Pending* p = FindPending(id))
        p->paused = true;
    else
        backend_->Pause(id);
}

void Audio::UnPause(VoiceId id) {
    if (Pending* p = FindPending(id))
        p->paused = false;
    else
        backend_->UnPause(id);
}

void Audio::SetVolume(VoiceId id, float volume) {
    volume = std::clamp(volume, 0.0f, 1.0f);
    if (Pending* p = FindPending(id))
        p->volume = volume;
    else
        backend_->SetVolume(id, volume);
}

void Audio::SetLoop(VoiceId id, bool loop) {
    if (Pending* p = FindPending(id))
        p->loop = loop;
    else
        backend_->SetLoop(id, loop);
}

void Audio::Seek(VoiceId id, float position) {
    position = std::max(position, 0.0f);
    // On a waiting 4 second clip, a seek to 9 is stored as 4.
    if (Pending* p = FindPending(id))
        p->position = std::min(position, p->clip->length());
    else
        backend_->Seek(id, position);
}

VoiceState Audio::State(VoiceId id) const {
    // A waiting voice counts as playing, so callers don't take it for finished.
    if (const Pending* p = FindPending(id)) return p->paused ? VoiceState::Paused : VoiceState::Playing;
    return backend_->State(id);
}

float Audio::Position(VoiceId id) const {
    // Stays at the requested start, since time does not run for a waiting voice.
    if (const Pending* p = FindPending(id)) return p->position;
    return backend_->Position(id);
}

// Only the worker's queue is waited for; the parked voices start at the next Update.
void Audio::WaitForClips() {
    if (worker_) worker_->WaitUntilIdle();
}

void Audio::StopAll() {
    pending_.clear();
    backend_->StopAll();
}

}  // namespace engine
