/*
 * Times a physics step over a row of overlapping trigger and box pairs, first at rest and then
 * with all objects moving, and a point query among the same colliders. Each benchmark builds its
 * own scene outside the timed loop. The two step benchmarks check the pair count at the end, so
 * lost overlaps show up as an error and not as a good time.
 */
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/box_collider_2d.h"
#include "engine/game_object.h"
#include "engine/physics.h"
#include "engine/world.h"

namespace {

// Gives each object a receiver for the stay callback.
class StayCounter : public engine::Component {
public:
    long long stays = 0;
    void OnTriggerStay2D(engine::Collider&) override { ++stays; }
};

// 200 trigger / box pairs in a row, each pair overlapping, no pair touching another.
struct Scene {
    engine::World world;
    std::vector<engine::GameObject*> objects;

    Scene() {
        world.log().SetEcho(false);
        for (int i = 0; i < 200; ++i) {
            for (int k = 0; k < 2; ++k) {
                auto& o = world.CreateObject("o");
                // Partners stand 0.4 apart and pairs 3 apart: pair 100 is at x = 300 and 300.4,
                // pair 101 starts at 303.
                o.transform().SetLocalPosition({static_cast<float>(i) * 3.0f + static_cast<float>(k) * 0.4f, 0, 0});
                o.transform().SetLocalEulerAngles({0, 0, static_cast<float>(k) * 20.0f});
                o.AddComponent<StayCounter>();
                o.AddComponent<engine::BoxCollider2D>().isTrigger = k == 0;
                objects.push_back(&o);
            }
        }
        // Done here so that the first contacts stay out of the timed steps.
        world.physics().Step(engine::Time::kFixedDeltaTime);  // the enters
    }
};

void BM_PhysicsStepStill(benchmark::State& state) {
    Scene s;
    for (auto _ : state) s.world.physics().Step(engine::Time::kFixedDeltaTime);
    if (s.world.physics().pairCount() != 200) state.SkipWithError("pairs lost");
}
BENCHMARK(BM_PhysicsStepStill)->Unit(benchmark::kMicrosecond);

// Every object moves every step, so every shape is rebuilt and every proxy moved.
void BM_PhysicsStepAllMoving(benchmark::State& state) {
    Scene s;
    float dy = 0.001f;
    for (auto _ : state) {
        for (auto* o : s.objects) {
            glm::vec3 p = o->transform().localPosition();
            p.y += dy;
            o->transform().SetLocalPosition(p);
        }
        // Flipping the sign makes the objects swing between y = 0 and about 0.001 instead of
        // drifting, however many iterations run. Partners move alike, so their overlap is kept.
        dy = -dy;
        s.world.physics().Step(engine::Time::kFixedDeltaTime);
    }
    if (s.world.physics().pairCount() != 200) state.SkipWithError("pairs lost");
}
BENCHMARK(BM_PhysicsStepAllMoving)->Unit(benchmark::kMicrosecond);

// What a touch costs: one point query among the 400 colliders.
void BM_OverlapPoint(benchmark::State& state) {
    Scene s;
    // x = 300.2 lies midway between the centres of pair 100.
    for (auto _ : state) benchmark::DoNotOptimize(s.world.physics().OverlapPoint({300.2f, 0.0f}));
}
BENCHMARK(BM_OverlapPoint)->Unit(benchmark::kMicrosecond);

}  // namespace
