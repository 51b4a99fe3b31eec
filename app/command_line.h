#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace app {

// What the program was asked to do, from its arguments.
struct Options {
    bool fullscreen = false;
    bool headless = false;
    bool mute = false;
    bool help = false;
    // Headless runs draw only the frames they capture unless told to draw each one.
    bool drawEveryFrame = false;
    // The frame figures are shown from the start (F3 toggles them in a window).
    bool stats = false;
    std::optional<std::string> scene;
    std::optional<long long> frames;
    std::optional<std::string> screenshot;
    std::optional<std::string> gallery;
    std::optional<std::string> dataDir;
    // Window size, and the size of the headless drawing target.
    std::optional<std::pair<int, int>> size;
    std::uint64_t seed = 0;
    bool seedGiven = false;
    // The self-play bot takes over after the menu and plays this vehicle (0-9).
    std::optional<int> bot;
    // While the bot plays, each frame runs this many steps of the game (a quicker test).
    static constexpr int kMaxSpeed = 16;
    int speed = 1;
    // Game seconds each headless frame steps: a slow device's long frames, replayed.
    double frameStep = 1.0 / 60.0;
    // "progress show|reset|set ..." and its arguments, when given.
    std::vector<std::string> progress;
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the arguments were fine
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string Usage();

}  // namespace app
