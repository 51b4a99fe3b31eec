#pragma once

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ref.h"

// The hook under the tow truck's crane. A wreck that stays on it long enough is lifted:
// it hangs from the hook, the crane arm rises, and the car is drawn over the truck.
class HookCar : public engine::Component {
public:
    static engine::Ref<HookCar> Instance;
    static constexpr int kStepsToLift = 15;
    static constexpr const char* kGreenTag = "greencar";
    static constexpr const char* kRedTag = "redcar";

    engine::Ref<engine::GameObject> Rod;
    bool isCarHooked = false;
    int count = 0;

    void Awake() override;
    void OnDestroy() override;
    void CheckWiring(engine::WiringCheck& check) const override;
    void OnTriggerEnter2D(engine::Collider& other) override;
    void OnTriggerStay2D(engine::Collider& other) override;
    void OnTriggerExit2D(engine::Collider& other) override;

private:
    void OnContactStep(engine::Collider& other);
    void Lift(engine::GameObject& car, bool green);
};
