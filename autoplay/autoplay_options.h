#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace autoplay {

// What `rescue-crew autoplay ...` was asked to do.
struct AutoplayOptions {
    // The vehicles to play, in order.
    std::vector<int> vehicles;
    bool all = false;
    std::optional<std::string> dataDir;
    std::optional<std::string> shotsDir;
    // Hear the run through the real mixer (SDL's disk driver) into this WAV file and report the mix.
    std::optional<std::string> recordAudio;
    std::uint64_t seed = 1;
    bool mistakes = false;
    glm::ivec2 size{1280, 720};
    bool window = false;
    // Compare each vehicle's end with the table of how far the game goes today (CI).
    bool expected = false;
    // Draw every frame even headless (for measuring what drawing costs).
    bool drawEveryFrame = false;
    // Game seconds each headless frame steps: a slow device's long frames (1/60 s unless asked).
    static constexpr double kDefaultFrameStep = 1.0 / 60.0;
    double frameStep = kDefaultFrameStep;
    // Game seconds without progress before the bot gives up.
    double stuckSeconds = 60.0;
    bool help = false;
    // Not on the command line: a test of one stage's player may start the run in that
    // stage's scene (after setting up the run's statics as the selection would).
    std::optional<std::string> firstScene;
};

struct AutoplayParse {
    AutoplayOptions options;
    std::string error;  // empty when the arguments were fine
};

// The arguments after "autoplay".
AutoplayParse ParseAutoplayArgs(const std::vector<std::string>& args);
std::string AutoplayUsage();

}  // namespace autoplay
