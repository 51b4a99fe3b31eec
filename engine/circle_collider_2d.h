#pragma once

#include "engine/collider.h"

namespace engine {

// A circle in the 2D physics space. Under uneven scale it grows with the larger of the
// x and y scales and stays round.
class CircleCollider2D : public Collider {
public:
    float radius = 0.5f;

    CircleCollider2D() : Collider(false) {}

protected:
    glm::vec3 shapeSize() const override { return {radius, 0.0f, 0.0f}; }
    bool BuildShape(const glm::mat4& localToWorld) override;
    const b2Shape& shape() const override { return circle_; }

private:
    b2CircleShape circle_;
};

}  // namespace engine
