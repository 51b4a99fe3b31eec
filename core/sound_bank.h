#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio_clip.h"

// Every sound of the game: the audio manager's clip slots, the music loops and the clips
// the scenes bring along. Each clip is named after its key, mono, at kSampleRate, and is
// synthesized the first time it is played or read (the whole bank would cost tens of
// milliseconds at start-up); it always gives the same samples.
class SoundBank {
public:
    static constexpr int kSampleRate = 22050;

    // The audio manager's clip slots, in the order the manager declares them.
    static std::vector<std::string> SlotNames();
    // Clips made to repeat: their end runs on into their start without a click.
    static bool IsLoop(const std::string& name);

    SoundBank();

    // Null for a name the bank does not hold.
    std::shared_ptr<const engine::AudioClip> Get(const std::string& name) const;
    // Every key the bank answers, slots first. "MissionMusic" is the `Music3` clip itself.
    const std::vector<std::string>& Names() const { return names_; }

private:
    void Add(const std::string& name, std::shared_ptr<const engine::AudioClip> clip);

    std::vector<std::string> names_;
    std::unordered_map<std::string, std::shared_ptr<const engine::AudioClip>> clips_;
};
