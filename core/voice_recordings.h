#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

// The clips that are words ("Nice", "Let's go!", a child's "Help!"): recorded once by
// scripts/make-voices into <data>/sounds/voices/<clip>.wav and read when the sound bank is
// made. A file that is missing or damaged gives nothing and a line in problems(); the
// bank then plays its synthesised stand-in, so the game goes on.
class VoiceRecordings {
public:
    static constexpr const char* kFolder = "sounds/voices";
    // A longer file is not one word: a damaged or mistaken recording.
    static constexpr float kLongestSeconds = 3.0f;
    // Room for that at 48 kHz in stereo.
    static constexpr std::size_t kMaxBytes = std::size_t{1} << 20;

    // The bank's names of the clips that are words.
    static const std::vector<std::string>& Names();
    // Words that effects mix in (the cheer of a finished task), named by what they say.
    static const std::vector<std::string>& MixedWords();
    static bool IsVoice(const std::string& name);
    // The voices folder of the running program's data; empty when it has no data folder.
    static std::filesystem::path GameFolder();

    explicit VoiceRecordings(std::filesystem::path folder);

    // The word as mono samples in [-1, 1] at `sampleRate`; empty when it cannot be read.
    std::vector<float> Load(const std::string& name, int sampleRate);
    // One line for each voice that could not be read, or one for a missing folder.
    const std::vector<std::string>& problems() const { return problems_; }

private:
    std::filesystem::path folder_;
    bool folderMissing_ = false;
    std::vector<std::string> problems_;
};
