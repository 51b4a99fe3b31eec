// The software render of 1,000 sprites through our Renderer against a bare loop of
// SDL_RenderGeometry calls drawing the same textured quads into the same target.
#include <cmath>
#include <memory>
#include <vector>

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/headless_backend.h"
#include "engine/renderer.h"
#include "engine/sprite_cache.h"
#include "engine/sprite_renderer.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace {

// Also the item count per iteration in both benchmarks, so their sprites-per-second figures
// compare directly.
constexpr int kSprites = 1000;
constexpr glm::ivec2 kOutput{1280, 720};
// A 100 px star at 72 px per unit: the argument is its side on screen in pixels. At 36 px
// filling pixels dominates; at 4 px the per-sprite work shows.
float ScaleFor(const benchmark::State& state) { return static_cast<float>(state.range(0)) / 72.0f; }

// The camera looks straight on, so a position in world units and a turn about z fix a sprite. Both
// benchmarks read the same list.
struct Placement {
    glm::vec2 position;
    float degrees;
};

// Spread evenly over the view (about 17.8 x 10 units), turned every which way.
std::vector<Placement> Placements() {
    std::vector<Placement> out;
    for (int i = 0; i < kSprites; ++i) {
        // Multiples of two fractions, wrapped to 0..1, fill the range evenly without random
        // numbers, so each run gets the same layout. For i = 2, a is 0.236 and b is 0.510, which
        // puts the sprite near (-4.49, 0.09).
        float a = std::fmod(static_cast<float>(i) * 0.618034f, 1.0f);
        float b = std::fmod(static_cast<float>(i) * 0.754878f, 1.0f);
        out.push_back({{(a - 0.5f) * 17.0f, (b - 0.5f) * 9.5f}, static_cast<float>(i % 360)});
    }
    return out;
}

struct Scene {
    engine::World world;
    // Borrowed from the world, which owns the renderer; valid only while this scene lives.
    engine::Renderer* renderer = nullptr;

    explicit Scene(float scale) {
        world.log().SetEcho(false);
        auto r = std::make_unique<engine::Renderer>(world, std::make_unique<engine::HeadlessBackend>(kOutput));
        // Taken before the move below, which leaves r empty.
        renderer = r.get();
        world.SetRenderer(std::move(r));
        world.CreateObject("cam").AddComponent<engine::Camera>().transform().SetPosition({0, 0, -10});
        for (const Placement& p : Placements()) {
            auto& o = world.CreateObject("star");
            o.transform().SetPosition({p.position, 0});
            o.transform().SetLocalEulerAngles({0, 0, p.degrees});
            o.transform().SetLocalScale({scale, scale, 1});
            o.AddComponent<engine::SpriteRenderer>().sprite = "engine/star.svg";
        }
        renderer->Render(world);  // rasterize once, as any later frame finds it
    }
};

void BM_RendererFrame(benchmark::State& state) {
    Scene scene(ScaleFor(state));
    // The scene is built before the loop, so only drawing is timed.
    for (auto _ : state) scene.renderer->Render(scene.world);
    state.SetItemsProcessed(state.iterations() * kSprites);
}
BENCHMARK(BM_RendererFrame)->Arg(36)->Arg(4)->Unit(benchmark::kMillisecond);

void BM_PlainGeometryLoop(benchmark::State& state) {
    // The same scene is built here too, but only for its SDL renderer and its sprite cache; its
    // objects are not drawn in the timed loop.
    Scene scene(ScaleFor(state));
    SDL_Renderer* sdl = scene.renderer->backend().sdl();
    // Pixels per world unit: the output height over the full view height, the camera size being
    // half of that.
    const float ppu = static_cast<float>(kOutput.y) / (2.0f * engine::Camera::kDefaultSize);
    const float side = ScaleFor(state) * ppu;
    SDL_Texture* texture = scene.renderer->sprites().Get("engine/star.svg", static_cast<int>(std::ceil(side)),
                                                         static_cast<int>(std::ceil(side)));
    std::vector<SDL_Vertex> vertices;
    for (const Placement& p : Placements()) {
        // World y points up and screen y down, hence the minus: a sprite at y = 2 with 72 px per
        // unit lands at 360 - 144 = 216.
        glm::vec2 centre{kOutput.x * 0.5f + p.position.x * ppu, kOutput.y * 0.5f - p.position.y * ppu};
        float c = std::cos(glm::radians(p.degrees)), s = std::sin(glm::radians(p.degrees));
        const glm::vec2 corners[4] = {{-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}, {-0.5f, -0.5f}};
        const glm::vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int k = 0; k < 4; ++k) {
            glm::vec2 q = corners[k] * side;
            // Turned counterclockwise while y still points up; the flip comes when the vertex is
            // stored. At 90 degrees and side 36, corner (-18, 18) becomes (-18, -18), the lower
            // left on screen.
            glm::vec2 r{q.x * c - q.y * s, q.x * s + q.y * c};
            vertices.push_back({{centre.x + r.x, centre.y - r.y}, {255, 255, 255, 255}, {uv[k].x, uv[k].y}});
        }
    }
    // Two triangles sharing the diagonal from corner 0 to corner 2.
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    for (auto _ : state) {
        SDL_SetRenderDrawColor(sdl, 0x7E, 0xC8, 0xF0, 255);
        SDL_RenderClear(sdl);
        // Indices count from the vertex pointer passed in, so the same six serve every quad.
        for (int i = 0; i < kSprites; ++i) SDL_RenderGeometry(sdl, texture, &vertices[4 * i], 4, kIndices, 6);
        // SDL may queue draw calls; presenting inside the loop keeps their execution in the
        // measured time.
        SDL_RenderPresent(sdl);
    }
    state.SetItemsProcessed(state.iterations() * kSprites);
}
BENCHMARK(BM_PlainGeometryLoop)->Arg(36)->Arg(4)->Unit(benchmark::kMillisecond);

}  // namespace
