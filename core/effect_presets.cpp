/*
 * Builds the particle settings of each effect and puts them on objects. Two base recipes, a single
 * burst and a steady stream, set how particles are emitted; each preset starts from one of them
 * and adds its own look and motion. The finished settings sit in one table indexed by effect.
 * Adding an effect applies its entry to a new particle system, then stops or plays that system to
 * match.
 */
#include "core/effect_presets.h"

#include <tuple>

#include "engine/color.h"
#include "engine/game_object.h"

namespace {

using engine::Color;
using engine::ParticleSettings;

// A burst: all at once when played, never by itself.
ParticleSettings Burst(float seconds, int count) {
    ParticleSettings s;
    s.looping = false;
    s.playOnAwake = false;
    s.duration = seconds;
    // No steady emission: the particles come from burstCount alone.
    s.emissionRate = 0.0f;
    s.burstCount = count;
    s.simulationSpace = ParticleSettings::Space::World;
    return s;
}

// A stream: flows for as long as the object is shown.
ParticleSettings Stream(float perSecond) {
    ParticleSettings s;
    s.looping = true;
    s.playOnAwake = true;
    s.emissionRate = perSecond;
    s.simulationSpace = ParticleSettings::Space::World;
    return s;
}

ParticleSettings DropPuff() {
    ParticleSettings s = Burst(0.6f, 7);
    s.sprite = "stage/puff.svg";
    s.startLifetime = {0.45f, 0.7f};
    s.startSpeed = {0.8f, 1.8f};
    s.startSize = {0.35f, 0.6f};
    s.coneAngle = 180.0f;
    s.endSize = 1.6f;
    return s;
}

ParticleSettings Confetti() {
    ParticleSettings s = Burst(1.0f, 36);
    s.sprite = "engine/star.svg";
    s.startColor = Color::Hex(0xFFD23F);
    // Room for one burst of 36 but not two: a replay while the first pieces still live would need
    // 72.
    s.maxParticles = 60;
    s.startLifetime = {1.2f, 1.9f};
    s.startSpeed = {3.0f, 6.0f};
    s.startSize = {0.25f, 0.45f};
    s.coneAngle = 70.0f;
    // Even the shortest life of 1.2 s takes 7.2 off the upward speed, more than the fastest start
    // of 6, so every piece ends up falling.
    s.acceleration = {0, -6.0f, 0};
    s.endSize = 0.6f;
    return s;
}

ParticleSettings Smoke() {
    ParticleSettings s = Stream(6.0f);
    s.sprite = "stage/puff.svg";
    s.startColor = Color::Hex(0xB9BCC8);
    s.startLifetime = {1.0f, 1.6f};
    s.startSpeed = {0.3f, 0.7f};
    s.startSize = {0.3f, 0.5f};
    s.coneAngle = 20.0f;
    s.endSize = 2.2f;
    return s;
}

ParticleSettings WaterSpray() {
    ParticleSettings s = Stream(40.0f);
    s.sprite = "engine/ball.svg";
    s.startColor = Color::Hex(0x3FA7F5);
    s.maxParticles = 120;
    s.direction = {1.0f, 0.0f, 0.0f};
    s.startLifetime = {0.6f, 0.9f};
    s.startSpeed = {6.0f, 8.0f};
    s.startSize = {0.1f, 0.18f};
    s.coneAngle = 6.0f;
    // Bends the sideways jet into an arc: after 0.9 s a drop has fallen about 3.6 units while
    // travelling roughly 5.4 to 7.2 forward.
    s.acceleration = {0, -9.0f, 0};
    s.endSize = 1.4f;
    return s;
}

ParticleSettings Fire() {
    ParticleSettings s = Stream(14.0f);
    s.sprite = "stage/puff.svg";
    s.startColor = Color::Hex(0xFF9F1C);
    s.startLifetime = {0.5f, 0.9f};
    s.startSpeed = {0.8f, 1.6f};
    s.startSize = {0.4f, 0.7f};
    s.coneAngle = 15.0f;
    s.shapeRadius = 0.3f;
    s.endSize = 0.3f;
    s.endTint = {1.0f, 0.35f, 0.3f, 0.0f};  // orange burning out to red
    return s;
}

ParticleSettings Sparkle() {
    ParticleSettings s = Stream(12.0f);
    s.sprite = "engine/star.svg";
    s.startColor = Color::Hex(0xFFD23F);
    // Replaces the World space set by Stream, so sparkles already out move along with the object.
    s.simulationSpace = ParticleSettings::Space::Local;
    s.startLifetime = {0.8f, 1.4f};
    s.startSpeed = {0.8f, 1.6f};
    s.startSize = {0.15f, 0.3f};
    s.coneAngle = 60.0f;
    s.acceleration = {0.0f, -1.5f, 0.0f};
    return s;
}

ParticleSettings Bubbles() {
    ParticleSettings s = Stream(5.0f);
    s.sprite = "engine/ball.svg";
    s.startColor = Color{0.85f, 0.95f, 1.0f, 0.8f};
    s.startLifetime = {1.5f, 2.5f};
    s.startSpeed = {0.3f, 0.6f};
    s.startSize = {0.12f, 0.3f};
    s.coneAngle = 30.0f;
    s.shapeRadius = 0.5f;
    s.endSize = 1.5f;
    return s;
}

}  // namespace

// Built on the first call and shared from then on. Only the number of entries is checked, not
// their order: two swapped lines would still compile and give each effect the other's look.
const std::array<ParticleSettings, static_cast<std::size_t>(Effect::Count)>& EffectPresets() {
    // In the order of Effect; a missing or extra entry does not compile.
    static const auto presets = std::to_array<ParticleSettings>({
        DropPuff(),
        Confetti(),
        Smoke(),
        WaterSpray(),
        Fire(),
        Sparkle(),
        Bubbles(),
    });
    static_assert(std::tuple_size_v<decltype(presets)> == static_cast<std::size_t>(Effect::Count));
    return presets;
}

const ParticleSettings& Preset(Effect effect) {
    const auto i = static_cast<std::size_t>(effect);
    // A value out of range, such as Effect::Count, falls back to entry 0, the drop puff.
    return EffectPresets()[i < EffectPresets().size() ? i : 0];
}

engine::ParticleSystem& AddEffect(engine::GameObject& object, Effect effect) {
    auto& system = object.AddComponent<engine::ParticleSystem>();
    system.Apply(Preset(effect));
    // Added during play it has already woken with the defaults: settle it as the preset says.
    if (!system.playOnAwake) {
        // A burst is handed back stopped and empty, so the caller has to play it.
        system.Stop();
        system.Clear();
    } else if (system.isActiveAndEnabled()) {
        system.Play();
    }
    return system;
}
