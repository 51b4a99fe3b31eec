#pragma once

#include <glm/glm.hpp>

#include "engine/component.h"
#include "engine/event_handlers.h"
#include "engine/game_object.h"
#include "engine/rect_transform.h"
#include "engine/ref.h"
#include "engine/scroll_rect.h"

// A tray item that a long press lifts out of its scroll view. A press that stays on the
// item for holdTime, without the tray scrolling, makes it the item being dragged: it moves
// under dragParent, follows the finger, and stops catching the pointer so the Slot under
// it can. Released anywhere but a slot, it goes home. The item must be a selectable (a
// button), because presses are recognised through the selected element.
class DragHandler : public engine::Component, public engine::IPointerExitHandler {
public:
    // The item that may be dragged now, or none; and whether one is.
    static engine::Ref<DragHandler> itemBeingDragged;
    static bool isCustomerDragged;
    // Statics outlive a World; a test program running several must start each afresh.
    static void ResetForTests();

    engine::Ref<engine::GameObject> customerScrollRect;
    engine::Ref<engine::RectTransform> dragParent;
    float holdTime = 0.3f;
    // Rightward tray speed (canvas units per second) from which a press counts as a scroll.
    float maxScrollVelocityInDrag = 100.0f;
    // Home: left empty, the item's parent and anchored position when it starts.
    engine::Ref<engine::RectTransform> startParent;
    glm::vec2 startPos{0.0f};
    // Where the item sits relative to the finger while dragged, in canvas units.
    glm::vec2 dragOffset{0.0f};

    float timer = 0.0f;
    bool isHolding = false;
    bool canDrag = false;
    bool isPointerOverItem = false;

    engine::RectTransform* StartParent() const { return startParent.get(); }
    glm::vec2 StartPos() const { return startPos; }
    void Reset();

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    // Hidden or destroyed in the middle of a press: the press is over.
    void OnDisable() override;
    void OnPointerExit(engine::PointerEventData& e) override;

private:
    bool Selected() const;
    void Pressed();
    void Released();
    void Held(const engine::Touch& touch);
    engine::Routine HoldTimer();
    void Pick();
    void Follow(const engine::Touch& touch);
    void SetCatchesPointer(bool on);
    void SetTrayScrolling(bool on);

    engine::Ref<engine::ScrollRect> scrollRect_;
    engine::RoutineHandle holdTimer_ = 0;
};
