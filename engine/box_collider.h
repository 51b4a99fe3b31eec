#pragma once

#include "engine/collider.h"

namespace engine {

// A 3D box, centred on offset, that lives in the 3D physics space as its outline seen by
// the camera: the box's corners are flattened onto the screen plane, so turning it about
// x or y narrows it as it would look. Its depth for ray queries is its centre's world z.
class BoxCollider : public Collider {
public:
    glm::vec3 size{1.0f};

    BoxCollider() : Collider(true) {}

protected:
    glm::vec3 shapeSize() const override { return size; }
    bool BuildShape(const glm::mat4& localToWorld) override;
    const b2Shape& shape() const override { return polygon_; }

private:
    b2PolygonShape polygon_;
};

}  // namespace engine
