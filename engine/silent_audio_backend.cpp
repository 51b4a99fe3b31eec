/*
 * Simulates playback on a map of voices and writes what happens to a bounded list of calls. Play
 * puts a voice in the map, Stop or reaching the end takes it out, and Update moves the voices that
 * are not paused. Record copies a voice's state into the list, so it runs after a change but
 * before an erase. An id without a voice is ignored by the controls and reads as stopped, with
 * position and volume 0.
 */
#include "engine/silent_audio_backend.h"

#include <algorithm>

namespace engine {

namespace {
// A monkey run plays thousands of sounds; keep the record bounded like the log.
constexpr std::size_t kKeepCalls = 100000;
}  // namespace

SilentAudioBackend::Voice* SilentAudioBackend::Find(VoiceId id) {
    auto it = voices_.find(id);
    return it == voices_.end() ? nullptr : &it->second;
}

const SilentAudioBackend::Voice* SilentAudioBackend::Find(VoiceId id) const {
    auto it = voices_.find(id);
    return it == voices_.end() ? nullptr : &it->second;
}

void SilentAudioBackend::Push(AudioCall call) {
    // At 100000 calls the oldest 50000 go in one erase, so the cost of shifting the rest comes
    // only once per 50000 calls.
    if (calls_.size() >= kKeepCalls) calls_.erase(calls_.begin(), calls_.begin() + kKeepCalls / 2);
    calls_.push_back(std::move(call));
}

void SilentAudioBackend::Record(AudioCall::Kind kind, VoiceId id, const Voice& voice) {
    Push({kind, id, voice.clip->name(), voice.volume, voice.loop, voice.position});
}

void SilentAudioBackend::Play(VoiceId id, std::shared_ptr<const AudioClip> clip, float volume, bool loop,
                              float position) {
    // A null clip changes nothing, not even a voice already under this id. It also means a stored
    // clip is never null, which the other methods rely on when they read its name and length.
    if (!clip) return;
    // Has to come before the move below, which empties clip. A start at 12 s in a 10 s clip
    // becomes 10.
    position = std::clamp(position, 0.0f, clip->length());
    // A voice already under this id is replaced without a Stop in the record.
    Voice& v = voices_[id] = Voice{std::move(clip), volume, loop, position, false};
    Record(AudioCall::Kind::Play, id, v);
}

void SilentAudioBackend::Stop(VoiceId id) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    Record(AudioCall::Kind::Stop, id, it->second);
    voices_.erase(it);
}

void SilentAudioBackend::Pause(VoiceId id) {
    Voice* v = Find(id);
    // Pausing twice records one Pause; UnPause mirrors this.
    if (!v || v->paused) return;
    v->paused = true;
    Record(AudioCall::Kind::Pause, id, *v);
}

void SilentAudioBackend::UnPause(VoiceId id) {
    Voice* v = Find(id);
    if (!v || !v->paused) return;
    v->paused = false;
    Record(AudioCall::Kind::UnPause, id, *v);
}

void SilentAudioBackend::SetVolume(VoiceId id, float volume) {
    if (Voice* v = Find(id)) {
        v->volume = volume;
        Record(AudioCall::Kind::Volume, id, *v);
    }
}

void SilentAudioBackend::SetLoop(VoiceId id, bool loop) {
    if (Voice* v = Find(id)) {
        v->loop = loop;
        Record(AudioCall::Kind::Loop, id, *v);
    }
}

void SilentAudioBackend::Seek(VoiceId id, float position) {
    if (Voice* v = Find(id)) {
        v->position = std::clamp(position, 0.0f, v->clip->length());
        Record(AudioCall::Kind::Seek, id, *v);
    }
}

// Goes through Stop so that each voice leaves its own call, lowest id first. Stop erases the
// voice, so begin() is taken afresh each round.
void SilentAudioBackend::StopAll() {
    while (!voices_.empty()) Stop(voices_.begin()->first);
}

VoiceState SilentAudioBackend::State(VoiceId id) const {
    const Voice* v = Find(id);
    if (!v) return VoiceState::Stopped;
    return v->paused ? VoiceState::Paused : VoiceState::Playing;
}

float SilentAudioBackend::Position(VoiceId id) const {
    const Voice* v = Find(id);
    return v ? v->position : 0.0f;
}

void SilentAudioBackend::SetMasterVolume(float volume) {
    master_ = volume;
    // The voices keep their own volumes; the master volume is not multiplied into them.
    Push({AudioCall::Kind::MasterVolume, kNoVoice, std::string(), volume, false, 0.0f});
}

void SilentAudioBackend::Update(float deltaSeconds) {
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        // A paused voice is kept without being advanced. Otherwise AdvancePlayhead moves the
        // position, and a false result ends the voice.
        if (v.paused || AdvancePlayhead(v.position, deltaSeconds, v.clip->length(), v.loop)) {
            ++it;
            continue;
        }
        Record(AudioCall::Kind::End, it->first, v);
        it = voices_.erase(it);
    }
}

int SilentAudioBackend::Count(AudioCall::Kind kind, std::string_view clip) const {
    // Sees only the calls still kept: those trimmed by Push or dropped by ClearCalls no longer
    // count.
    return static_cast<int>(std::count_if(calls_.begin(), calls_.end(),
                                          [&](const AudioCall& c) { return c.kind == kind && c.clip == clip; }));
}

const AudioCall* SilentAudioBackend::Last(AudioCall::Kind kind, std::string_view clip) const {
    // Searching from the back makes the first match the latest. The pointer leads into calls_, so
    // it must not be held across another recorded call or ClearCalls.
    for (auto it = calls_.rbegin(); it != calls_.rend(); ++it)
        if (it->kind == kind && it->clip == clip) return &*it;
    return nullptr;
}

std::vector<VoiceId> SilentAudioBackend::VoicesOf(std::string_view clip) const {
    std::vector<VoiceId> out;
    // The map is walked by key, so the ids come out in ascending order.
    for (const auto& [id, v] : voices_)
        if (v.clip->name() == clip) out.push_back(id);
    return out;
}

float SilentAudioBackend::VolumeOf(VoiceId id) const {
    const Voice* v = Find(id);
    return v ? v->volume : 0.0f;
}

}  // namespace engine
