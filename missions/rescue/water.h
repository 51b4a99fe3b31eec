#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/slider.h"

namespace engine {
class SpriteRenderer;
}

// The lake: while the helicopter's tank is dipped in it, the tank fills, one level every two
// seconds for five levels; full, it sends the helicopter back to the fire with water on board.
class Water : public engine::Component {
public:
    static engine::Ref<Water> Instance;
    // The tank's collider.
    static constexpr const char* kTankTag = "Water";
    static constexpr int kCycles = 5;
    static constexpr float kCycleSeconds = 2.0f;
    static constexpr float kFinishSeconds = 2.0f;
    static constexpr float kBarStep = 0.01f;

    engine::Ref<engine::Slider> progressbar;
    // Tank pictures by level: 0 empty, 6 full.
    std::vector<std::string> WaterFillSprite;
    engine::Ref<engine::GameObject> WaterIndicator;
    engine::RoutineHandle fill = 0;
    int count = 1;

    void Awake() override;
    void OnEnable() override;
    void CheckWiring(engine::WiringCheck& check) const override;
    void OnTriggerEnter2D(engine::Collider& other) override;
    void OnTriggerExit2D(engine::Collider& other) override;

private:
    engine::Routine FillWater(engine::Ref<engine::SpriteRenderer> sprite);
    engine::Routine FillBar(engine::Ref<engine::SpriteRenderer> sprite, float target);
    engine::Routine SwitchScene();
    void SetLakeCollider(bool on);
};
