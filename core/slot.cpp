/*
 * Tracks whether the pointer is over the slot and, when the first touch lifts there during a drag,
 * takes the dragged item in. The enter and exit events maintain isEntered; Update reads it
 * together with the touch phase and clears it after each lift.
 */
#include "core/slot.h"

#include "core/drag_handler.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/rect_transform.h"
#include "engine/world.h"

namespace {

bool Lifting(const engine::Touch& t) {
    return t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled;
}

}  // namespace

void Slot::OnPointerEnter(engine::PointerEventData&) { isEntered = true; }

void Slot::OnPointerExit(engine::PointerEventData& e) {
    // A lifting finger leaves every element; that is a drop here, not a leave, and Update
    // still has to see it.
    for (const engine::Touch& t : world().input().touches())
        if (t.fingerId == e.fingerId && Lifting(t)) return;
    isEntered = false;
}

void Slot::Update() {
    const engine::Touch* touch = world().input().primaryTouch();
    if (!touch || !Lifting(*touch)) return;
    if (isEntered && DragHandler::itemBeingDragged) Take();
    isEntered = false;
}

void Slot::Take() {
    DragHandler& item = *DragHandler::itemBeingDragged;
    auto* itemRect = item.gameObject().GetComponent<engine::RectTransform>();
    engine::RectTransform* home = item.StartParent();
    auto* slotRect = gameObject().GetComponent<engine::RectTransform>();
    if (!itemRect || !home || !slotRect) {
        world().log().Info("Slot ", name(), ": the dragged item has no home to move");
        return;
    }
    // Read before any reparenting, because the canvas position depends on the parents. The item
    // first returns to its place in its home, then the home moves under the slot and is set down
    // where the item was released.
    const glm::vec2 droppedAt = itemRect->canvasPosition();
    item.transform().SetParent(&home->transform(), false);
    itemRect->anchoredPosition = item.StartPos();
    home->transform().SetParent(&slotRect->transform(), false);
    home->SetCanvasPosition(droppedAt);
}
