#pragma once

#include <vector>

#include "engine/audio_backend.h"
#include "engine/audio_clip.h"

namespace engine {

// How loud the mix lets each voice be, on top of its own volume. While a cue (praise, a
// reward) sounds, music and beds dip by kDuckDb. Of the loops, kMaxLoops sound at once:
// music first, then the newest, since that is what the child just set going; the older
// ones fall silent (they keep running and come back when a place frees), never cut.
class VoiceMix {
public:
    static constexpr int kMaxLoops = 4;
    static constexpr float kDuckDb = -7.0f;
    static constexpr float kDuckGain = 0.4467f;  // kDuckDb as a gain
    // Down quickly so the word is clear from its start, back up slowly so it is not a pump.
    static constexpr float kAttackSeconds = 0.06f;
    static constexpr float kReleaseSeconds = 0.45f;
    // A loop that loses or gets back its place.
    static constexpr float kCapFadeSeconds = 0.3f;

    void Add(VoiceId id, MixRole role, bool loop);
    void Remove(VoiceId id);
    void SetLoop(VoiceId id, bool loop);
    void SetPaused(VoiceId id, bool paused);

    bool ducking() const;
    float DuckGain(VoiceId id) const;
    // 1 for a loop with a place (and for every one-shot), 0 for one over the cap.
    float PlaceGain(VoiceId id) const;
    float Gain(VoiceId id) const { return DuckGain(id) * PlaceGain(id); }

private:
    struct Entry {
        VoiceId id;
        MixRole role;
        bool loop;
        bool paused;
    };
    const Entry* Find(VoiceId id) const;
    Entry* Find(VoiceId id);

    std::vector<Entry> voices_;  // in start order
};

}  // namespace engine
