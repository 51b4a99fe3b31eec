// One headless frame of a sandbox-like scene scaled to 500 sprites and 200 tweens:
// the whole update path without drawing.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/sprite_renderer.h"
#include "engine/tween.h"
#include "engine/tweens.h"
#include "engine/world.h"

namespace {

constexpr int kSprites = 500;
constexpr int kTweens = 200;

void BuildScaledSandbox(engine::World& w) {
    auto& cam = w.CreateObject("Main Camera");
    cam.transform().SetLocalPosition({0, 0, engine::Camera::kDefaultZ});
    cam.AddComponent<engine::Camera>();
    for (int i = 0; i < kSprites; ++i) {
        auto& go = w.CreateObject("Sprite" + std::to_string(i));
        // A grid of 25 columns by 20 rows, the integer division giving the row. Sprite 0 sits at
        // (-7.5, -4.5) and sprite 499 at (6.9, 4.05).
        go.transform().SetLocalPosition(
            {static_cast<float>(i % 25) * 0.6f - 7.5f, static_cast<float>(i / 25) * 0.45f - 4.5f, 0});
        auto& r = go.AddComponent<engine::SpriteRenderer>();
        r.sprite = i % 2 ? "engine/star.svg" : "engine/ball.svg";
        r.width = 0.4f;
        // Orders 0 to 6 repeat along the grid, so neighbours in a row differ in sorting order.
        r.sortingOrder = i % 7;
    }
}

void BM_HeadlessSandboxFrame(benchmark::State& state) {
    engine::World w;
    w.log().SetEcho(false);
    w.scenes().Register("Scaled", BuildScaledSandbox);
    w.LoadSceneNow("Scaled");
    int made = 0;
    for (const auto& o : w.objects()) {
        if (made == kTweens) break;
        // The camera object has no sprite and must not use up one of the tweens.
        if (!o->GetComponent<engine::SpriteRenderer>()) continue;
        // The target is relative to each sprite's own height, and the endless back-and-forth keeps
        // the tweens running however many iterations the benchmark chooses.
        engine::DOLocalMoveY(o->transform(), o->transform().localPosition().y + 0.3f, 1.0f)
            .SetLoops(-1, engine::LoopType::Yoyo);
        ++made;
    }
    for (auto _ : state) w.Step(1.0f / 60.0f);
    // Reports the number really started, which would show a scene with too few sprites.
    state.counters["tweens"] = made;
}
BENCHMARK(BM_HeadlessSandboxFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
