#pragma once

namespace engine {

class World;

// Device services (placeholder until they land).
class Device {
public:
    explicit Device(World& world) : world_(&world) {}

private:
    World* world_;
};

}  // namespace engine
