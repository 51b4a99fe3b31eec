#pragma once

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ref.h"

// A person waiting on the burning tower. When a grab area of the helicopter's hanging ladder
// rests on them for ten physics steps in a row, they climb aboard and count as rescued.
class RescueDetection : public engine::Component {
public:
    // The grab areas of the ladder's middle and bottom sections.
    static constexpr const char* kMiddleTag = "step1";
    static constexpr const char* kBottomTag = "step2";
    static constexpr int kRestSteps = 10;
    static constexpr float kClimbSeconds = 4.0f;
    static constexpr float kCountedAfter = 4.0f;
    static constexpr float kLakeButtonAfter = 5.0f;
    // Climbs end at the cabin: from the bottom section further than from the middle one.
    static constexpr float kClimbFromBottom = 5.85607f;
    static constexpr float kClimbFromMiddle = 3.61f;
    static constexpr float kButtonPulse = 2.5f;
    static constexpr float kButtonPulseSeconds = 0.5f;
    static constexpr int kAdEvery = 2;

    engine::Ref<engine::GameObject> BackPose;
    int count = 0;
    // Shared by every person of the scene, for the ad breaks.
    static bool firstTime;
    static int Adcount;

    void Start() override;
    void CheckWiring(engine::WiringCheck& check) const override;
    void OnTriggerStay2D(engine::Collider& other) override;
    void OnTriggerExit2D(engine::Collider& other) override;

    void EnableWaterButton();
    void WaitInvoke();

private:
    static bool IsGrabArea(const engine::Collider& other);
    void PickUp(engine::GameObject& grab);
    void AfterClimb();

    double countedStep_ = -1.0;
};
