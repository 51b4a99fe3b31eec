/*
 * Simulates particles and draws them as one batch of quads. Play arms a burst and starts a cycle;
 * LateUpdate then drives Simulate, which ages and moves the living particles, drops the expired
 * and emits new ones through Emit and Spawn. Draw only reads that state. Positions and velocities
 * are kept in the space simulationSpace names, so Spawn, Simulate and Draw must agree on where the
 * transform is applied.
 */
#include "engine/particle_system.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/sdl_color.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/render_context.h"
#include "engine/sprite_cache.h"
#include "engine/world.h"

namespace engine {

namespace {

Color Lerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color Times(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Textures are rasterized at a few sizes only, so a shrinking particle never asks for a new one.
int TextureSize(float px) {
    if (!(px < 512.0f)) return 512;  // also huge or NaN sizes, before they meet an int
    // Rounds up to a multiple of 16: 17 pixels ask for 32.
    int size = static_cast<int>(std::ceil(px / 16.0f)) * 16;
    return std::clamp(size, 16, 512);
}

}  // namespace

void ParticleSystem::Awake() {
    // After this one draw from the world's generator, particles use their own, so their number
    // does not shift the world's later draws.
    auto seed = world().random().Range(0, std::numeric_limits<int>::max());
    random_.Seed(static_cast<std::uint64_t>(seed));
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

// A hidden effect shows nothing; shown again it starts afresh.
void ParticleSystem::OnDisable() {
    Stop();
    Clear();
}

void ParticleSystem::Play() {
    // Calling Play again while emitting neither restarts the cycle nor repeats the burst.
    if (emitting_) return;
    emitting_ = true;
    burstPending_ = true;
    cycleTime_ = 0.0f;
    emitDebt_ = 0.0;
}

// Living particles stay and play out their lifetimes; only Clear removes them.
void ParticleSystem::Stop() {
    emitting_ = false;
    burstPending_ = false;
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::LateUpdate() { Simulate(world().time().deltaTime); }

float ParticleSystem::ScaleFactor() const {
    glm::vec3 s = transform().lossyScale();
    // The absolute values keep a mirrored transform from giving a negative size.
    return 0.5f * (std::abs(s.x) + std::abs(s.y));
}

glm::vec3 ParticleSystem::WorldPosition(const Particle& p) const {
    return simulationSpace == Space::Local ? transform().TransformPoint(p.position) : p.position;
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0.0f) return;
    glm::vec3 accel = acceleration;
    // acceleration is given in world space; w = 0 keeps the transform's translation out of it.
    if (simulationSpace == Space::Local && accel != glm::vec3(0.0f))
        accel = glm::vec3(transform().worldToLocalMatrix() * glm::vec4(acceleration, 0.0f));
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity += accel * dt;
        p.position += p.velocity * dt;
    }
    // Expired particles go before emission, so their places under maxParticles are free in the
    // same step.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (!emitting_) return;
    if (burstPending_) {
        burstPending_ = false;
        Emit(burstCount);
    }
    float span = dt;
    // A one-shot emits only up to its end: with duration 1, cycleTime_ 0.95 and dt 0.1, span is
    // 0.05.
    if (!looping) span = std::max(0.0f, std::min(dt, duration - cycleTime_));
    const float rate = std::isfinite(emissionRate) ? std::max(0.0f, emissionRate) : 0.0f;
    // Fractions carry over between frames: at rate 10 and dt 0.016 each frame adds 0.16, so the
    // seventh reaches 1.12, emits one and keeps 0.12. Whole particles refused by the cap are not
    // owed later.
    emitDebt_ += static_cast<double>(rate) * static_cast<double>(span);
    double whole = std::floor(emitDebt_);
    emitDebt_ -= whole;
    // Past the cap nothing is emitted anyway; the cast must not see a huge count.
    Emit(static_cast<int>(std::min(whole, static_cast<double>(std::max(0, maxParticles)))));

    cycleTime_ += dt;
    if (cycleTime_ < duration) return;
    if (!looping) {
        emitting_ = false;
    } else if (duration > 0.0f) {
        // The overshoot is kept so cycles do not drift: 1.03 of a duration of 1 restarts at 0.03.
        // The new burst goes out in the next Simulate.
        cycleTime_ = std::fmod(cycleTime_, duration);
        burstPending_ = true;
    }
}

void ParticleSystem::Emit(int count) {
    int room = std::max(0, maxParticles - particleCount());
    for (int i = 0, n = std::min(count, room); i < n; ++i) particles_.push_back(Spawn());
}

ParticleSystem::Particle ParticleSystem::Spawn() {
    Particle p;
    // The floor keeps age / lifetime in Draw from dividing by zero.
    p.lifetime = std::max(1e-4f, random_.Range(startLifetime.min, startLifetime.max));
    float speed = random_.Range(startSpeed.min, startSpeed.max);
    p.size = random_.Range(startSize.min, startSize.max);
    float turn = glm::radians(random_.Range(-coneAngle, coneAngle));
    // The square root spreads particles evenly over the disc; without it they would crowd the
    // centre. A draw of 0.25 gives half the radius, which encloses a quarter of the area.
    float r = shapeRadius * std::sqrt(random_.value());
    float theta = random_.Range(0.0f, 2.0f * std::numbers::pi_v<float>);
    p.color = startColor;

    glm::vec3 dir = glm::length(direction) > 0.0f ? glm::normalize(direction) : glm::vec3(0.0f, 1.0f, 0.0f);
    float c = std::cos(turn), s = std::sin(turn);
    // Turns the direction within the xy plane; z stays as it was.
    dir = {dir.x * c - dir.y * s, dir.x * s + dir.y * c, dir.z};
    glm::vec3 at{r * std::cos(theta), r * std::sin(theta), 0.0f};
    if (simulationSpace == Space::Local) {
        p.position = at;
        p.velocity = dir * speed;
    } else {
        // World-space particles take the transform once, at birth, so moving the object later
        // leaves them behind. Their size is scaled here too, which is why Draw uses a scale of 1
        // for them.
        glm::mat4 m = transform().localToWorldMatrix();
        p.position = glm::vec3(m * glm::vec4(at, 1.0f));
        p.velocity = glm::vec3(m * glm::vec4(dir * speed, 0.0f));
        p.size *= ScaleFactor();
    }
    return p;
}

void ParticleSystem::Draw(RenderContext& ctx) {
    if (!ctx.sdl || !ctx.camera || particles_.empty() || !isActiveAndEnabled()) return;
    float upp = ctx.camera->unitsPerPixel();
    if (upp <= 0.0f) return;
    float ppu = 1.0f / upp;
    bool local = simulationSpace == Space::Local;
    float scale = local ? ScaleFactor() : 1.0f;

    SDL_Texture* texture = nullptr;
    if (!sprite.empty()) {
        if (!ctx.sprites) return;
        // One texture serves the whole batch, sized from the settings rather than the living
        // particles so it does not change as they age.
        float biggest = std::max(startSize.min, startSize.max) * std::max(1.0f, endSize) * scale * ppu;
        int px = TextureSize(biggest);
        texture = ctx.sprites->Get(sprite, px, px);
    }

    glm::mat4 m = local ? transform().localToWorldMatrix() : glm::mat4(1.0f);
    std::vector<SDL_Vertex> verts;
    std::vector<int> indices;
    verts.reserve(particles_.size() * 4);
    indices.reserve(particles_.size() * 6);
    for (const auto& p : particles_) {
        float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        // Size runs linearly from its starting value to endSize times that: with endSize 0, a
        // quarter of the life leaves 0.75.
        float half = 0.5f * p.size * (1.0f + (endSize - 1.0f) * t) * scale * ppu;
        Color col = Times(p.color, Lerp(Color::White(), endTint, t));
        SDL_Color c = ToSdlColor(col);
        if (half <= 0.0f || c.a == 0) continue;
        glm::vec2 at = ctx.camera->WorldToScreenPoint(glm::vec3(m * glm::vec4(p.position, 1.0f)));
        // Taken before the four corners are added, so the indices point at this particle's own;
        // the two triangles share the diagonal from corner 0 to 2.
        int base = static_cast<int>(verts.size());
        verts.push_back({{at.x - half, at.y - half}, c, {0.0f, 0.0f}});
        verts.push_back({{at.x + half, at.y - half}, c, {1.0f, 0.0f}});
        verts.push_back({{at.x + half, at.y + half}, c, {1.0f, 1.0f}});
        verts.push_back({{at.x - half, at.y + half}, c, {0.0f, 1.0f}});
        for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(base + k);
    }
    if (verts.empty()) return;
    if (ctx.trace) {
        TracedDraw d;
        d.sprite = sprite;
        if (texture) SDL_QueryTexture(texture, nullptr, nullptr, &d.picture.x, &d.picture.y);
        d.vertices = verts;
        d.indices = indices;
        ctx.Trace(std::move(d));
    }
    // The blend mode is renderer-wide state, so it is put back after the batch.
    SDL_BlendMode previous = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(ctx.sdl, &previous);
    SDL_SetRenderDrawBlendMode(ctx.sdl, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(ctx.sdl, texture, verts.data(), static_cast<int>(verts.size()), indices.data(),
                       static_cast<int>(indices.size()));
    SDL_SetRenderDrawBlendMode(ctx.sdl, previous);
}

}  // namespace engine
