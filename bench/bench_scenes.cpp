// Every registered scene, headless at 1280x720 after it has settled, three ways:
//   frame     a whole step of the world, drawn (what a player's frame costs);
//   baseline  the same frames drawn again from their trace by a plain loop of SDL calls
//             (the ideal): every picture rasterized beforehand at the exact size it lands
//             at and copied, what is drawn as triangles (ropes, particles, turned pictures)
//             drawn as the same triangles;
//   logic     a whole step without drawing (what headless play and self-play cost).
// The frames are those after the settling ones, in a run of their own; the ideal records
// the same frames in a second run with the same seed and replays them in order. Frame i of
// the game and frame i of the ideal are timed one right after the other, so both see the
// same load, and each is the best of three passes (a burst of load on the machine spoils
// one pass of a frame, not the comparison); the figures are the sums of those bests.
// Prints one line per scene with the ratio of frame to baseline, against the targets
// (ratio at most 1.3, logic under 20 us). Options: --scene NAME (only that one),
// --frames N (frames timed per measure, 300 by default), --settle N (frames before, 300),
// --only frame|baseline|logic (time one measure, for callgrind), --list (print what each
// scene's ideal draws).
#include <algorithm>
#include <ctime>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <SDL2/SDL.h>

#include "core/persistable_so.h"
#include "core/singleton.h"
#include "engine/camera.h"
#include "engine/device.h"
#include "engine/headless_backend.h"
#include "engine/render_context.h"
#include "engine/renderer.h"
#include "engine/sprite_cache.h"
#include "engine/trace_replay.h"
#include "engine/world.h"
#include "scenes/scene_catalog.h"

namespace {

constexpr glm::ivec2 kOutput{1280, 720};
constexpr float kFrame = 1.0f / 60.0f;
constexpr double kRatioTarget = 1.3;
constexpr double kLogicTargetUs = 20.0;

struct Settings {
    std::string scene;
    std::string only;
    int frames = 300;
    int settle = 300;
    bool list = false;
};

// Time this thread spent on a CPU, in ms: on a machine shared with other builds, the time it
// waits for a core is not part of what a frame costs.
double CpuMillis() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

template <class Fn>
double MillisPerFrame(int frames, Fn&& fn) {
    const double start = CpuMillis();
    for (int i = 0; i < frames; ++i) fn();
    return (CpuMillis() - start) / frames;
}

// A world as the program makes it for a headless --scene run, in a data folder of its own.
class SceneRun {
public:
    SceneRun(const std::string& scene, const std::filesystem::path& dataDir)
        : world_(std::make_unique<engine::World>()) {
        std::filesystem::create_directories(dataDir);
        engine::World& w = *world_;
        w.log().SetEcho(false);
        w.random().Seed(7);
        w.device().dataDirectory().SetOverride(dataDir);
        PersistableSO::SetDataDirectory(dataDir);
        Singleton::SetSceneLoader([&w](const std::string& name) { w.LoadScene(name); });
        Singleton::SetLogSink([&w](const std::string& line) { w.log().Write(line); });
        scenes::RegisterAll(w.scenes());
        w.SetScreenSize(kOutput);
        w.SetRenderer(std::make_unique<engine::Renderer>(w, std::make_unique<engine::HeadlessBackend>(kOutput)));
        w.LoadSceneNow(scene);
    }
    ~SceneRun() {
        Singleton::SetSceneLoader(nullptr);
        Singleton::SetLogSink(nullptr);
    }
    engine::World& world() { return *world_; }
    engine::Renderer& renderer() { return *world_->renderer(); }

private:
    std::unique_ptr<engine::World> world_;
};

// Steps the settling frames, drawing only the last few: what the game draws does not change
// what happens in it, and the timed frames then start from textures already made.
void Settle(SceneRun& run, const Settings& s) {
    constexpr int kDrawnBefore = 2;
    run.renderer().SetDrawEveryFrame(false);
    for (int i = 0; i < s.settle; ++i) {
        if (i == s.settle - kDrawnBefore) run.renderer().SetDrawEveryFrame(true);
        run.world().Step(kFrame);
    }
    run.renderer().SetDrawEveryFrame(true);
}

// Prints one line per record of a frame: what the ideal draws, for finding where time goes.
void List(const engine::TraceReplay& replay, std::size_t frame) {
    for (const engine::TracedDraw& d : replay.records(frame)) {
        const char* kind = !d.vertices.empty() ? "triangles" : (!d.sprite.empty() || d.texture) ? "copy" : "fill";
        std::printf("  %-9s %-40s at %.0f,%.0f size %.0fx%.0f part %.2f,%.2f-%.2f,%.2f picture %dx%d alpha %d%s\n",
                    kind, d.sprite.empty() ? (d.texture ? "(text)" : "") : d.sprite.c_str(), d.rect.x, d.rect.y,
                    d.rect.z, d.rect.w, d.source.x, d.source.y, d.source.z, d.source.w, d.picture.x, d.picture.y,
                    d.color.a, d.clip ? " clipped" : "");
    }
}

// The ideal: the very frames the game drew (a second run of the scene with the same seed,
// recorded), each drawn again from its trace.
class Baseline {
public:
    Baseline(const std::string& scene, const Settings& s, const std::filesystem::path& dataDir)
        : run_(scene, dataDir), replay_(Record(run_, s)) {}
    void Draw() {
        replay_.Draw(next_);
        next_ = (next_ + 1) % replay_.frames();
        SDL_RenderPresent(replay_.sdl());
    }
    // The next Draw replays the first recorded frame again.
    void Rewind() { next_ = 0; }
    double drawsPerFrame() const {
        return static_cast<double>(replay_.draws()) / static_cast<double>(std::max<std::size_t>(1, replay_.frames()));
    }
    const engine::TraceReplay& replay() const { return replay_; }

private:
    static engine::TraceReplay Record(SceneRun& run, const Settings& s) {
        engine::World& w = run.world();
        Settle(run, s);
        std::vector<engine::TraceReplay::Frame> frames;
        for (int i = 0; i < s.frames; ++i) {
            engine::TraceReplay::Frame& f = frames.emplace_back();
            run.renderer().SetTrace(&f.draws);
            w.Step(kFrame);
            if (const engine::Camera* cam = w.mainCamera()) f.background = cam->backgroundColor;
        }
        run.renderer().SetTrace(nullptr);
        return engine::TraceReplay(run.renderer().backend().sdl(), w.log(), run.renderer().sprites().assetRoot(),
                                   run.renderer().backend().textureFormat(), std::move(frames));
    }
    SceneRun run_;
    engine::TraceReplay replay_;
    std::size_t next_ = 0;
};

// The ideal's best time per frame (--only baseline, for callgrind: no game beside it).
double TimeBaseline(const std::string& scene, const Settings& s, const std::filesystem::path& dataDir) {
    Baseline baseline(scene, s, dataDir);
    if (s.list) List(baseline.replay(), 0);
    return MillisPerFrame(s.frames, [&] { baseline.Draw(); });
}

// Adds this step's CPU time to best[i] if it is the best so far.
template <class Fn>
void KeepBest(std::vector<double>& best, std::size_t i, Fn&& fn) {
    const double start = CpuMillis();
    fn();
    best[i] = std::min(best[i], CpuMillis() - start);
}

double Sum(const std::vector<double>& v) {
    double t = 0;
    for (double x : v) t += x;
    return t;
}

bool Measure(const std::string& scene, const Settings& s, const std::filesystem::path& dataDir) {
    if (s.only == "baseline") {
        std::printf("%s baseline %.3f ms\n", scene.c_str(), TimeBaseline(scene, s, dataDir / "ideal"));
        return true;
    }
    std::optional<Baseline> baseline;
    if (s.only.empty() || s.list) baseline.emplace(scene, s, dataDir / "ideal");
    if (baseline && s.list) List(baseline->replay(), 0);

    // The game's frames cannot be drawn twice in one run: each pass is a fresh run of the
    // scene, played to the same frames the ideal replays.
    const auto frames = static_cast<std::size_t>(s.frames);
    std::vector<double> game(frames, 1e9), ideal(frames, 1e9);
    double l = 1e9;
    std::string showing;
    int rasters = 0;
    for (int pass = 0; pass < (s.only.empty() ? 3 : 1); ++pass) {
        SceneRun run(scene, dataDir / ("game" + std::to_string(pass)));
        engine::World& w = run.world();
        Settle(run, s);
        auto frame = [&] { w.Step(kFrame); };
        auto logic = [&] {
            run.renderer().SetDrawEveryFrame(false);
            w.Step(kFrame);
            run.renderer().SetDrawEveryFrame(true);
        };
        if (s.only == "logic") {
            std::printf("%s logic %.3f ms\n", scene.c_str(), MillisPerFrame(s.frames, logic));
            return true;
        }
        if (s.only == "frame") {
            std::printf("%s frame %.3f ms\n", scene.c_str(), MillisPerFrame(s.frames, frame));
            return true;
        }
        baseline->Rewind();
        for (std::size_t i = 0; i < frames; ++i) {
            KeepBest(game, i, frame);
            KeepBest(ideal, i, [&] { baseline->Draw(); });
        }
        l = std::min(l, MillisPerFrame(s.frames, logic));
        showing = w.currentScene();
        rasters = run.renderer().sprites().rasterizations();
    }
    const double f = Sum(game) / static_cast<double>(frames);
    const double b = Sum(ideal) / static_cast<double>(frames);
    const double ratio = f / b;
    const double logicUs = l * 1000.0;
    const bool ok = ratio <= kRatioTarget && logicUs < kLogicTargetUs;
    std::printf("%-20s %-20s %9.3f %9.3f %6.2f %9.1f %6.0f %8d  %s\n", scene.c_str(), showing.c_str(), f, b, ratio,
                logicUs, baseline->drawsPerFrame(), rasters, ok ? "ok" : "OVER TARGET");
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    Settings s;
    for (int i = 1; i < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--list") {
            s.list = true;
            --i;
            continue;
        }
        if (i + 1 >= argc) break;
        const std::string value = argv[i + 1];
        if (flag == "--scene")
            s.scene = value;
        else if (flag == "--only")
            s.only = value;
        else if (flag == "--frames")
            s.frames = std::max(1, std::atoi(value.c_str()));
        else if (flag == "--settle")
            s.settle = std::max(0, std::atoi(value.c_str()));
    }
    char pattern[] = "/tmp/rescue-crew-bench-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (!made) {
        std::perror("bench_scenes: no temporary folder");
        return 2;
    }
    const std::filesystem::path root(made);

    std::vector<std::string> names;
    {
        engine::SceneRegistry registry;
        scenes::RegisterAll(registry);
        names = registry.Names();
    }
    if (!s.scene.empty()) names = {s.scene};
    if (s.only.empty())
        std::printf("%-20s %-20s %9s %9s %6s %9s %6s %8s\n", "scene", "showing", "frame ms", "ideal ms", "ratio",
                    "logic us", "draws", "rasters");
    int over = 0;
    for (const std::string& name : names) {
        const std::filesystem::path dir = root / name;
        std::filesystem::create_directories(dir);
        over += Measure(name, s, dir) ? 0 : 1;
    }
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
    if (s.only.empty())
        std::printf("targets: frame within %.1fx of the ideal, logic under %.0f us: %d scene(s) over\n", kRatioTarget,
                    kLogicTargetUs, over);
    return 0;
}
