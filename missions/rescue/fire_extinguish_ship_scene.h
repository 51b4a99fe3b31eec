#pragma once

#include "engine/component.h"

// The fire boat's spray. Every physics step it plays on a fire, the fire's flames and smoke
// fade; once both are faint the fire is out, hidden and counted. In a room on fire the last
// fire out also ends the room's fight.
class FireExtinguishShipScene : public engine::Component {
public:
    static constexpr const char* kFireTag = "Fire";
    static constexpr float kFadeStep = 0.002f;
    static constexpr float kFaint = 0.3f;

    bool fire = false;
    bool smoke = false;

    void OnTriggerStay2D(engine::Collider& other) override;
};
