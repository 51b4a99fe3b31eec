#pragma once

#include "core/audio_manager.h"
#include "engine/component.h"
#include "engine/tween.h"

// Something on screen that has nothing for the child to do yet (a helicopter flying by, a
// person walking off) still answers a tap: it breathes once and makes a sound.
class TouchAnswer : public engine::Component {
public:
    static constexpr float kGrow = 0.12f;
    static constexpr float kSeconds = 0.15f;

    AudioManager::Clip Sound;

    void OnTouchDown(const engine::Touch& touch) override;
    void OnDisable() override;

private:
    engine::Tween breath_;
};
