#pragma once

#include <map>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/canvas.h"
#include "engine/event_handlers.h"
#include "engine/ref.h"

namespace engine {

class World;
class GameObject;
class FontCache;

// Routes the fingers to the UI, once per frame before touches reach colliders.
//
// For every finger the front-most ray cast target under it is the hovered element: enter
// and exit follow it. A press sends pointer down to the front-most element that handles it
// (bubbling up through the parents), the release sends pointer up to that same element and
// a click if the finger is still over it. The nearest drag handler above the pressed
// element that accepts the drag's direction takes it once the finger has moved past the drag
// threshold; if that is not the pressed element (a button inside a scroll view), the press
// ends there: pointer up, no click. If no handler accepts the direction the press goes on. Hooks are the I*Handler
// interfaces of engine/event_handlers.h; inactive objects and disabled components get nothing.
//
// The selected element is set when a press lands on an interactable Selectable (button,
// slider) and cleared by a press on anything else.
class EventSystem {
public:
    explicit EventSystem(World& world);
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // Step 3 of the frame.
    void Process();

    // Every ray cast target under the point (screen pixels): canvases by sortingOrder, the
    // highest first (equal orders: the later created first), and within a canvas later
    // siblings and children before earlier ones and their parents.
    std::vector<RaycastResult> RaycastAll(glm::vec2 screenPoint) const;
    // Whether that finger (-1: the mouse or first touch) is over a ray cast target now.
    bool IsPointerOverGameObject(int fingerId = -1) const;

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    void SetSelectedGameObject(GameObject* object) { selected_ = Ref<GameObject>(object); }

    // The state of a finger that is down, or null.
    const PointerEventData* pointerData(int fingerId) const;

    // How far a finger must move on the glass before a press becomes a drag (a view may ask
    // for more): a child's press rolls a millimetre or two and is still a tap.
    static constexpr float kDragThresholdMm = 3.0f;
    float dragThresholdMm = kDragThresholdMm;

    // The screen's density, for sizes a hand can feel: dots per inch, from the display when
    // the program knows it (SDL), else a phone's usual density.
    static constexpr float kDefaultDpi = 160.0f;
    float screenDpi = kDefaultDpi;
    float MillimetresToPixels(float mm) const;

    // Fonts for Text, opened once per world.
    FontCache& fonts();

private:
    struct Pointer {
        PointerEventData data;
        bool seen = false;
    };

    void Press(Pointer& p, GameObject* current);
    void Drag(Pointer& p);
    void Release(Pointer& p, GameObject* current, bool allowClick);
    void EnterExit(Pointer& p, GameObject* current);
    GameObject* FrontMost(glm::vec2 screen) const;

    World* world_;
    std::map<int, Pointer> pointers_;
    Ref<GameObject> selected_;
    std::unique_ptr<FontCache> fonts_;
};

}  // namespace engine
