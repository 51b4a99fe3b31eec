/*
 * Notes the starting pose of the leader and itself, then after each frame's updates carries the
 * leader's turn about z over to its own z angle or x scale.
 */
#include "stages/assembly/rotor_follower.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

void RotorFollower::Start() {
    if (auto* l = leader.get()) leaderStart_ = l->localEulerAngles().z;
    ownStart_ = transform().localEulerAngles().z;
    ownScaleX_ = transform().localScale().x;
}

void RotorFollower::LateUpdate() {
    const engine::Transform* l = leader.get();
    if (!l) return;
    const float turned = l->localEulerAngles().z - leaderStart_;
    if (look == Look::Turn) {
        glm::vec3 e = transform().localEulerAngles();
        e.z = ownStart_ + turned;
        transform().SetLocalEulerAngles(e);
        return;
    }
    // A turn of 60 degrees gives half length; at 90 the cosine vanishes and minimumLength holds.
    const float length = std::max(minimumLength, std::abs(std::cos(glm::radians(turned))));
    glm::vec3 s = transform().localScale();
    s.x = ownScaleX_ * length;
    transform().SetLocalScale(s);
}
