#pragma once

#include <glm/glm.hpp>

#include "engine/component.h"
#include "engine/event_handlers.h"
#include "engine/rect_transform.h"
#include "engine/ref.h"
#include "engine/ui_event.h"

namespace engine {

// A scroll view: the finger drags `content` (a child of the viewport, moved through its
// anchoredPosition) inside the viewport (its own rectangle unless set; give the viewport a
// RectMask2D to clip). A press must move dragThresholdMm millimetres on the glass before it
// scrolls (a phone's feel on any screen: the pixels come from the event system's screenDpi);
// a view that scrolls one way only ignores a drag that goes mostly the other way, so a
// finger pulling a card up out of a sideways tray does not scroll it. A press on a button
// inside that turns into a scroll releases the button without a click.
//
// velocity is the content's speed in canvas units per second (negative x: moving left).
// After a release the content glides on (inertia), slowing by decelerationRate per second;
// past an edge it springs back (Elastic, taking about `elasticity` seconds), stops hard
// (Clamped), or goes anywhere (Unrestricted). normalizedPosition is 0 at the left / bottom
// edge and 1 at the right / top edge.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    // A child's fingertip flattens and rolls a few millimetres while it presses; a press that
    // stays within this is still a press (the trays' hold-to-pick counts on it), and a swipe
    // has gone much further within a few frames.
    static constexpr float kDragThresholdMm = 4.0f;
    float dragThresholdMm = kDragThresholdMm;
    // Off: drags pass by (to a parent that takes them, else nowhere) and the content stays put.
    bool scrollingEnabled = true;

    UiEvent<glm::vec2> onValueChanged;  // the new normalized position
    UiEvent<> onBeginDrag;
    UiEvent<> onEndDrag;

    // Switching off also stops the content and ends a drag in progress.
    void SetScrollingEnabled(bool on);
    glm::vec2 velocity() const { return velocity_; }
    // The same on the glass, millimetres per second (from the canvas scale and screenDpi).
    glm::vec2 velocityMillimetres() const;
    void SetVelocity(glm::vec2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = glm::vec2(0.0f); }
    bool dragging() const { return dragging_; }

    glm::vec2 normalizedPosition() const { return {NormalizedAxis(0), NormalizedAxis(1)}; }
    void SetNormalizedPosition(glm::vec2 p);
    float horizontalNormalizedPosition() const { return NormalizedAxis(0); }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedAxis(v, 0); }
    float verticalNormalizedPosition() const { return NormalizedAxis(1); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedAxis(v, 1); }

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    bool AcceptsDrag() const override { return scrollingEnabled; }
    bool AcceptsDragDirection(glm::vec2 motion) const override;

    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    RectTransform* viewRect() const;
    // The viewport's rectangle and the content's bounds, both in the viewport's own space.
    bool Bounds(Rect& view, Rect& contentBounds) const;
    glm::vec2 Offset(const Rect& view, const Rect& contentBounds, glm::vec2 delta) const;
    void SetContentPosition(glm::vec2 p);
    float NormalizedAxis(int axis) const;
    void SetNormalizedAxis(float value, int axis);

    glm::vec2 velocity_{0.0f};
    bool dragging_ = false;
    int dragFinger_ = -1;
    glm::vec2 pointerStart_{0.0f};
    glm::vec2 contentStart_{0.0f};
    glm::vec2 prevPosition_{0.0f};
};

}  // namespace engine
