#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "core/audio_manager.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/tween.h"

// The helicopter of the air missions, animated in place: tail rotor, hovering bob, the
// nose-down tilt and facing while flying, the sliding door over the cabin picture, and a
// rope ladder of three sections that the lever lowers and raises one section per press.
// Its first child is the body. The controllers fly it; this only makes it look alive.
class Helicopter : public engine::Component {
public:
    using Rungs = std::vector<engine::Ref<engine::GameObject>>;

    static constexpr float kTailFanTurn = -180.0f;
    static constexpr float kTailFanSeconds = 0.1f;
    static constexpr float kBob = 0.03f;
    static constexpr float kBobSeconds = 0.5f;
    static constexpr float kTilt = -3.58f;
    static constexpr float kTurnSeconds = 0.3f;
    static constexpr float kDoorOpenX = 2.46f;
    static constexpr float kDoorClosedX = 0.79f;
    static constexpr float kDoorSeconds = 0.5f;
    static constexpr float kDoorCloseDelay = 1.0f;
    static constexpr float kLeverSeconds = 1.0f;
    static constexpr float kRungWait = 0.001f;

    engine::Ref<engine::GameObject> Fan, TailFan;
    // Each section's rungs, top to bottom.
    Rungs Step1, Step2, Step3;
    engine::Ref<engine::GameObject> LadderLever;  // may be absent
    engine::Ref<engine::GameObject> Door, Interior;
    // Grab areas of the second and third sections.
    engine::Ref<engine::GameObject> Col1, Col2;
    bool isFlip = false;
    engine::Ref<engine::GameObject> Ladder;
    glm::vec3 LadderPosForwrd{0.0f}, LadderPosbackward{0.0f};
    bool isPlayIdle = true;
    AudioManager::Clip LeverSound;
    engine::Tween idle;
    int count = 0;
    bool isLadderDown = false;
    bool isActive = false;

    void Start() override;
    void CheckWiring(engine::WiringCheck& check) const override;

    void IdleHelicopter();
    void MoveHelicopter();
    void ReverseMoveHelicopter();
    void Stop();
    void MoveUp();
    void MoveDown();
    void ResumeIdle();
    // The lever: one ladder section per press, down three times, then up three times.
    void DownLadder();

    engine::Routine downladder(Rungs ladder, bool active, engine::Ref<engine::GameObject> col);
    engine::Routine pullladder(Rungs ladder, bool active, engine::Ref<engine::GameObject> col);

private:
    engine::Transform* BodyTransform() const;
    void Turn(float yaw, float fromRoll, float toRoll);
    void TurnLever(const glm::vec3& to, bool backToZero);
    void OnSwitchWaterScene(bool toLake);
    engine::Routine OpenDoorThenLower();
    engine::Routine CloseDoor(bool withSound);
    engine::Routine LeverTurn(glm::vec3 to, bool backToZero);

    engine::Tween tailSpin_, turn_;
    // The body's height when the scene starts: every bob of the body starts from here.
    float bodyRestY_ = 0.0f;
};
