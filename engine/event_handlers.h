#pragma once

#include <glm/glm.hpp>

#include "engine/game_object.h"
#include "engine/ref.h"

namespace engine {

// What the event system knows about one finger while it is down. Positions are screen
// pixels, origin top left.
struct PointerEventData {
    int fingerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};
    glm::vec2 pressPosition{0.0f};
    Ref<GameObject> pointerEnter;  // front-most element under the finger
    Ref<GameObject> pointerPress;  // got the pointer down; cleared when the press became a drag
    Ref<GameObject> rawPointerPress;  // front-most element when the press began
    Ref<GameObject> pointerDrag;  // takes the drag once the finger moves past dragThreshold
    bool eligibleForClick = false;
    bool dragging = false;
    // Pixels the finger must move before a drag begins; a potential-drag handler may change it
    // (a slider follows at once, a scroll view uses its own).
    float dragThreshold = 10.0f;
};

// Components implement the hooks they want; the event system finds them by type. Down,
// click and drag go to the front-most element that implements them, bubbling up through the
// parents; enter and exit go to every object of the hovered chain. Every component of the
// chosen object that implements the hook gets it, provided it is active and enabled.
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};

class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};

// Sent to the object that got the down, wherever the finger is released.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};

// Released over the object that got the down, and the press never became a drag elsewhere.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};

// Sent at press time to the object that would take a drag.
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
    // False passes drags on to the parents (a scroll view with scrolling switched off).
    virtual bool AcceptsDrag() const { return true; }
    // Asked once, when a press first moves past its threshold, with the motion from the
    // press: false passes this drag on to the parents (a sideways list and a drag that goes
    // mostly up), and if none takes it the press stays a press.
    virtual bool AcceptsDragDirection(glm::vec2 /*motion*/) const { return true; }
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};

}  // namespace engine
