#include "engine/audio.h"

#include <algorithm>
#include <string>

#include "engine/sdl_mixer_backend.h"
#include "engine/silent_audio_backend.h"
#include "engine/world.h"

namespace engine {

Audio::Audio(World& world) : world_(&world), backend_(std::make_unique<SilentAudioBackend>()) {}

Audio::~Audio() = default;

void Audio::Update(float deltaSeconds) { backend_->Update(deltaSeconds); }

bool Audio::OpenDevice() {
    if (deviceOpen_) return true;
    std::string error;
    auto mixer = SdlMixerBackend::Open(world_->log(), error);
    if (!mixer) {
        if (!reportedSilent_) world_->log().Info("audio: no device (", error, "); running silent");
        reportedSilent_ = true;
        return false;
    }
    SetBackend(std::move(mixer));
    deviceOpen_ = true;
    return true;
}

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
    if (!backend) return;
    backend_->StopAll();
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
    backend_->Play(id, std::move(clip), std::clamp(volume, 0.0f, 1.0f), loop, std::max(position, 0.0f));
    return id;
}

void Audio::Stop(VoiceId id) { backend_->Stop(id); }
void Audio::Pause(VoiceId id) { backend_->Pause(id); }
void Audio::UnPause(VoiceId id) { backend_->UnPause(id); }
void Audio::SetVolume(VoiceId id, float volume) { backend_->SetVolume(id, std::clamp(volume, 0.0f, 1.0f)); }
void Audio::SetLoop(VoiceId id, bool loop) { backend_->SetLoop(id, loop); }
void Audio::Seek(VoiceId id, float position) { backend_->Seek(id, std::max(position, 0.0f)); }
VoiceState Audio::State(VoiceId id) const { return backend_->State(id); }
float Audio::Position(VoiceId id) const { return backend_->Position(id); }
void Audio::StopAll() { backend_->StopAll(); }

}  // namespace engine
