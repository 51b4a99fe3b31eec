#pragma once

#include <iosfwd>
#include <memory>

#include "app/command_line.h"
#include "core/scene_names.h"

namespace engine {
class World;
class SdlWindowBackend;
class SdlInputSource;
}  // namespace engine

namespace app {

class FrameStatsOverlay;
}  // namespace app

namespace autoplay {
class PageBot;
}  // namespace autoplay

namespace app {

// The desktop program: sets up a world from the options, runs the frame loop in a window
// or headless, and writes the screenshot at the end.
class GameApp {
public:
    static constexpr const char* kFirstScene = SceneNames::Startup;
    static constexpr long long kHeadlessDefaultFrames = 60;

    GameApp(Options options, std::ostream& out, std::ostream& err);
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    // The process exit code: 0 fine, 1 could not run, 2 bad arguments.
    int Run();
    engine::World& world() { return *world_; }
    // The frame figures (hidden unless --stats or F3); null before Run.
    FrameStatsOverlay* stats() { return stats_; }

private:
    int SetUp();
    int OpenWindow();
    void RunWindowed();
    void RunHeadless();
    bool FramesDone(long long frame) const;
    // One frame of any loop: the bot's hooks around each step, and while the bot plays
    // --speed steps of dt, only the last drawn. capture: the last step's picture is wanted.
    void StepFrame(float dt, bool capture = false);
    int Finish();

    Options options_;
    std::ostream& out_;
    std::ostream& err_;
    std::unique_ptr<engine::World> world_;
    engine::SdlWindowBackend* window_ = nullptr;
    engine::SdlInputSource* sdlInput_ = nullptr;
    FrameStatsOverlay* stats_ = nullptr;
    std::unique_ptr<autoplay::PageBot> bot_;
    int seenLoads_ = 0;
};

}  // namespace app
