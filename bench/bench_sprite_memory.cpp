// Peak memory of the sprite cache while a sweep asks for five hundred sizes of one large
// sprite, against its byte budget: eviction makes room before each new texture, so the
// peak should stay near the budget (plus the one picture being made).
#include <sys/resource.h>

#include <cstdio>

#include <SDL2/SDL.h>

#include "engine/headless_backend.h"
#include "engine/log.h"
#include "engine/sprite_cache.h"

namespace {

constexpr std::size_t kBudget = std::size_t{32} << 20;

double PeakMegabytes() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

}  // namespace

int main() {
    engine::HeadlessBackend target{{1280, 720}};
    engine::Log log;
    log.SetEcho(false);
    engine::SpriteCache cache(target.sdl(), log);
    cache.SetBudgetBytes(kBudget);
    cache.GetExact("engine/star.svg", 8, 8);  // the rasterizer's own start-up, outside the sweep
    const double before = PeakMegabytes();
    for (int side = 200; side < 1200; side += 2) cache.GetExact("engine/star.svg", side, side);
    const double grown = PeakMegabytes() - before;
    const double budget = static_cast<double>(kBudget) / (1 << 20);
    std::printf(
        "sprite sweep: 500 sizes of 200..1198 px, budget %.0f MB, peak grew %.1f MB (%.2fx the budget), "
        "%d textures, %.1f MB held at the end\n",
        budget, grown, grown / budget, cache.textureCount(), static_cast<double>(cache.bytesUsed()) / (1 << 20));
    return 0;
}
