#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/input.h"
#include "engine/ref.h"

namespace engine {

class Collider;
class GameObject;
class World;

// Routes touches to the objects under them. When a finger goes down, the collider under it
// is looked up through the main camera: 2D colliders first (OverlapPoint at the screen
// point's world position), and only where none is, 3D boxes (Raycast along the camera ray);
// the tie rules are Physics', and colliders that let touches through are passed over. That
// collider's object gets OnTouchDown, then OnTouchDrag on every later frame while the
// finger is down (moving or not), and OnTouchUp when it lifts, wherever it is then. A target that is destroyed or hidden meanwhile is dropped and hears
// nothing more of that finger. UI elements on top do not stop a touch; components that must
// not react through the UI ask the event system themselves.
class TouchDispatcher {
public:
    explicit TouchDispatcher(World& world) : world_(&world) {}

    // Step 3 of the frame, after the UI event system.
    void Dispatch();

    // The collider a touch beginning at this screen point lands on, or null.
    Collider* HitAt(glm::vec2 screen) const;
    // The object the finger is driving, or null.
    GameObject* TargetOf(int fingerId) const;

private:
    struct Held {
        int fingerId = 0;
        Ref<GameObject> target;
        Touch last;
    };

    static bool Reachable(const Ref<GameObject>& target);
    Held* Find(int fingerId);
    void Drop(int fingerId);

    World* world_;
    std::vector<Held> held_;
};

}  // namespace engine
