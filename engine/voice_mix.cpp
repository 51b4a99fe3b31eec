/*
 * Keeps the list of voices in start order and works out gains from it on demand. Add, Remove and
 * the setters only edit the list; no gain is stored, so an answer reflects the list as it is at
 * the call. An unknown id gets gain 1, and setting something on it does nothing.
 */
#include "engine/voice_mix.h"

#include <algorithm>

namespace engine {

// Adding a known id again moves it to the newest place and clears its pause.
void VoiceMix::Add(VoiceId id, MixRole role, bool loop) {
    Remove(id);
    voices_.push_back({id, role, loop, false});
}

void VoiceMix::Remove(VoiceId id) {
    std::erase_if(voices_, [id](const Entry& e) { return e.id == id; });
}

void VoiceMix::SetLoop(VoiceId id, bool loop) {
    if (Entry* e = Find(id)) e->loop = loop;
}

void VoiceMix::SetPaused(VoiceId id, bool paused) {
    if (Entry* e = Find(id)) e->paused = paused;
}

// A paused cue does not duck.
bool VoiceMix::ducking() const {
    return std::any_of(voices_.begin(), voices_.end(),
                       [](const Entry& e) { return e.role == MixRole::Cue && !e.paused; });
}

float VoiceMix::DuckGain(VoiceId id) const {
    const Entry* e = Find(id);
    if (!e || (e->role != MixRole::Music && e->role != MixRole::Bed)) return 1.0f;
    return ducking() ? kDuckGain : 1.0f;
}

// Counts the loops ranking ahead. With music A, then beds B, C, D, E started in that order, B has
// E, D, C and A ahead: 4, so it is silent. C has 3 and sounds.
float VoiceMix::PlaceGain(VoiceId id) const {
    const Entry* self = Find(id);
    if (!self || !self->loop || self->paused) return 1.0f;
    // Loops that rank before this one: music before anything else, then newer before older.
    int ahead = 0;
    const bool selfMusic = self->role == MixRole::Music;
    bool newer = false;
    for (auto it = voices_.rbegin(); it != voices_.rend(); ++it) {
        if (it->id == id) {
            newer = true;  // from here on the voices are older
            continue;
        }
        if (!it->loop || it->paused) continue;
        const bool music = it->role == MixRole::Music;
        if (music == selfMusic ? !newer : music) ++ahead;
    }
    return ahead < kMaxLoops ? 1.0f : 0.0f;
}

const VoiceMix::Entry* VoiceMix::Find(VoiceId id) const {
    auto it = std::find_if(voices_.begin(), voices_.end(), [id](const Entry& e) { return e.id == id; });
    return it == voices_.end() ? nullptr : &*it;
}

VoiceMix::Entry* VoiceMix::Find(VoiceId id) {
    return const_cast<Entry*>(static_cast<const VoiceMix*>(this)->Find(id));
}

}  // namespace engine
