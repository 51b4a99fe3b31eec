#include <cstdlib>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/headless_backend.h"
#include "engine/log.h"
#include "engine/sprite_cache.h"

// What a second start pays for the title backdrop: its part on screen read back from the
// sprite cache folder (kept there by a first start) into a new texture, checked on the way.
// The sizes are what shows of it at 1280x720, 1024x768, 2520x1080 and 720x720 (with the
// two pixels kept past each cut edge), cut from the whole picture as the menu draws it.
namespace {

struct Screen {
    const char* name;
    int w, h;
    int wholeW, wholeH;  // the backdrop drawn at this screen's scale
    int partX, partY, partW, partH;
};
constexpr Screen kScreens[] = {
    {"1280x720", 1280, 720, 1680, 1280, 198, 278, 1284, 724},
    {"1024x768", 1024, 768, 1344, 1024, 158, 126, 1028, 772},
    {"2520x1080", 2520, 1080, 2520, 1920, 0, 418, 2520, 1084},
    {"720x720", 720, 720, 945, 720, 110, 0, 725, 720},
};

std::filesystem::path Folder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "rc-bench-kept-XXXXXX").string();
    return mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::path();
}

void BM_ReadKeptBackdrop(benchmark::State& state) {
    const Screen& s = kScreens[state.range(0)];
    state.SetLabel(s.name);
    const std::filesystem::path folder = Folder();
    engine::HeadlessBackend target{{s.w, s.h}};
    engine::Log log;
    log.SetEcho(false);
    const glm::ivec4 part(s.partX, s.partY, s.partW, s.partH);
    auto read = [&] {
        engine::SpriteCache cache(target.sdl(), log);
        cache.SetTextureFormat(target.textureFormat());
        cache.SetDiskCache(folder);
        benchmark::DoNotOptimize(cache.GetExactPart("menu/title_background.svg", s.wholeW, s.wholeH, part));
        return cache.diskHits();
    };
    read();  // the first start: rasterized and kept
    for (auto _ : state)
        if (read() != 1) state.SkipWithError("the kept picture was not read back");
    state.SetBytesProcessed(state.iterations() * std::int64_t{s.partW} * s.partH * 4);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_ReadKeptBackdrop)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace
