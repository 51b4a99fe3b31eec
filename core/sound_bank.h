#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio_clip.h"

// Every sound of the game: the audio manager's clip slots, the music loops and the clips
// the scenes bring along. Each clip is named after its key, mono, at kSampleRate (the rate
// the device is opened at, so nothing is resampled), and is synthesized the first time it
// is played or read (the whole bank would cost tens of milliseconds at start-up); it
// always gives the same samples; the spoken clips are recorded words read from files.
// Clips are levelled by loudness, by group.
class SoundBank {
public:
    static constexpr int kSampleRate = 48000;

    // What a clip is to the ear; each group has its own loudness (LUFS, as played on two
    // channels at volume 1, before the caller's own volume).
    enum class Group { Music, Effect, Voice, Background };
    static constexpr double kMusicLufs = -16.0;
    static constexpr double kEffectLufs = -16.0;
    // Praise stands out of the effects; engines, water and fire sit under them.
    static constexpr double kVoiceLufs = kEffectLufs + 4.0;
    static constexpr double kBackgroundLufs = kEffectLufs - 8.0;
    static double TargetLufs(Group group);
    static Group GroupOf(const std::string& name);
    // Its part in the mix: music, a bed, a cue (praise and rewards) or plain.
    static engine::MixRole RoleOf(const std::string& name);

    // The audio manager's clip slots, in the order the manager declares them.
    static std::vector<std::string> SlotNames();
    // Clips made to repeat: their end runs on into their start without a click.
    static bool IsLoop(const std::string& name);

    // The spoken clips are the recordings in `voiceFolder` (see VoiceRecordings); the
    // default is the game's own.
    SoundBank();
    explicit SoundBank(const std::filesystem::path& voiceFolder);

    // Null for a name the bank does not hold.
    std::shared_ptr<const engine::AudioClip> Get(const std::string& name) const;
    // Every key the bank answers, slots first. "MissionMusic" is the `Music3` clip itself.
    const std::vector<std::string>& Names() const { return names_; }
    // Why spoken clips play their synthesised stand-ins instead of their recordings.
    const std::vector<std::string>& problems() const { return problems_; }

private:
    void Add(const std::string& name, std::shared_ptr<const engine::AudioClip> clip);

    std::vector<std::string> names_;
    std::unordered_map<std::string, std::shared_ptr<const engine::AudioClip>> clips_;
    std::vector<std::string> problems_;
};
