// Resident memory of a scene whose output is resized sixteen times, headless, drawing a
// few frames at each size the way a window does when the player drags its edge. Every size
// rasterizes the scene's pictures afresh (they are made at the size they are drawn), so
// memory should level off at the cache budget instead of growing with each resize.
// Options: --scene NAME (default "MainMenu").
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/persistable_so.h"
#include "core/singleton.h"
#include "engine/device.h"
#include "engine/headless_backend.h"
#include "engine/renderer.h"
#include "engine/sprite_cache.h"
#include "engine/world.h"
#include "scenes/scene_catalog.h"

namespace {

constexpr int kResizes = 16;
constexpr int kFramesPerSize = 10;
constexpr float kFrame = 1.0f / 60.0f;

// Sizes a dragged window passes through: wide, tall and square, never the same twice running.
glm::ivec2 SizeAt(int i) {
    constexpr glm::ivec2 kSizes[] = {{1280, 720}, {1600, 900}, {1024, 768}, {1920, 1080},
                                     {900, 900},  {2560, 1080}, {800, 600},  {1366, 768}};
    return kSizes[i % 8] + glm::ivec2(i / 8 * 16);
}

double ResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string key;
    double kb = 0;
    while (status >> key)
        if (key == "VmRSS:") {
            status >> kb;
            break;
        }
    return kb / 1024.0;
}

double PeakMegabytes() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

}  // namespace

int main(int argc, char** argv) {
    std::string scene = "MainMenu";
    for (int i = 1; i + 1 < argc; i += 2)
        if (std::string(argv[i]) == "--scene") scene = argv[i + 1];
    char pattern[] = "/tmp/rescue-crew-bench-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (!made) {
        std::perror("bench_resize_memory: no temporary folder");
        return 2;
    }
    const std::filesystem::path dataDir(made);

    int status = 0;
    {
        engine::World w;
        w.log().SetEcho(false);
        w.random().Seed(7);
        w.device().dataDirectory().SetOverride(dataDir);
        PersistableSO::SetDataDirectory(dataDir);
        Singleton::SetSceneLoader([&w](const std::string& name) { w.LoadScene(name); });
        Singleton::SetLogSink([&w](const std::string& line) { w.log().Write(line); });
        scenes::RegisterAll(w.scenes());
        if (!w.scenes().Has(scene)) {
            std::fprintf(stderr, "bench_resize_memory: no scene named \"%s\"\n", scene.c_str());
            status = 2;
        } else {
            w.SetScreenSize(SizeAt(0));
            w.SetRenderer(std::make_unique<engine::Renderer>(w, std::make_unique<engine::HeadlessBackend>(SizeAt(0))));
            w.LoadSceneNow(scene);
            for (int f = 0; f < kFramesPerSize; ++f) w.Step(kFrame);
            const double start = ResidentMegabytes();
            std::printf("%-8s %-11s %12s %10s %10s\n", "resize", "size", "resident MB", "cache MB", "peak MB");
            std::printf("%-8d %5dx%-5d %12.1f %10.1f %10.1f\n", 0, SizeAt(0).x, SizeAt(0).y, start,
                        static_cast<double>(w.renderer()->sprites().bytesUsed()) / (1 << 20), PeakMegabytes());
            double last = start;
            for (int i = 1; i <= kResizes; ++i) {
                const glm::ivec2 size = SizeAt(i);
                w.SetScreenSize(size);
                w.renderer()->OnOutputResized(size);
                for (int f = 0; f < kFramesPerSize; ++f) w.Step(kFrame);
                last = ResidentMegabytes();
                std::printf("%-8d %5dx%-5d %12.1f %10.1f %10.1f\n", i, size.x, size.y, last,
                            static_cast<double>(w.renderer()->sprites().bytesUsed()) / (1 << 20), PeakMegabytes());
            }
            std::printf("%s: resident %.1f MB before the resizes, %.1f MB after %d, peak %.1f MB\n", scene.c_str(),
                        start, last, kResizes, PeakMegabytes());
        }
        Singleton::SetSceneLoader(nullptr);
        Singleton::SetLogSink(nullptr);
    }
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
    return status;
}
