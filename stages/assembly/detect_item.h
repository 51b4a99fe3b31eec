#pragma once

#include "engine/component.h"

// On the dragged copy of a part: a rest of `count` physics steps over the lit-up target
// puts the part on the vehicle.
class DetectItem : public engine::Component {
public:
    static constexpr int kRestSteps = 10;

    int count = kRestSteps;

    void OnEnable() override;
    void OnTriggerEnter2D(engine::Collider& other) override;
    void OnTriggerStay2D(engine::Collider& other) override;
    void OnTriggerExit2D(engine::Collider& other) override;

private:
    // Every physics step of overlap counts, the first one included.
    void DropTest(engine::Collider& other);
    void Assemble(engine::Collider& other);
};
