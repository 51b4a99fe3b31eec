/*
 * Steps engine::ParticleSystem inside a real World, frame by frame, and checks particle counts,
 * the playing and emitting states, colours, seeding, simulation space and drawn pixels.
 * MakeEmitter supplies an emitter with a steady base setup, and a test then changes its public
 * fields before stepping the frames that should use them. Emission and motion happen inside
 * World::Step, while Stop, Play, Clear and SetActive are checked for what they change at once. The
 * last test draws into a pixel canvas through a RenderContext filled in by hand.
 */
#include "engine/particle_system.h"

#include <gtest/gtest.h>

#include "tests/support/pixel_canvas.h"

#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/render_context.h"
#include "engine/world.h"
#include "tests/support/frame_step.h"

namespace {

using engine::Color;
using engine::ParticleSystem;

using harness::kFrame;

void Frames(engine::World& world, int n) {
    for (int i = 0; i < n; ++i) world.Step(kFrame);
}

// An emitter that stays put: particles live long and do not move unless a test says so.
ParticleSystem& MakeEmitter(engine::World& world, float rate, float lifetime = 10.0f) {
    auto& go = world.CreateObject("Smoke");
    auto& ps = go.AddComponent<ParticleSystem>();
    ps.emissionRate = rate;
    // Both ends of the range are equal, so a particle's life is exact and the tests can work out
    // when it ends.
    ps.startLifetime = {lifetime, lifetime};
    // High enough that the cap stays out of the way; the cap test lowers it.
    ps.maxParticles = 1000;
    return ps;
}

TEST(ParticleSystemTest, EmitsAtTheRateAndBurstsAtEachPlay) {
    engine::World world;
    auto& ps = MakeEmitter(world, 10.0f);
    EXPECT_TRUE(ps.isPlaying());  // played on awake
    Frames(world, 60);
    // Ten per second for about one second. The tolerance allows for an emission that falls just
    // before or after the last frame.
    EXPECT_NEAR(ps.particleCount(), 10, 1);
    Frames(world, 60);
    EXPECT_NEAR(ps.particleCount(), 20, 1);

    engine::World w2;
    // With a rate of zero, whatever appears comes from the burst alone.
    auto& burst = MakeEmitter(w2, 0.0f, 0.5f);
    // The emitter is already playing here, so getting all 30 shows that the count is read when the
    // frame runs, not on awake.
    burst.burstCount = 30;
    burst.looping = false;
    burst.duration = 0.2f;
    Frames(w2, 1);
    EXPECT_EQ(burst.particleCount(), 30);
    // About 0.67 s, which outlasts both the 0.2 s duration and the 0.5 s lifetimes, so nothing is
    // left to keep it playing.
    Frames(w2, 40);
    EXPECT_FALSE(burst.isPlaying());
    burst.Play();  // a finished burst bursts again
    Frames(w2, 1);
    EXPECT_EQ(burst.particleCount(), 30);
}

TEST(ParticleSystemTest, StopHaltsEmissionAndLiveParticlesRunOut) {
    engine::World world;
    auto& ps = MakeEmitter(world, 50.0f, 0.5f);
    // About 0.5 s at 50 per second gives some 25 particles, around the moment the first ones
    // expire; 15 leaves a wide margin.
    Frames(world, 30);
    int live = ps.particleCount();
    ASSERT_GT(live, 15);

    ps.Stop();
    EXPECT_FALSE(ps.isEmitting());
    // Stopping ends emission only: the system counts as playing until its last particle is gone.
    EXPECT_TRUE(ps.isPlaying());
    Frames(world, 1);
    EXPECT_LE(ps.particleCount(), live);
    // With the frame above that makes 32, just over the 0.5 s that the youngest particle can live.
    Frames(world, 31);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());

    ps.Play();
    Frames(world, 30);
    EXPECT_GT(ps.particleCount(), 15);
    ps.Clear();
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST(ParticleSystemTest, OneShotStopsEmittingAfterItsDuration) {
    engine::World world;
    auto& ps = MakeEmitter(world, 20.0f);
    ps.looping = false;
    ps.duration = 0.5f;
    // Twice the duration. Particles live 10 s here, so the count equals all that was emitted: 20
    // per second for 0.5 s is 10.
    Frames(world, 60);
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_NEAR(ps.particleCount(), 10, 1);
}

TEST(ParticleSystemTest, StartColorIsKeptAsSetAndTintsOnlyNewParticles) {
    engine::World world;
    auto& ps = MakeEmitter(world, 60.0f);
    Frames(world, 10);
    // Full red is 1.0 in the drawing test, so these values lie far outside the usual range; exact
    // equality fails if they are clamped or rounded.
    const Color flame{255.0f, 254.0f, 100.0f, 0.993f};
    ps.startColor = flame;
    EXPECT_EQ(ps.startColor, flame);
    std::size_t before = ps.particles().size();
    Frames(world, 10);
    ASSERT_GT(ps.particles().size(), before);
    // Relies on particles() running from oldest to newest, and on none expiring in these 20
    // frames.
    EXPECT_EQ(ps.particles().front().color, Color::White());
    EXPECT_EQ(ps.particles().back().color, flame);
}

TEST(ParticleSystemTest, NeverHoldsMoreThanMaxParticles) {
    engine::World world;
    // The burst and the rate would each pass 25 on their own, so both paths have to respect the
    // cap.
    auto& ps = MakeEmitter(world, 1000.0f);
    ps.burstCount = 500;
    ps.maxParticles = 25;
    Frames(world, 60);
    EXPECT_EQ(ps.particleCount(), 25);
}

std::vector<glm::vec3> Positions(std::uint64_t seed) {
    engine::World world;
    // Seeded before any frame runs, so that every random draw of the emission starts from the same
    // state.
    world.random().Seed(seed);
    auto& ps = MakeEmitter(world, 30.0f);
    // Speed, direction and start point all need a spread; without it two seeds could give equal
    // positions.
    ps.startSpeed = {1.0f, 3.0f};
    ps.coneAngle = 60.0f;
    ps.shapeRadius = 0.5f;
    Frames(world, 30);
    std::vector<glm::vec3> out;
    for (const auto& p : ps.particles()) out.push_back(ps.WorldPosition(p));
    return out;
}

TEST(ParticleSystemTest, SameSeedRepeatsTheSameParticles) {
    auto a = Positions(7);
    // Two empty lists would compare equal and prove nothing.
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, Positions(7));
    EXPECT_NE(a, Positions(8));
}

TEST(ParticleSystemTest, LocalParticlesFollowTheEmitterWorldOnesStay) {
    engine::World world;
    auto& local = MakeEmitter(world, 0.0f);
    auto& stay = MakeEmitter(world, 0.0f);
    stay.simulationSpace = ParticleSystem::Space::World;
    for (auto* ps : {&local, &stay}) {
        ps->burstCount = 1;
        ps->startSpeed = {0.0f, 0.0f};
        ps->acceleration = {0.0f, -10.0f, 0.0f};
        ps->Stop();
        ps->Play();
    }
    // Both particles must be born at the origin before the emitters move; otherwise the
    // world-space one would start at x = 3 as well.
    Frames(world, 1);
    for (auto* ps : {&local, &stay}) ps->transform().SetPosition({3.0f, 0.0f, 0.0f});
    // The particles end up about 61 frames old, near 1.02 s, so the fall is close to 5.2; the
    // tolerance covers that and the error of stepping.
    Frames(world, 60);

    glm::vec3 l = local.WorldPosition(local.particles().at(0));
    glm::vec3 w = stay.WorldPosition(stay.particles().at(0));
    EXPECT_FLOAT_EQ(l.x, 3.0f);
    EXPECT_FLOAT_EQ(w.x, 0.0f);
    // Falling under the acceleration for about a second: y = -a t^2 / 2.
    EXPECT_NEAR(l.y, -5.0f, 0.3f);
    EXPECT_NEAR(w.y, -5.0f, 0.3f);
}

TEST(ParticleSystemTest, HidingClearsAndShowingReplaysOnAwake) {
    engine::World world;
    auto& ps = MakeEmitter(world, 30.0f);
    Frames(world, 30);
    ps.gameObject().SetActive(false);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());
    // Playing on awake happens at each activation, not just the first.
    ps.gameObject().SetActive(true);
    EXPECT_TRUE(ps.isEmitting());

    ps.playOnAwake = false;
    ps.gameObject().SetActive(false);
    ps.gameObject().SetActive(true);
    EXPECT_FALSE(ps.isPlaying());
}

using Canvas = harness::PixelCanvas;

TEST(ParticleSystemTest, DrawsTintedSquaresWhereTheCameraSeesThem) {
    engine::World world;
    world.SetScreenSize({Canvas::kSize, Canvas::kSize});
    auto& cam = world.CreateObject("Camera").AddComponent<engine::Camera>();
    cam.designAspect = 0.0f;  // a square target that fits the height keeps the pixel sums plain
    auto& ps = MakeEmitter(world, 0.0f);
    ps.burstCount = 1;
    ps.startSpeed = {0.0f, 0.0f};
    ps.startSize = {2.0f, 2.0f};  // 12.8 px at 6.4 px per unit
    ps.startColor = Color{1.0f, 0.0f, 0.0f, 1.0f};
    ps.endTint = Color::White();
    ps.transform().SetPosition({2.5f, 0.0f, 0.0f});  // 16 px right of the centre
    Frames(world, 1);
    ASSERT_EQ(ps.particleCount(), 1);

    Canvas canvas;
    ASSERT_NE(canvas.sdl, nullptr);
    engine::RenderContext ctx;
    ctx.sdl = canvas.sdl;
    ctx.camera = &cam;
    ctx.world = &world;
    ps.Draw(ctx);
    // The square is centred on x = 48 and 12.8 px wide, so it spans about 41.6 to 54.4: 48 is
    // inside, the canvas centre at 32 is outside.
    SDL_Color hit = canvas.At(48, 32), miss = canvas.At(32, 32);
    EXPECT_EQ(hit.r, 255);
    EXPECT_EQ(hit.g, 0);
    EXPECT_EQ(miss.r, 0);

    // A sprite needs the sprite cache; without one nothing is drawn, and nothing crashes.
    Canvas blank;
    ctx.sdl = blank.sdl;
    // The particle is still alive, so a black pixel here comes from the missing cache and not from
    // an empty emitter.
    ps.sprite = "engine/star.svg";
    ps.Draw(ctx);
    EXPECT_EQ(blank.At(48, 32).r, 0);
    engine::RenderContext empty;
    ps.Draw(empty);
}

}  // namespace
