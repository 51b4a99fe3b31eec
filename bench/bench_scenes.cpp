// Every registered scene, headless at 1280x720 after it has settled, three ways:
//   frame     a whole step of the world, drawn (what a player's frame costs);
//   baseline  the same frame drawn again from its trace by a plain loop of SDL calls (the
//             ideal): every picture rasterized beforehand at the exact size it lands at
//             and copied, what is drawn as triangles (ropes, particles, turned pictures)
//             drawn as the same triangles;
//   logic     a whole step without drawing (what headless play and self-play cost).
// Prints one line per scene with the ratio of frame to baseline, against the targets
// (ratio at most 1.3, logic under 20 us). Options: --scene NAME (only that one),
// --frames N (frames timed per measure, 300 by default), --settle N (frames before, 300),
// --only frame|baseline|logic (time one measure, for callgrind).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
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
};

using Clock = std::chrono::steady_clock;

template <class Fn>
double MillisPerFrame(int frames, Fn&& fn) {
    const auto start = Clock::now();
    for (int i = 0; i < frames; ++i) fn();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count() / frames;
}

// A world as the program makes it for a headless --scene run, in a data folder of its own.
class SceneRun {
public:
    SceneRun(const std::string& scene, const std::filesystem::path& dataDir)
        : world_(std::make_unique<engine::World>()) {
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

// The ideal: the traced frame's pictures at their exact sizes, drawn by a plain loop.
class Baseline {
public:
    Baseline(engine::Renderer& renderer, engine::World& world) : replay_(Record(renderer, world)) {}
    void Draw() {
        replay_.Draw();
        SDL_RenderPresent(replay_.sdl());
    }
    std::size_t draws() const { return replay_.draws(); }

private:
    static engine::TraceReplay Record(engine::Renderer& renderer, engine::World& world) {
        std::vector<engine::TracedDraw> draws;
        renderer.SetTrace(&draws);
        renderer.Render(world);
        renderer.SetTrace(nullptr);
        const engine::Camera* cam = world.mainCamera();
        return engine::TraceReplay(renderer.backend().sdl(), world.log(), renderer.sprites().assetRoot(),
                                   renderer.backend().textureFormat(), std::move(draws),
                                   cam ? cam->backgroundColor : engine::Color::Black());
    }
    engine::TraceReplay replay_;
};

bool Measure(const std::string& scene, const Settings& s, const std::filesystem::path& dataDir) {
    SceneRun run(scene, dataDir);
    engine::World& w = run.world();
    for (int i = 0; i < s.settle; ++i) w.Step(kFrame);
    Baseline baseline(run.renderer(), w);

    auto frame = [&] { w.Step(kFrame); };
    auto logic = [&] {
        run.renderer().SetDrawEveryFrame(false);
        w.Step(kFrame);
        run.renderer().SetDrawEveryFrame(true);
    };
    if (!s.only.empty()) {
        double ms = 0;
        if (s.only == "frame") ms = MillisPerFrame(s.frames, frame);
        if (s.only == "baseline") ms = MillisPerFrame(s.frames, [&] { baseline.Draw(); });
        if (s.only == "logic") ms = MillisPerFrame(s.frames, logic);
        std::printf("%s %s %.3f ms\n", scene.c_str(), s.only.c_str(), ms);
        return true;
    }

    // Interleaved in short runs, so load from elsewhere on the machine falls on all three.
    constexpr int kRounds = 5;
    const int per = std::max(1, s.frames / kRounds);
    double f = 1e9, b = 1e9, l = 1e9;
    for (int r = 0; r < kRounds; ++r) {
        f = std::min(f, MillisPerFrame(per, frame));
        b = std::min(b, MillisPerFrame(per, [&] { baseline.Draw(); }));
        l = std::min(l, MillisPerFrame(per, logic));
    }
    const double ratio = f / b;
    const double logicUs = l * 1000.0;
    const bool ok = ratio <= kRatioTarget && logicUs < kLogicTargetUs;
    std::printf("%-20s %-20s %9.3f %9.3f %6.2f %9.1f %6zu %8d  %s\n", scene.c_str(), w.currentScene().c_str(), f, b,
                ratio, logicUs, baseline.draws(), run.renderer().sprites().rasterizations(), ok ? "ok" : "OVER TARGET");
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    Settings s;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i], value = argv[i + 1];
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
