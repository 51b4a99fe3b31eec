/*
 * Keeps an object under the finger by adding the offset taken at touch-down to each later finger
 * position.
 */
#include "scenes/sandbox/draggable.h"

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/world.h"

namespace scenes {

glm::vec3 Draggable::FingerWorld(const engine::Touch& touch) const {
    const engine::Camera* cam = world().mainCamera();
    // Without a camera the finger counts as being at the object, so grab_ is zero and dragging
    // moves nothing.
    return cam ? cam->ScreenToWorldPoint(touch.position) : transform().position();
}

void Draggable::OnTouchDown(const engine::Touch& touch) {
    grab_ = transform().position() - FingerWorld(touch);
    dragging_ = true;
}

void Draggable::OnTouchDrag(const engine::Touch& touch) {
    if (!dragging_) return;
    glm::vec3 p = FingerWorld(touch) + grab_;
    p.z = transform().position().z;
    transform().SetPosition(p);
}

void Draggable::OnTouchUp(const engine::Touch&) { dragging_ = false; }

}  // namespace scenes
