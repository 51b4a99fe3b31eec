/*
 * Ties a body's registration with the world's physics to its lifetime, and moves its transform by
 * its velocities when physics advances it.
 */
#include "engine/rigidbody_2d.h"

#include "engine/game_object.h"
#include "engine/physics.h"
#include "engine/world.h"

namespace engine {

Rigidbody2D::~Rigidbody2D() {
    if (physics_) physics_->Unregister(*this);
}

void Rigidbody2D::Awake() {
    if (!physics_) world().physics().Register(*this);
}

void Rigidbody2D::OnDestroy() {
    if (physics_) physics_->Unregister(*this);
}

void Rigidbody2D::Advance(float dt) {
    Transform& t = transform();
    if (velocity != glm::vec2(0.0f)) t.SetPosition(t.position() + glm::vec3(velocity * dt, 0.0f));
    // At 60 degrees per second and a dt of 0.02, z grows by 1.2.
    if (angularVelocity != 0.0f) {
        glm::vec3 e = t.localEulerAngles();
        e.z += angularVelocity * dt;
        t.SetLocalEulerAngles(e);
    }
}

}  // namespace engine
