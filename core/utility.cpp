/*
 * Answers touch questions from the current frame's input, and leaves each answer in a static as
 * well as returning it.
 */
#include "core/utility.h"

#include "engine/camera.h"
#include "engine/collider.h"
#include "engine/physics.h"
#include "engine/world.h"

bool Utility::status = false;
engine::TouchPhase Utility::touchPhase = engine::TouchPhase::Began;

engine::TouchPhase Utility::getTouched_Phase2D(engine::World& world, int touchedIndex) {
    const engine::Input& input = world.input();
    // Valid indexes run from 0 to touchCount() - 1: with one finger down, index 1 already reads as
    // Canceled.
    if (touchedIndex < 0 || touchedIndex >= input.touchCount()) {
        world.log().Info("Utility: no touch ", touchedIndex, " this frame (", input.touchCount(), " down)");
        touchPhase = engine::TouchPhase::Canceled;
        return touchPhase;
    }
    touchPhase = input.GetTouch(touchedIndex).phase;
    return touchPhase;
}

bool Utility::isClicked_2D(const engine::Collider& collider2D) {
    // Cleared first, so that the early returns report false and not the previous call's answer.
    status = false;
    engine::World& world = collider2D.world();
    const engine::Input& input = world.input();
    if (input.touchCount() != 1) return status;
    if (input.GetTouch(0).phase != engine::TouchPhase::Began) return status;
    const engine::Camera* cam = world.mainCamera();
    if (!cam) return status;
    const glm::vec3 at = cam->ScreenToWorldPoint(input.GetTouch(0).position);
    // Compares identity: if the physics reports another collider at that point, the answer is
    // false.
    status = world.physics().OverlapPoint({at.x, at.y}) == &collider2D;
    return status;
}
