#pragma once

#include "engine/component.h"

// The water falling from the helicopter's tank: every fire it pours on fades, flames and
// smoke alike, at the hose's pace, until it goes out and counts one step of the mission.
class FallingWater : public engine::Component {
public:
    static constexpr const char* kFireTag = "Fire";
    static constexpr float kFadeStep = 0.007f;
    static constexpr float kSmokeFloor = 0.3f;

    void OnTriggerStay2D(engine::Collider& other) override;
};
