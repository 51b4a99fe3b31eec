#pragma once

namespace engine {

class World;

// 2D and 3D trigger worlds (placeholder until the physics layer lands).
class Physics {
public:
    explicit Physics(World& world) : world_(&world) {}
    // One fixed step: sync transforms, step, trigger callbacks.
    void Step(float fixedDelta) { (void)fixedDelta; }

private:
    World* world_;
};

}  // namespace engine
