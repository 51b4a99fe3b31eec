#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ref.h"

// A person trapped at a fire. They nod, pull faces, wave and call for help until the
// ladder takes them; the hose frees them (AvailableForRescue) by putting their fire out.
// Each shoulder's first child is its forearm.
class Rescue : public engine::Component {
public:
    // What the ladder tip looks for.
    static constexpr const char* kTag = "character";
    static constexpr float kHeadTilt = 5.0f;
    static constexpr float kNodSeconds = 1.0f;
    static constexpr float kWaveSeconds = 0.5f;
    static constexpr float kShoulderWave = 47.98f;
    static constexpr float kForearmWave = 111.4f;
    // Seconds between two changes of face and arms: a whole number from kMinPause to kMaxPause.
    static constexpr int kMinPause = 2;
    static constexpr int kMaxPause = 4;
    static constexpr float kCryVolume = 0.5f;

    engine::Ref<engine::GameObject> Expression;
    engine::Ref<engine::GameObject> LeftShoulder, RightShoulder;
    engine::Ref<engine::GameObject> Head;
    std::string ShoutSprite, AngrySprite;
    engine::Ref<engine::GameObject> HelpBubble;  // may be absent
    glm::vec3 rightShoulderStart{0.0f}, LeftShoulderStart{0.0f}, rightArmStart{0.0f}, LeftArmStart{0.0f};
    engine::Ref<engine::GameObject> BackPose;
    bool AvailableForRescue = false;
    int rand = 0, rand1 = 0;

    void Start() override;
    // A tap on someone waiting gets their call for help.
    void OnTouchDown(const engine::Touch& touch) override;
    void CheckWiring(engine::WiringCheck& check) const override;

    void ChangeShoutExpression();
    void Animate();
    void RandomRepeat();
    void Help();
    void Idle();
    // A whole fire zone went out: the arms drop, but the calls for help go on.
    void Stop();
    // Rescued: no more calls for help.
    void StopAll();
    void PlayRandomCry();

private:
    static engine::GameObject* Forearm(const engine::Ref<engine::GameObject>& shoulder);
    void TurnJoints(float rightShoulder, float rightArm, float leftShoulder, float leftArm);
    void TurnJoints(const glm::vec3& rightShoulder, const glm::vec3& rightArm, const glm::vec3& leftShoulder,
                    const glm::vec3& leftArm);
};
