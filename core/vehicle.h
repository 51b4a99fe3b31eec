#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/tween.h"
#include "engine/wiring_check.h"

class VehicleScene;

// The drivable vehicle figure of the fueling and mission scenes. It animates the figure
// in place (idle bounce, pulsing wheels and panel, blinking lights, flipping siren), spins
// the wheels while driving, swings the ladder out and in, and tells the scene's
// controllers (VehicleScene) when it reaches their marked spots. Moving the vehicle across
// the screen is the controllers' job; so are the shutters and caps, which only hang here.
class Vehicle : public engine::Component {
public:
    engine::Ref<engine::GameObject> Body;
    engine::Ref<engine::GameObject> FontWheel, BackWheel1, BackWheel2;  // BackWheel2 may be absent
    // Start with the drive animation instead of idling.
    bool PlayAnimationOnStart = true;
    engine::Ref<engine::GameObject> watershutter, axeShutter, FireShutter;
    engine::Ref<engine::GameObject> Ladder;  // may be absent
    engine::Ref<engine::GameObject> PetrolCap, WaterCap;
    engine::Ref<engine::GameObject> ControlPanel;  // may be absent; pulses while idling
    engine::Ref<engine::GameObject> Light1, Light2, Hooter;

    // The body's local position, taken each time the vehicle is shown.
    glm::vec3 startPos{0.0f};
    // The ladder's local position and the body's local y when the scene starts; every
    // bounce is relative to stratBodyPos.
    glm::vec3 LadderStartPos{0.0f};
    float stratBodyPos = 0.0f;

    engine::Tween idleTweening, forwrardTweening;
    engine::Tween frontforwrardWheelTweening, back1forwrardWheelTweening, back2forwrardWheelTweening;

    static constexpr float kBounceHeight = 0.3f;
    static constexpr float kIdleBounceSeconds = 0.5f;
    static constexpr float kDriveBounceSeconds = 0.3f;
    static constexpr float kPulseScale = 1.05f;
    static constexpr float kPulseSeconds = 0.5f;
    // A spin turns the wheel by the angle every 0.3 s, over and over: 600 degrees a second.
    static constexpr float kWheelSpinSeconds = 0.3f;
    static constexpr float kForwardSpin = 180.0f;
    static constexpr float kReverseSpin = -180.0f;
    static constexpr float kBlinkSeconds = 0.2f;
    static constexpr float kLadderOutAngle = -90.0f;
    static constexpr float kLadderTurnSeconds = 2.0f;
    static constexpr float kLadderDrop = 2.0f;
    static constexpr float kLadderDropSeconds = 1.0f;

    void OnEnable() override;
    void CheckWiring(engine::WiringCheck& check) const override;
    void Start() override;
    void OnTriggerEnter2D(engine::Collider& other) override;
    void OnTriggerExit2D(engine::Collider& other) override;

    // The drive animation without the idle bookkeeping: body bounce from where it is now,
    // and the forward spin.
    void MoveVehicle();
    void MoveForward();
    // Back to idle; the wheels keep whatever angle they have.
    void StopForward();
    void MoveReverse();
    // The controller calls one only after the other has finished.
    void MoveLadder();
    void ResetLadder();
    // One more blink loop alongside the first, so lights and siren flicker faster.
    void VehicleHooter();

    // The spin angles the scene's rules give this vehicle now.
    float ForwardSpinAngle() const;
    float ReverseSpinAngle() const;
    bool ladderBusy() const { return ladderBusy_; }

private:
    std::vector<engine::GameObject*> Wheels() const;
    std::vector<VehicleScene*> Scenes() const;
    void StartIdle();
    void StartDriveBounce();
    void StopDriveTweens();
    void WheelSpin(float angle);
    void PutBodyAt(float localY);
    engine::Routine Blink();
    engine::Routine LadderOut();
    engine::Routine LadderIn();
    static void PlayLadderLoop(bool on);

    bool ladderBusy_ = false;
};
