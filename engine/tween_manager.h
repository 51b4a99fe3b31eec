#pragma once

namespace engine {

class World;
class Object;

// Owns every running tween of a world (placeholder until the tween engine lands).
class TweenManager {
public:
    explicit TweenManager(World& world) : world_(&world) {}
    // Step 6 of the frame.
    void Update(float deltaSeconds) { (void)deltaSeconds; }
    void KillAll(bool complete = false) { (void)complete; }

private:
    World* world_;
};

}  // namespace engine
