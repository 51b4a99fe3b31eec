#pragma once

#include <string>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/sprite_renderer.h"
#include "engine/tween.h"

// Brings a front-view driver to life: the head and shoulders sway, the figure breathes,
// blinks and now and then shouts; while waiting to be chosen it jumps for joy every `Time`
// seconds, and it cheers whenever an item is finished.
class DressupCharacterAnimation : public engine::Component {
public:
    engine::Ref<engine::GameObject> EyeBlink;
    engine::Ref<engine::GameObject> Head, LeftShoulder, RightShoulder;
    engine::Ref<engine::SpriteRenderer> Expression;
    std::string Shout;
    std::string Smile;
    engine::Ref<engine::GameObject> Ch;
    bool PlayOnStart = false;
    float Time = 3.0f;
    float jumpPos = 2.87f;
    float DefaultjumpPos = 0.0f;
    engine::RoutineHandle jumpRoutine = 0;
    engine::Tween scaling;

    static constexpr float kSwayDegrees = 2.0f;
    static constexpr float kSwaySeconds = 1.0f;
    static constexpr float kBreath = 1.02f;
    static constexpr float kBreathSeconds = 0.5f;
    static constexpr float kUpSeconds = 0.3f;
    static constexpr float kDownSeconds = 0.1f;
    static constexpr float kCheerDelay = 1.0f;
    static constexpr float kCheerY = 2.87f;
    static constexpr float kBlinkSeconds = 0.5f;
    static constexpr float kShoutSeconds = 1.0f;

    void OnEnable() override;
    void Start() override;
    void CheckWiring(engine::WiringCheck& check) const override;

    void PlayAnimations();
    void StopJump();

    engine::Routine Jump();
    engine::Routine EyeBlinkAnimation();
    engine::Routine ShoutAnimation();
    engine::Routine PlaySound();

private:
    void OnLoadingComplete();
    void Cheer();
    bool Shown() const;
    int WholeSeconds(int min, int max);

    engine::Tween jump_;
};
