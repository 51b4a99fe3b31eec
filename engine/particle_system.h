#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/color.h"
#include "engine/drawable.h"
#include "engine/random.h"

namespace engine {

// What an emitter does, as plain data: presets are values of this, and a builder copies
// one onto a ParticleSystem with Apply and then sets a few numbers on top. Changes apply
// to particles born from then on; live ones keep theirs.
struct ParticleSettings {
    enum class Space {
        Local,  // particles move with the emitter
        World,  // particles stay where they were emitted
    };
    struct Range {
        float min = 0.0f;
        float max = 0.0f;
    };

    Color startColor = Color::White();
    float duration = 5.0f;  // one cycle; bursts fire at its start
    bool looping = true;
    bool playOnAwake = true;
    float emissionRate = 10.0f;  // particles per second
    int burstCount = 0;
    int maxParticles = 100;
    Range startLifetime{1.0f, 1.0f};
    Range startSpeed{1.0f, 1.0f};
    Range startSize{0.2f, 0.2f};
    // Local direction of travel, spread by up to coneAngle degrees either way in the xy plane.
    glm::vec3 direction{0.0f, 1.0f, 0.0f};
    float coneAngle = 25.0f;
    float shapeRadius = 0.0f;  // birth points spread over a disc this wide
    glm::vec3 acceleration{0.0f};  // world units per second squared, in world axes
    float endSize = 1.0f;  // size multiplier reached at the end of life
    Color endTint{1.0f, 1.0f, 1.0f, 0.0f};  // colour multiplier reached at the end of life
    Space simulationSpace = Space::Local;
    std::string sprite;  // path under assets/sprites/; empty draws squares
};

// A small CPU emitter drawn as tinted sprites (plain squares without a sprite). Its own
// random source is seeded from the world's when it wakes, so runs repeat without the
// particle count stirring the game's other random choices.
class ParticleSystem : public Drawable, public ParticleSettings {
public:
    struct Particle {
        glm::vec3 position{0.0f};  // in the simulation space
        glm::vec3 velocity{0.0f};
        float age = 0.0f;
        float lifetime = 1.0f;
        float size = 0.1f;  // world units at birth
        Color color;  // startColor at birth
    };

    void Apply(const ParticleSettings& settings) { static_cast<ParticleSettings&>(*this) = settings; }

    // --- control ---
    // Starts a new cycle unless one is already emitting (so each Play of a finished burst
    // bursts again).
    void Play();
    // Stops emitting; live particles finish their lives.
    void Stop();
    void Clear();
    // True while emitting or while particles are alive.
    bool isPlaying() const { return emitting_ || !particles_.empty(); }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Where a particle is now, in world units.
    glm::vec3 WorldPosition(const Particle& p) const;
    // Advances by dt seconds; the world does this every frame after tweens.
    void Simulate(float dt);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void Draw(RenderContext& context) override;

private:
    void Emit(int count);
    Particle Spawn();
    float ScaleFactor() const;

    Random random_;
    std::vector<Particle> particles_;
    bool emitting_ = false;
    bool burstPending_ = false;
    float cycleTime_ = 0.0f;
    double emitDebt_ = 0.0;
};

}  // namespace engine
