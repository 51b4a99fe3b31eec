#pragma once

namespace engine {

class World;

// Routes touches to the collider under the finger (placeholder).
class TouchDispatcher {
public:
    explicit TouchDispatcher(World& world) : world_(&world) {}
    void Dispatch() {}

private:
    World* world_;
};

}  // namespace engine
