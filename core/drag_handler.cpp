#include "core/drag_handler.h"

#include "core/hold_to_pick.h"
#include "engine/canvas.h"
#include "engine/canvas_group.h"
#include "engine/event_system.h"
#include "engine/input.h"
#include "engine/world.h"

engine::Ref<DragHandler> DragHandler::itemBeingDragged;
bool DragHandler::isCustomerDragged = false;

void DragHandler::ResetForTests() {
    itemBeingDragged.reset();
    isCustomerDragged = false;
}

namespace {

const engine::Touch* Primary(engine::World& w) { return w.input().primaryTouch(); }

bool Ended(const engine::Touch& t) {
    return t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled;
}

}  // namespace

void DragHandler::Reset() {
    isHolding = false;
    canDrag = false;
    isPointerOverItem = false;
}

void DragHandler::Start() {
    // One finger drags: any finger's press would move the selection the drag goes by.
    world().input().SetMultiTouchEnabled(false);
    timer = holdTime;
    if (!startParent) {
        if (engine::Transform* home = transform().parent())
            startParent = home->gameObject().GetComponent<engine::RectTransform>();
        if (auto* rt = gameObject().GetComponent<engine::RectTransform>()) startPos = rt->anchoredPosition;
    }
}

bool DragHandler::Selected() const { return world().eventSystem().currentSelectedGameObject() == &gameObject(); }

void DragHandler::Update() {
    const engine::Touch* touch = Primary(world());
    if (!touch || !Selected()) return;
    if (Ended(*touch)) {
        isHolding = false;  // before the hold timer's turn this frame, so a lift never picks
        return;
    }
    if (touch->phase == engine::TouchPhase::Began)
        Pressed();
    else
        Held(*touch);
    if (canDrag) Follow(*touch);
}

// The release is handled after every Update, so a Slot sees the dragged item in the
// frame the finger lifts, whatever order the two run in.
void DragHandler::LateUpdate() {
    const engine::Touch* touch = Primary(world());
    if (touch && Ended(*touch) && Selected()) Released();
}

void DragHandler::OnDisable() {
    // A disabled component keeps its routines, and would still pick.
    StopRoutine(holdTimer_);
    holdTimer_ = 0;
    if (canDrag) {
        // No release will come: unlock the tray, and leave no slot an item that is gone.
        if (itemBeingDragged == this) itemBeingDragged.reset();
        isCustomerDragged = false;
        SetTrayScrolling(true);
        if (dragParent && transform().parent() == &dragParent->transform())
            if (auto* group = gameObject().GetComponent<engine::CanvasGroup>()) group->blocksRaycasts = true;
    }
    Reset();
    timer = holdTime;
}

void DragHandler::Pressed() {
    world().log().Info("Mouse Button Down");
    scrollRect_ = customerScrollRect ? customerScrollRect->GetComponent<engine::ScrollRect>() : nullptr;
    isPointerOverItem = true;
    isHolding = true;
    StopRoutine(holdTimer_);
    holdTimer_ = StartRoutine(HoldTimer());
}

void DragHandler::Released() {
    world().log().Info("Mouse Button Up");
    isHolding = false;
    if (!canDrag) return;
    if (itemBeingDragged == this) itemBeingDragged.reset();
    isCustomerDragged = false;
    engine::Transform* parent = transform().parent();
    const bool unplaced = dragParent && parent == &dragParent->transform();
    if (unplaced) {
        SetCatchesPointer(true);
        // Dropped where no slot took it: back to its place in the tray.
        if (startParent) {
            transform().SetParent(&startParent->transform(), false);
            if (auto* rt = gameObject().GetComponent<engine::RectTransform>()) rt->anchoredPosition = startPos;
        }
    }
    SetTrayScrolling(true);
    canDrag = false;
    timer = holdTime;
}

void DragHandler::Held(const engine::Touch&) {
    if (canDrag)
        world().log().Info("Mouse Button");
    else if (!isPointerOverItem)
        isHolding = false;
}

void DragHandler::OnPointerExit(engine::PointerEventData&) { isPointerOverItem = false; }

engine::Routine DragHandler::HoldTimer() {
    // Any drift to the left, or a push to the right this fast, means the tray is scrolling.
    return HoldToPickRoutine(
        world(), {timer, isHolding, holdTime, [this] { return scrollRect_ ? scrollRect_->velocity().x : 0.0f; },
                  [this](float vx) { return vx < 0.0f || vx >= maxScrollVelocityInDrag; }, [this] { Pick(); }});
}

void DragHandler::Pick() {
    isCustomerDragged = true;
    itemBeingDragged = this;
    canDrag = true;
    SetCatchesPointer(false);
    SetTrayScrolling(false);
    if (dragParent) transform().SetParent(&dragParent->transform(), false);
    if (const engine::Touch* touch = Primary(world()); touch && !Ended(*touch)) Follow(*touch);
}

void DragHandler::Follow(const engine::Touch& touch) {
    auto* rt = gameObject().GetComponent<engine::RectTransform>();
    engine::Canvas* canvas = rt ? rt->canvas() : nullptr;
    if (!canvas) return;
    rt->SetCanvasPosition(canvas->ScreenToCanvas(touch.position) + dragOffset);
}

void DragHandler::SetCatchesPointer(bool on) {
    auto* group = gameObject().GetComponent<engine::CanvasGroup>();
    if (!group) group = &gameObject().AddComponent<engine::CanvasGroup>();
    group->blocksRaycasts = on;
}

// The tray must not scroll away under a lifted item.
void DragHandler::SetTrayScrolling(bool on) {
    if (scrollRect_) scrollRect_->SetScrollingEnabled(on);
}
