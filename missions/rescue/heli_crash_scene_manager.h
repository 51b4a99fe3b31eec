#pragma once

#include <glm/glm.hpp>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/routine.h"

class Helicopter;

// The helicopter crash: a scripted flight over the burning area, three people climbing down
// the ladder and walking off, the ladder pulled up, the lift, wobble and fall, the wreck on
// fire, and then the scene's fire-fighting group takes over until the fires are out.
class HeliCrashSceneManager : public engine::Component {
public:
    static constexpr float kFlyInSeconds = 4.0f;
    static constexpr float kLadderPause = 1.0f;
    static constexpr float kClimbSeconds = 3.0f;
    static constexpr float kWalkSeconds = 3.0f;
    static constexpr float kLiftY = 1.59f;
    static constexpr float kLiftSeconds = 1.0f;
    static constexpr float kWobbleY = 1.49f;
    static constexpr float kWobbleSeconds = 0.2f;
    static constexpr int kWobbles = 3;
    static constexpr float kFallY = -1.75f;
    static constexpr float kFallSeconds = 0.5f;
    static constexpr float kBeforeFireFighting = 1.0f;
    static constexpr float kSkipWait = 1.0f;
    static constexpr float kLoopVolume = 0.5f;
    static constexpr float kMusicVolume = 0.3f;
    static constexpr float kCompletedVolume = 0.5f;
    // Where the people walk off to, and the wreck as the fire engine sees it.
    static constexpr float kBoyWalksTo = -9.58f;
    static constexpr float kGirlWalksTo = -8.8f;
    static constexpr float kGirl1WalksTo = -6.8f;
    static constexpr glm::vec3 kWreckSeen{-2.17f, -0.62f, 0.0f};
    static constexpr float kWreckSeenScale = 0.67f;

    engine::Ref<engine::GameObject> Camera;
    engine::Ref<engine::GameObject> Helicopter;
    float EndPosX = 0.0f;
    float FloorPos = 0.0f;
    engine::Ref<::Helicopter> helicopter;
    engine::Ref<engine::GameObject> Boy, Girl, Girl1;
    engine::Ref<engine::GameObject> FrontPoseBoy, FrontPoseGirl, FrontPoseGirl1;
    engine::Ref<engine::GameObject> HelicopterSprite;
    engine::Ref<engine::GameObject> DamageHeli, HelicopterFire;
    engine::Ref<engine::GameObject> FireScene;
    engine::Ref<engine::GameObject> SkipButton;
    // The controls of the scripted part; the fire-fighting group brings its own.
    engine::Ref<engine::GameObject> CrashUI;

    void Start() override;
    void CheckWiring(engine::WiringCheck& check) const override;

    void Skip();
    void Home();

    // The scripted part has ended in the wreck and the fire-fighting group is live.
    bool crashed() const { return crashed_; }

private:
    engine::Routine Script();
    engine::Routine Press();
    engine::Routine ClimbDown(engine::GameObject* climber, engine::GameObject* walker, float walkTo);
    engine::Routine WalkAway(engine::GameObject* walker, float walkTo);
    engine::Routine SkipToWash();
    void Crash();
    void OnPanComplete();
    void ReportUsers(const char* value) const;

    bool started_ = false;
    bool crashed_ = false;
    bool leaving_ = false;
};
