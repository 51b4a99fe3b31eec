#pragma once

namespace engine {

class World;

// Audio channels and master volume (placeholder until the audio layer lands).
class Audio {
public:
    explicit Audio(World& world) : world_(&world) {}
    void Update(float deltaSeconds) { (void)deltaSeconds; }

private:
    World* world_;
};

}  // namespace engine
