#pragma once

#include <cstdint>

#include <box2d/box2d.h>
#include <glm/glm.hpp>

#include "engine/component.h"

namespace engine {

class Physics;

// A shape on an object that triggers and touches can find. 2D colliders live in one
// physics space and 3D boxes (flattened onto the screen plane) in another; the two never
// meet. The shape follows the object's world matrix every physics step: position, z
// rotation, mirroring and scale are all honoured. Switch it off with SetEnabled(false).
class Collider : public Component {
public:
    // Triggers report overlaps; two plain colliders never report each other.
    bool isTrigger = false;
    // Centre of the shape in the object's own units; 2D colliders ignore z.
    glm::vec3 offset{0.0f};
    // False for a shape only triggers care about (where a fire's water lands): a touch goes
    // through it to what lies behind, instead of being taken by something that ignores it.
    bool takesTouches = true;

    ~Collider() override;

    bool is3D() const { return is3D_; }
    // Whether the world point lies inside the shape as placed now (x and y only).
    bool OverlapPoint(glm::vec2 worldPoint);
    // World z of the shape's centre: what the queries call depth.
    float depth();

    void Awake() override;
    void OnDestroy() override;

protected:
    explicit Collider(bool is3D) : is3D_(is3D) {}

    // The shape's size parameters (box size, or radius in x); a change rebuilds the shape.
    virtual glm::vec3 shapeSize() const = 0;
    // Builds the world-space shape from the object's matrix; false when it has no area.
    virtual bool BuildShape(const glm::mat4& localToWorld) = 0;
    virtual const b2Shape& shape() const = 0;

    // Convex hull of the points into a world-space polygon with no skin; false when
    // the points enclose (next to) no area.
    static bool MakePolygon(const glm::vec2* points, int count, b2PolygonShape& out);
    // The same for four corners already in order around (either way round).
    static bool MakeQuad(const glm::vec2* corners, b2PolygonShape& out);

private:
    friend class Physics;

    // Rebuilds the cached shape when the matrix or the parameters changed.
    void Refresh();
    bool hasShape() const { return hasShape_; }

    bool is3D_;
    Physics* physics_ = nullptr;  // set while registered
    std::uint64_t seq_ = 0;  // registration order: the queries' tie-break
    int proxy_ = -1;  // broad-phase proxy, -1 when out of the tree
    bool hasShape_ = false;
    bool built_ = false;
    bool proxyStale_ = true;  // the shape changed since the proxy last moved
    bool changed_ = true;  // the shape changed since the last step's overlap tests
    bool wasTrigger_ = false;  // isTrigger as the broad phase last saw it
    glm::mat4 builtMatrix_{1.0f};
    glm::vec3 builtSize_{0.0f};
    glm::vec3 builtOffset_{0.0f};
    float depth_ = 0.0f;
    b2AABB aabb_{};
};

}  // namespace engine
