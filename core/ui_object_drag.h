#pragma once

#include <glm/glm.hpp>

#include "engine/component.h"
#include "engine/event_handlers.h"

// Free dragging: while dragged, the object sits under the finger. A UI element follows the
// pointer's canvas point; any other object takes the pointer's world point (through the
// main camera) as its local x, y and keeps its own z.
class UiObjectDrag : public engine::Component,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler {
public:
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;
    // World objects are dragged through their collider.
    void OnTouchDrag(const engine::Touch& touch) override;

private:
    void MoveTo(glm::vec2 screen);
};
