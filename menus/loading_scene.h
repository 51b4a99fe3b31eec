#pragma once

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/slider.h"
#include "engine/tween.h"

// A tap-to-continue screen: a pulsing prompt over a hidden bar that still sets the pace.
// The screen ends by itself when the bar is full (Time per frame: 400 frames), or at once
// when the prompt is tapped.
class LoadingScene : public engine::Component {
public:
    static constexpr float kPulseScale = 1.1f;
    static constexpr float kPulseSeconds = 0.5f;

    // Kept hidden; only its value is used.
    engine::Ref<engine::Slider> slider;
    // Added to the bar each frame.
    float Time = 0.0025f;
    engine::Ref<engine::GameObject> Tap;

    // Bound to the prompt.
    void TapToContinue();
    void ClickSound();
    void CloseCrossPormotion();

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnBarFull();

    engine::RoutineHandle fill_ = 0;
    engine::Tween pulse_;
};
