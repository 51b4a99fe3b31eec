#pragma once

#include "engine/input.h"

namespace engine {
class Collider;
class World;
}  // namespace engine

// Touch questions asked outside the per-object touch hooks (an ad's tap area checks
// them every frame). The last answers stay readable in the two statics.
class Utility {
public:
    // The last answer of isClicked_2D.
    static bool status;
    // The last phase read by getTouched_Phase2D.
    static engine::TouchPhase touchPhase;

    // The phase of touch number touchedIndex of this frame. A touch that is not there
    // reads as cancelled (and is logged) rather than stopping the game.
    static engine::TouchPhase getTouched_Phase2D(engine::World& world, int touchedIndex);
    // True in the frame a single new touch lands on collider2D: exactly one touch, just
    // begun, and collider2D is the first 2D collider the physics finds under it.
    static bool isClicked_2D(const engine::Collider& collider2D);
};
