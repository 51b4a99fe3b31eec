#pragma once

#include <array>
#include <cstddef>

#include "engine/particle_system.h"

namespace engine {
class GameObject;
}

// The particle effects the game plays. Scenes pick one by name and may set a few numbers
// on top, so a puff in the fueling stage looks like a puff in the workshop:
//
//     auto& puff = AddEffect(object, Effect::DropPuff);
//     puff.burstCount = 9;
enum class Effect {
    DropPuff,  // a part lands: a few soft puffs thrown out all round
    Confetti,  // a vehicle is finished: stars burst up and rain down
    Smoke,  // an engine runs: slow grey clouds drifting up
    WaterSpray,  // a hose or a nozzle: a narrow, fast jet of drops that falls
    Fire,  // a fire burns: flames rising and shrinking
    Sparkle,  // something is clean or shiny: a gentle, steady twinkle
    Bubbles,  // soap and water: bubbles floating up and growing
    Count,
};

// Every preset, built once; index it with Preset().
const std::array<engine::ParticleSettings, static_cast<std::size_t>(Effect::Count)>& EffectPresets();
const engine::ParticleSettings& Preset(Effect effect);

// Adds a particle system with the preset to object and returns it for the numbers on top.
engine::ParticleSystem& AddEffect(engine::GameObject& object, Effect effect);
