#pragma once

#include <glm/glm.hpp>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/scroll_rect.h"

// The piece tray of a work panel. A still press on an entry picks its piece: the ghost
// (the Detector) then carries the piece's picture half a unit above the finger until the
// finger lifts. A swipe scrolls the tray and picks nothing; a piece let go anywhere but on
// its place goes back to the tray with a buzz.
class DragItemDressup : public engine::Component {
public:
    engine::Ref<engine::ScrollRect> ScrollRect;
    // Millimetres per second on the glass the tray may drift right and still count as held still.
    float ScrollSpeed = 10.0f;
    engine::Ref<engine::GameObject> Detector;
    float holdingTime = 0.1f;
    float timer = 0.0f;
    bool isHolding = false;
    bool isDragged = false;
    bool pickItem = false;

    static constexpr float kAboveFinger = 0.5f;

    void Start() override;
    void Update() override;
    void CheckWiring(engine::WiringCheck& check) const override;

private:
    void Press();
    void Release();
    engine::Routine HoldCheck();
    void Pick();
    void Drag();
    void SetScrolling(bool on);

    engine::RoutineHandle hold_ = 0;
    // The entry whose piece is out, so a miss puts back the right one.
    engine::Ref<engine::GameObject> picked_;
};
