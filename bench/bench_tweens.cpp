/*
 * Times the tween manager alone by calling its Update directly instead of stepping a whole world.
 * One benchmark keeps a fixed crowd of endless tweens running and measures the steady cost per
 * frame. The other starts a fresh batch inside each iteration, so creation and completion are both
 * measured.
 */
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/tween_manager.h"
#include "engine/tweens.h"
#include "engine/world.h"

namespace {

// One frame of tweens for a crowd of objects, each with an endless local move.
void BM_UpdateLocalMoves(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::World world;
    for (int i = 0; i < count; ++i) {
        auto& o = world.CreateObject("mover");
        float f = static_cast<float>(i);
        // Durations run from 1.0 to 1.6 s, so the tweens do not all turn round on the same frame.
        // Object 9 moves to (9, 4.5) in 1.2 s.
        engine::DOLocalMove(o.transform(), {f, f * 0.5f, 0.0f}, 1.0f + static_cast<float>(i % 7) * 0.1f)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    auto& tweens = world.tweens();
    for (auto _ : state) {
        tweens.Update(1.0f / 60.0f);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["active"] = static_cast<double>(tweens.activeCount());
}
BENCHMARK(BM_UpdateLocalMoves)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Building and finishing short tweens, the churn of a busy scene.
void BM_CreateAndFinish(benchmark::State& state) {
    engine::World world;
    std::vector<engine::Transform*> targets;
    for (int i = 0; i < 1000; ++i) targets.push_back(&world.CreateObject("t").transform());
    auto& tweens = world.tweens();
    for (auto _ : state) {
        // Objects are reused between iterations; only the tweens and their empty callbacks are
        // new.
        for (auto* t : targets) engine::DOLocalMoveX(*t, 1.0f, 0.0f).OnComplete([] {});
        tweens.Update(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(targets.size()));
}
BENCHMARK(BM_CreateAndFinish)->Unit(benchmark::kMicrosecond);

}  // namespace
