/*
 * Plays the chosen vehicles one after another with a bot in a single game world, and judges how
 * each run ends. Run calls SetUp once, then PlayVehicle for each vehicle, which repeats Frame
 * until the run completes or something stops it. Frame resumes the bot, steps the world and
 * compares the world's counters with the last ones seen; a new load goes to SceneEntered, which
 * swaps in that scene's player and starts its plan. After each run come the report, the way back
 * to the menu where needed, and a memory footprint.
 */
#include "autoplay/autoplay_runner.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <ostream>
#include <sstream>
#include <system_error>

#include <unistd.h>

#include "autoplay/bot.h"
#include "autoplay/expected_ends.h"
#include "autoplay/finger_input.h"
#include "autoplay/fixed_text.h"
#include "autoplay/memory_probe.h"
#include "autoplay/mix_recorder.h"
#include "autoplay/player_catalog.h"
#include "autoplay/shot_recorder.h"
#include "autoplay/window_pacer.h"
#include "core/level_status.h"
#include "core/nrbf.h"
#include "core/persistable_so.h"
#include "core/singleton.h"
#include "engine/device.h"
#include "engine/headless_backend.h"
#include "engine/renderer.h"
#include "engine/sprite_cache.h"
#include "engine/routine_scheduler.h"
#include "engine/tween_manager.h"
#include "engine/world.h"
#include "scenes/scene_catalog.h"

namespace autoplay {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kLogLinesShown = 12;
// Going home after a stop: the Home button, the load, the menu's own start.
constexpr double kHomeSeconds = 30.0;

double WallSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

std::filesystem::path MakeTempDataDir() {
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    // mkdtemp writes the final name over the six X characters, so it needs a string it can change.
    // An empty path tells SetUp that no folder was made.
    std::string pattern = (base / "rescue-crew-autoplay-XXXXXX").string();
    if (const char* dir = mkdtemp(pattern.data())) return dir;
    return {};
}

}  // namespace

AutoplayRunner::AutoplayRunner(AutoplayOptions options, std::ostream& out, std::ostream& err)
    : options_(std::move(options)), out_(out), err_(err), world_(std::make_unique<engine::World>()) {
    scenes::RegisterAll(world_->scenes());
    RegisterPlayers(players_);
}

// Takes things down in order of dependence: the bot's wait, the plan, the player the plan came
// from, the mix, and then the world. bot_ is still null when SetUp gave up early.
AutoplayRunner::~AutoplayRunner() {
    if (bot_) bot_->DropWait();
    task_.Reset();
    player_.reset();
    mix_.reset();  // closes the device, which belongs to the world
    // Game statics must not outlive the world they point into.
    Singleton::SetSceneLoader(nullptr);
    Singleton::SetLogSink(nullptr);
    world_.reset();
    // Only a folder made by SetUp is deleted, and only after the world is gone. One given with
    // --data-dir stays.
    if (ownDataDir_) {
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }
}

// Prepares the world, the bot and the optional recorders, then enters the first scene. Returns 0,
// or 2 when the run cannot start. The data directory is set before the first scene loads, so that
// the game does not open the usual store.
int AutoplayRunner::SetUp() {
    engine::World& w = *world_;
    w.random().Seed(options_.seed);
    w.SetScreenSize(options_.size);
    w.log().SetEcho(false);
    if (options_.dataDir) {
        dataDir_ = *options_.dataDir;
        // The run is judged by what the game stores there, so it must be usable.
        std::error_code ec;
        std::filesystem::create_directories(dataDir_, ec);
        // create_directories reports no error for a folder that already exists, so being a
        // directory and being writable are checked separately.
        if (ec || !std::filesystem::is_directory(dataDir_) || access(dataDir_.c_str(), W_OK) != 0) {
            err_ << "autoplay: cannot keep progress in " << dataDir_ << (ec ? ": " + ec.message() : "") << '\n';
            return 2;
        }
    } else {
        // A run of its own: the player's real progress is never touched.
        dataDir_ = MakeTempDataDir();
        // Stays false when no folder was made, so the destructor does not call remove_all on an
        // empty path.
        ownDataDir_ = !dataDir_.empty();
        if (dataDir_.empty()) {
            err_ << "autoplay: cannot make a temporary data folder; pass --data-dir\n";
            return 2;
        }
    }
    w.device().dataDirectory().SetOverride(dataDir_);
    PersistableSO::SetDataDirectory(dataDir_);
    engine::World* wp = world_.get();
    // Both callbacks hold a bare pointer to the world, which is why the destructor clears them
    // before it resets world_.
    Singleton::SetSceneLoader([wp](const std::string& scene) { wp->LoadScene(scene); });
    Singleton::SetLogSink([wp](const std::string& line) { wp->log().Write(line); });

    auto fingers = std::make_unique<FingerInput>();
    // The world's input takes ownership of the source; this plain pointer stays for the bot and
    // for lifting fingers on a scene change.
    fingers_ = fingers.get();
    w.input().SetSource(std::move(fingers));
    bot_ = std::make_unique<Bot>(w, *fingers_, options_.seed, options_.mistakes);

    // A window wins over the headless renderer. A headless run without pictures or
    // --draw-every-frame gets no renderer here, so other code has to allow for w.renderer() being
    // null.
    if (options_.window) {
        std::string error;
        window_ = WindowPacer::Open(w, options_.size, &error);
        if (!window_) {
            err_ << "autoplay: cannot open a window (" << error << ").\n"
                 << "No display? Leave out --window to play headless.\n";
            return 2;
        }
    } else if (options_.shotsDir || options_.drawEveryFrame) {
        w.SetRenderer(std::make_unique<engine::Renderer>(w, std::make_unique<engine::HeadlessBackend>(options_.size)));
        w.renderer()->SetDrawEveryFrame(options_.drawEveryFrame);
    }
    if (options_.shotsDir) {
        shots_ = std::make_unique<ShotRecorder>(*options_.shotsDir, w, err_);
        if (!shots_->Open()) return 2;
    }
    if (options_.recordAudio) {
        std::string error;
        mix_ = MixRecorder::Open(w, *options_.recordAudio, error);
        if (!mix_) {
            err_ << "autoplay: cannot record the mix (" << error << ")\n";
            return 2;
        }
    }
    const std::string first = options_.firstScene.value_or(kFirstScene);
    if (!w.scenes().Has(first)) {
        err_ << "autoplay: the game has no scene \"" << first << "\" to start in\n";
        return 2;
    }
    w.LoadSceneNow(first);
    // Sets the starting point for Frame, so a refusal counted before this does not end the first
    // run.
    seenRefusals_ = w.refusedSceneCount();
    SceneEntered();
    return 0;
}

double AutoplayRunner::SinceRunStart() const { return world_->time().time - runStart_; }

// Called after each load that Frame notices, and once from SetUp. Brings the bookkeeping up to
// date and gives the bot a fresh player for the scene.
void AutoplayRunner::SceneEntered() {
    engine::World& w = *world_;
    // Without this Frame would take the same load for a new one on its next call.
    seenLoads_ = w.sceneLoadCount();
    sceneChanged_ = true;
    const std::string& scene = w.currentScene();
    out_ << "scene " << scene << " at " << Fixed(SinceRunStart()) << " s game time\n";
    if (shots_) shots_->SceneEntered(scene);
    if (mix_) mix_->SceneEntered(scene);
    // A finger still down when the picture changes is lifted, as a child's would be.
    fingers_->ReleaseAll();
    // The old plan came from player_->Play, so the wait and the task are dropped before player_ is
    // replaced.
    bot_->DropWait();
    task_.Reset();
    player_ = players_.Make(scene);
    bot_->NewScene();
    stageReported_ = false;
    // No plan is started here; PlayVehicle sees unknownToBot_ after the frame and ends the run as
    // NoPlayer.
    if (!player_) {
        unknownToBot_ = scene;
        return;
    }
    task_ = player_->Play(*bot_);
    task_.Start();
}

// Advances everything by one frame. The bot goes first, so what its fingers do is in place when
// the world steps, and scene changes are looked for only after the step.
void AutoplayRunner::Frame() {
    engine::World& w = *world_;
    sceneChanged_ = false;
    bot_->ResumeDue();
    // An exception in the bot's plan is kept in the task. It is rethrown here only to get its
    // text, and the task is then reset so the fault is not picked up again.
    if (task_.done() && task_.error()) {
        try {
            std::rethrow_exception(task_.error());
        } catch (const std::exception& e) {
            botFault_ = e.what();
        } catch (...) {
            botFault_ = "an unknown error";
        }
        task_.Reset();
    }
    // stageDone can stay true for many frames; the flag limits the line to one per scene entered.
    if (bot_->stageDone() && !stageReported_) {
        stageReported_ = true;
        out_ << "stage " << w.currentScene() << " completed at " << Fixed(SinceRunStart()) << " s game time\n";
    }

    // A window follows the pacer's time. Headless frames have a fixed length whatever the
    // machine's speed: at 1/60, sixty frames make one game second.
    const double frame = window_ ? window_->NextFrameSeconds() : options_.frameStep;
    // Asked for before Step so that this step's frame gets drawn; FrameDrawn is told about it
    // afterwards.
    if (shots_ && shots_->WantsNextFrame(frame) && w.renderer()) w.renderer()->RequestFrame();
    w.Step(static_cast<float>(frame));
    if (mix_) mix_->Heard(frame);  // a mixer that stops writing is reported at the end

    if (w.refusedSceneCount() != seenRefusals_) {
        seenRefusals_ = w.refusedSceneCount();
        refused_ = w.lastRefusedScene();
    }
    if (w.sceneLoadCount() != seenLoads_) {
        if (shots_) shots_->SceneLeft();
        SceneEntered();
    } else if (shots_) {
        shots_->FrameDrawn();
    }
}

// Gives a default time when there is no store or the file cannot be looked up. RunRecorded
// compares it with the time taken at the start, so a file that first appears during the run counts
// as a change.
std::filesystem::file_time_type AutoplayRunner::ProgressWritten() const {
    std::error_code ec;
    if (!PersistableSO::Instance) return {};
    auto t = std::filesystem::last_write_time(PersistableSO::Instance->FilePath(0), ec);
    return ec ? std::filesystem::file_time_type{} : t;
}

// The finished run counts only once the game has stored it: both flags in the file on
// disk, written during this run.
bool AutoplayRunner::RunRecorded(int vehicle) const {
    // An unchanged time means the file is from before this run. In a kept --data-dir its flags may
    // already be true from an earlier one.
    if (!PersistableSO::Instance || ProgressWritten() == progressAtStart_) return false;
    std::ifstream in(PersistableSO::Instance->FilePath(0), std::ios::binary);
    if (!in) return false;
    std::stringstream bytes;
    bytes << in.rdbuf();
    // A separate record is filled from the bytes on disk, so flags set only in the game's memory
    // do not count. A file that cannot be decoded counts as not recorded.
    LevelStatus stored;
    try {
        stored.OverwriteFromJson(nrbf::DecodeString(bytes.str()));
    } catch (const std::exception&) {
        return false;
    }
    // A negative number would turn into a huge index here and fail the size checks below.
    const auto i = static_cast<std::size_t>(vehicle);
    return i < stored.LevelsStatus.size() && i < stored.Status.size() && stored.LevelsStatus[i] && stored.Status[i];
}

// Plays one vehicle from wherever the world now stands until one of the ends below is met. The
// tests run in order and the first match wins, so a closed window is reported before anything
// else, and a recorded finish before a refused scene.
VehicleResult AutoplayRunner::PlayVehicle(int vehicle) {
    engine::World& w = *world_;
    VehicleResult r;
    r.vehicle = vehicle;
    bot_->SetVehicle(vehicle);
    bot_->mistakes().NewRun();
    bot_->Progressed();
    runStart_ = w.time().time;
    progressAtStart_ = ProgressWritten();
    // Left over from the vehicle before, any of these three would end the new run on its first
    // frame.
    refused_.reset();
    unknownToBot_.reset();
    botFault_.clear();
    const auto wall = Clock::now();

    for (;;) {
        Frame();
        r.scene = w.currentScene();
        r.step = bot_->step();
        if (window_ && !window_->AfterFrame()) {
            r.end = VehicleResult::End::Closed;
            r.reason = "the window was closed";
            break;
        }
        // The file is read only on the frame in which the menu has just loaded. Reaching the menu
        // without both flags stored does not end the run; the loop goes on until another end is
        // met.
        if (sceneChanged_ && w.currentScene() == kMenuScene && RunRecorded(vehicle)) {
            r.end = VehicleResult::End::Completed;
            break;
        }
        if (refused_) {
            r.end = VehicleResult::End::MissingScene;
            r.reason = "the game asked for the scene \"" + *refused_ + "\", which it does not have";
            // Replaces the scene the bot stands in with the one the game asked for, since that is
            // what Expected compares with the table.
            r.scene = *refused_;
            break;
        }
        if (unknownToBot_) {
            r.end = VehicleResult::End::NoPlayer;
            r.reason = "the bot does not know how to play \"" + *unknownToBot_ + "\" (no player registered for it)";
            break;
        }
        if (!botFault_.empty()) {
            r.end = VehicleResult::End::BotFault;
            r.reason = "the bot's plan failed: " + botFault_;
            break;
        }
        if (bot_->StuckFor(options_.stuckSeconds)) {
            r.end = VehicleResult::End::Stuck;
            r.reason = "no progress for " + Fixed(options_.stuckSeconds, 0) + " s of game time";
            break;
        }
    }
    r.gameSeconds = SinceRunStart();
    r.wallSeconds = WallSince(wall);
    return r;
}

namespace {

// In a stage that is built before its player, the bot still knows the Home button.
class WayHomeOnly : public StagePlayer {
public:
    // An empty plan, because ReturnHome needs only GoHome, which comes from StagePlayer.
    BotTask Play(Bot&) override { co_return; }
};

}  // namespace

// Replaces the stage's plan with the player's way home and runs frames until the menu loads.
// Returns false when the window is closed or the time runs out.
bool AutoplayRunner::ReturnHome() {
    engine::World& w = *world_;
    if (w.currentScene() == kMenuScene) return true;
    // Null after a NoPlayer stop. After a MissingScene stop the player of the current scene is
    // still there and knows its own way home.
    if (!player_) player_ = std::make_unique<WayHomeOnly>();
    bot_->DropWait();
    task_ = player_->GoHome(*bot_);
    task_.Start();
    // Counted in game time, so the limit does not depend on the machine: at 1/60 s a frame, 30 s
    // is about 1800 frames.
    const double until = w.time().time + kHomeSeconds;
    while (w.time().time < until) {
        Frame();
        if (window_ && !window_->AfterFrame()) return false;
        if (sceneChanged_ && w.currentScene() == kMenuScene) return true;
    }
    return false;
}

bool AutoplayRunner::Expected(const VehicleResult& r) const {
    // An empty entry means the vehicle should play through to the end. Otherwise it names the
    // scene where the run should stop, and stopping anywhere else is not as expected.
    const std::string_view stop = ExpectedEnds::StopsAt(r.vehicle);
    if (stop.empty()) return r.end == VehicleResult::End::Completed;
    // A stage that is built before its player is as far as the bot can go, too.
    return (r.end == VehicleResult::End::MissingScene || r.end == VehicleResult::End::NoPlayer) && r.scene == stop;
}

// Draws the world as it is now and returns the path of the picture, or an empty string when saving
// failed.
std::string AutoplayRunner::WriteMoment(const VehicleResult& r) {
    // Beside the other pictures, or in the temporary folder under the process's number.
    const std::string stem = "autoplay-vehicle" + std::to_string(r.vehicle) + "-" + world_->currentScene() + ".png";
    // The process number keeps runs that share the temporary folder from overwriting each other's
    // pictures.
    const std::string name = options_.shotsDir ? stem : "rescue-crew-" + std::to_string(::getpid()) + "-" + stem;
    const std::filesystem::path dir =
        options_.shotsDir ? std::filesystem::path(*options_.shotsDir) : std::filesystem::temp_directory_path();
    const std::string path = (dir / name).string();
    engine::World& w = *world_;
    bool ok = false;
    if (engine::Renderer* r0 = w.renderer()) {
        r0->Render(w);
        ok = r0->SaveScreenshot(path);
    } else {
        // A run without a renderer gets one just for this picture; it is not handed to the world.
        engine::Renderer once(w, std::make_unique<engine::HeadlessBackend>(w.screenSize()));
        once.Render(w);
        ok = once.SaveScreenshot(path);
    }
    return ok ? path : std::string();
}

void AutoplayRunner::Explain(const VehicleResult& r) {
    err_ << "autoplay: vehicle " << r.vehicle << " did not finish in \"" << world_->currentScene() << "\" while "
         << (r.step.empty() ? "starting" : r.step) << ": " << r.reason << '\n';
    const auto& lines = world_->log().lines();
    // With 40 lines this starts at 28 and shows the last 12. With fewer than 12 it starts at 0,
    // since the subtraction would wrap around.
    const std::size_t from = lines.size() > kLogLinesShown ? lines.size() - kLogLinesShown : 0;
    err_ << "last log lines:\n";
    for (std::size_t i = from; i < lines.size(); ++i) err_ << "  " << lines[i] << '\n';
    const std::string shot = WriteMoment(r);
    if (!shot.empty())
        err_ << "screenshot of the moment: " << shot << '\n';
    else
        err_ << "(no screenshot could be written)\n";
}

// Prints one result line for the vehicle, and for a result that is not fine also the log lines and
// a screenshot through Explain. With --expected, fine means matching the table; otherwise it means
// completed.
void AutoplayRunner::Report(const VehicleResult& r) {
    const std::string times = Fixed(r.gameSeconds) + " s game time, " + Fixed(r.wallSeconds, 2) + " s wall";
    out_ << "vehicle " << r.vehicle << ": ";
    if (r.end == VehicleResult::End::Completed)
        out_ << "completed in " << times;
    else if (r.end == VehicleResult::End::MissingScene)
        out_ << "stopped at \"" << r.scene << "\", which the game does not have yet, after " << times;
    else
        out_ << "did not finish (" << r.reason << ") after " << times;
    if (options_.expected && Expected(r)) {
        out_ << ", as expected";
    } else if (options_.expected) {
        const std::string_view stop = ExpectedEnds::StopsAt(r.vehicle);
        out_ << ", NOT as expected: it should ";
        if (stop.empty())
            out_ << "complete";
        else
            out_ << "stop at \"" << stop << '"';
    }
    out_ << '\n';
    const bool fine = options_.expected ? Expected(r) : r.end == VehicleResult::End::Completed;
    if (fine) return;
    if (options_.expected && r.end == VehicleResult::End::Completed)
        err_ << "autoplay: vehicle " << r.vehicle
             << " now plays through; update its row in autoplay/expected_ends.cpp\n";
    else if (options_.expected && r.end == VehicleResult::End::MissingScene &&
             !ExpectedEnds::StopsAt(r.vehicle).empty())
        err_ << "autoplay: vehicle " << r.vehicle << " stops at \"" << r.scene << "\" instead of \""
             << ExpectedEnds::StopsAt(r.vehicle) << "\"; if a stage landed, update autoplay/expected_ends.cpp\n";
    Explain(r);
}

bool AutoplayRunner::CheckFootprints() {
    // One footprint has nothing to be compared with, so it passes.
    if (footprints_.size() < 2) return true;
    const Footprint& first = footprints_.front();
    const Footprint& last = footprints_.back();
    out_ << "memory at the end of run 1: " << Fixed(first.residentMB) << " MB, of run " << footprints_.size() << ": "
         << Fixed(last.residentMB) << " MB"
         << (last.spriteCacheMB > 0
                 ? " (sprite cache " + Fixed(first.spriteCacheMB) + " / " + Fixed(last.spriteCacheMB) + " MB)"
                 : std::string())
         << "; objects " << first.objects << " / " << last.objects << ", tweens " << first.tweens << " / "
         << last.tweens << ", routines " << first.routines << " / " << last.routines << '\n';
    bool ok = true;
    // Both footprints were taken in the menu after its first frame, so the counts must match
    // exactly; no tolerance is given as it is for memory.
    if (last.objects != first.objects || last.tweens != first.tweens || last.routines != first.routines) {
        err_ << "autoplay: the menu after the last run does not hold what it held after the first: something stayed "
                "behind from a finished scene\n";
        ok = false;
    }
    if (MemoryProbe::Sanitized()) {
        // The sprite cache is taken out at both ends because it may grow. From 200 MB with 20 of
        // cache to 260 MB with 70, the growth counted is 190 - 180 = 10 MB.
        out_ << "(resident memory is not compared under the sanitizers, which hold freed memory back)\n";
    } else if (const double grown = (last.residentMB - last.spriteCacheMB) - (first.residentMB - first.spriteCacheMB);
               grown > kLeakToleranceMB) {
        err_ << "autoplay: the process grew by " << Fixed(grown)
             << " MB from the first run's end to the last one's, not counting the sprite cache (allowed "
             << Fixed(kLeakToleranceMB) << ")\n";
        ok = false;
    }
    return ok;
}

void AutoplayRunner::Summarize(double gameSeconds, double wallSeconds) {
    out_ << results_.size() << " vehicles: " << Fixed(gameSeconds) << " s game time, " << Fixed(wallSeconds, 2)
         << " s wall (" << Fixed(wallSeconds > 0 ? gameSeconds / wallSeconds : 0.0, 0)
         << " game s per wall s); peak resident memory " << Fixed(MemoryProbe::PeakResidentMB()) << " MB\n";
}

// Returns SetUp's code if that fails, otherwise 0 when all went as wanted and 1 when not. Under
// --expected a run that stops where the table says is fine too.
int AutoplayRunner::Run() {
    if (int rc = SetUp(); rc != 0) return rc;
    const auto wall = Clock::now();
    const double gameStart = world_->time().time;
    bool allFine = true;
    for (std::size_t i = 0; i < options_.vehicles.size(); ++i) {
        VehicleResult r = PlayVehicle(options_.vehicles[i]);
        const bool last = i + 1 == options_.vehicles.size();
        const bool stopped = r.end == VehicleResult::End::MissingScene || r.end == VehicleResult::End::NoPlayer;
        // Closed, BotFault and Stuck end the whole series; a completed run or a stage that does
        // not exist yet lets the next vehicle have its turn.
        const bool canGoOn = r.end == VehicleResult::End::Completed || stopped;
        Report(r);
        allFine = allFine && (options_.expected ? Expected(r) : r.end == VehicleResult::End::Completed);
        results_.push_back(r);
        // A completed run is already in the menu, because PlayVehicle accepts completion only
        // there.
        bool home = r.end == VehicleResult::End::Completed;
        // Each run ends in the menu, so the next starts where a child would, and what the
        // runs leave behind can be compared at the same place.
        if (stopped && (options_.all || !last)) {
            home = ReturnHome();
            if (!home)
                err_ << "autoplay: the bot could not get back to the menu from \"" << world_->currentScene() << "\"\n";
        }
        if (home) {
            Frame();  // the menu's first frame has run
            engine::Renderer* drawer = world_->renderer();
            footprints_.push_back(
                {MemoryProbe::ResidentMB(),
                 drawer ? static_cast<double>(drawer->sprites().bytesUsed()) / (1024.0 * 1024.0) : 0.0,
                 world_->objects().size(), world_->tweens().activeCount(), world_->routines().runningCount()});
            // The next run starts its own story; older lines only cost memory.
            world_->log().Clear();
        }
        // Failing to get home matters only while vehicles remain, since each run must start from
        // the menu.
        if (!canGoOn || (!home && !last)) {
            if (!last) err_ << "autoplay: the other vehicles are not played\n";
            allFine = false;
            break;
        }
    }
    if (options_.all) {
        Summarize(world_->time().time - gameStart, WallSince(wall));
        // The comparison is made only when no vehicle was left out, and a leak fails the series
        // even if each run was fine.
        if (results_.size() == options_.vehicles.size() && !CheckFootprints()) allFine = false;
    }
    if (mix_) mix_->Finish(out_);
    if (shots_) {
        // No load follows the last scene, so Frame will not report its end; it is done here before
        // the pictures are counted.
        shots_->SceneLeft();
        out_ << shots_->written() << " pictures in " << *options_.shotsDir << '\n';
    }
    return allFine ? 0 : 1;
}

}  // namespace autoplay
