#pragma once

#include "engine/component.h"
#include "engine/event_handlers.h"

// A place a DragHandler item can be dropped on. The finger lifting over the slot while an
// item is being dragged moves the item's home container under the slot, where it was let go.
// The slot needs a ray cast target (an image) to notice the pointer.
class Slot : public engine::Component, public engine::IPointerEnterHandler, public engine::IPointerExitHandler {
public:
    bool isEntered = false;

    void OnPointerEnter(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;
    void Update() override;

private:
    void Take();
};
