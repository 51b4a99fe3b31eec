#pragma once

namespace engine {

class World;

// Integer key/value settings (placeholder until the settings store lands).
class Settings {
public:
    explicit Settings(World& world) : world_(&world) {}

private:
    World* world_;
};

}  // namespace engine
