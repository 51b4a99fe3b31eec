#pragma once

#include "engine/collider.h"

namespace engine {

// A rectangle in the 2D physics space, centred on offset, in the object's own units.
class BoxCollider2D : public Collider {
public:
    glm::vec2 size{1.0f};

    BoxCollider2D() : Collider(false) {}

protected:
    glm::vec3 shapeSize() const override { return {size, 0.0f}; }
    bool BuildShape(const glm::mat4& localToWorld) override;
    const b2Shape& shape() const override { return polygon_; }

private:
    b2PolygonShape polygon_;
};

}  // namespace engine
