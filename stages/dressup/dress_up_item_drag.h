#pragma once

#include <glm/glm.hpp>

#include "core/dress_type.h"
#include "engine/component.h"
#include "engine/routine.h"

namespace engine {
class Collider;
}

// A finished cap or suit beside the driver. Held still for a moment it comes up, a little
// bigger, one unit above the finger; resting on the matching part of the driver (a cap on
// the head, a suit on the body) for `kRestSteps` physics steps puts it on. Let go anywhere
// else, it goes back to where it was.
class DressUpItemDrag : public engine::Component {
public:
    static constexpr int kRestSteps = 10;
    static constexpr float kAboveFinger = 1.0f;
    static constexpr float kGrowBy = 0.15f;

    DressType dresstype = DressType::Cap1;
    glm::vec3 startPos{0.0f};
    glm::vec3 startScale{1.0f};
    float holdingTime = 0.1f;
    float timer = 0.0f;
    bool isHolding = false;
    bool isDragged = false;
    int count = 0;

    DressUpItemDrag() = default;
    explicit DressUpItemDrag(DressType type) : dresstype(type) {}

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnTouchDown(const engine::Touch& touch) override;
    void OnTouchUp(const engine::Touch& touch) override;
    void OnTriggerStay2D(engine::Collider& other) override;
    void OnTriggerExit2D(engine::Collider& other) override;

private:
    engine::Routine HoldCheck();
    bool Fits(const engine::Collider& other) const;
    void GoHome();

    engine::RoutineHandle hold_ = 0;
};
