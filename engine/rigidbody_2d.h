#pragma once

#include <glm/glm.hpp>

#include "engine/component.h"

namespace engine {

class Physics;

// The body a moving trigger may carry. Overlaps are reported with or without one; what it
// adds is motion: each physics step moves the object by its velocity. Nothing here pushes
// anything (there is no gravity and no collision response), so dynamic and kinematic bodies
// move alike; the type is kept for the scenes that name it.
class Rigidbody2D : public Component {
public:
    enum class BodyType { Dynamic, Kinematic };

    BodyType bodyType = BodyType::Kinematic;
    glm::vec2 velocity{0.0f};  // world units per second
    float angularVelocity = 0.0f;  // degrees per second about z

    ~Rigidbody2D() override;
    void Awake() override;
    void OnDestroy() override;

private:
    friend class Physics;
    // One step of motion by velocity and angular velocity.
    void Advance(float dt);

    Physics* physics_ = nullptr;
};

}  // namespace engine
