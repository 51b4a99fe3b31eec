#pragma once

#include <chrono>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "autoplay/autoplay_options.h"
#include "autoplay/bot_task.h"
#include "autoplay/footprint.h"
#include "autoplay/player_registry.h"
#include "autoplay/vehicle_result.h"
#include "core/scene_names.h"

namespace engine {
class World;
}

namespace autoplay {

class Bot;
class FingerInput;
class MixRecorder;
class ShotRecorder;
class WindowPacer;

// `rescue-crew autoplay`: starts the game from its first scene in its own world and lets
// the bot play the asked vehicles one after the other, printing each scene entered, each
// stage done and how every run ended. The bot only reads the scene and touches; the
// runner steps the frames, watches for progress, and keeps the pictures.
class AutoplayRunner {
public:
    static constexpr const char* kFirstScene = SceneNames::Startup;
    static constexpr const char* kMenuScene = SceneNames::MainMenu;
    // How much the process may grow from the first run's end to the last one's.
    static constexpr double kLeakToleranceMB = 4.0;

    AutoplayRunner(AutoplayOptions options, std::ostream& out, std::ostream& err);
    ~AutoplayRunner();
    AutoplayRunner(const AutoplayRunner&) = delete;
    AutoplayRunner& operator=(const AutoplayRunner&) = delete;

    // Every scene of the game and every player is registered on construction; tests may
    // change either before Run().
    engine::World& world() { return *world_; }
    PlayerRegistry& players() { return players_; }

    // The process exit status: 0 done, 1 not done (the reason printed), 2 could not start.
    int Run();
    const std::vector<VehicleResult>& results() const { return results_; }
    const std::vector<Footprint>& footprints() const { return footprints_; }

private:
    int SetUp();
    VehicleResult PlayVehicle(int vehicle);
    bool ReturnHome();
    void Frame();
    void SceneEntered();
    bool RunRecorded(int vehicle) const;
    std::filesystem::file_time_type ProgressWritten() const;
    void Report(const VehicleResult& r);
    void Explain(const VehicleResult& r);
    std::string WriteMoment(const VehicleResult& r);
    bool Expected(const VehicleResult& r) const;
    bool CheckFootprints();
    void Summarize(double gameSeconds, double wallSeconds);
    double SinceRunStart() const;

    AutoplayOptions options_;
    std::ostream& out_;
    std::ostream& err_;
    std::unique_ptr<engine::World> world_;
    FingerInput* fingers_ = nullptr;
    std::unique_ptr<Bot> bot_;
    PlayerRegistry players_;
    std::unique_ptr<StagePlayer> player_;
    BotTask task_;
    std::unique_ptr<ShotRecorder> shots_;
    std::unique_ptr<WindowPacer> window_;
    std::unique_ptr<MixRecorder> mix_;
    std::filesystem::path dataDir_;
    bool ownDataDir_ = false;

    int seenLoads_ = 0;
    int seenRefusals_ = 0;
    bool sceneChanged_ = false;
    std::optional<std::string> refused_;
    std::optional<std::string> unknownToBot_;
    std::string botFault_;
    bool stageReported_ = false;
    double runStart_ = 0.0;
    std::filesystem::file_time_type progressAtStart_{};

    std::vector<VehicleResult> results_;
    std::vector<Footprint> footprints_;
};

}  // namespace autoplay
