#pragma once

#include <vector>

#include "engine/color.h"
#include "engine/component.h"
#include "engine/ref.h"
#include "engine/sprite_renderer.h"

// On the washed vehicle: its pictures come into the bay dull with grime and brighten with
// every finished job, back to their own colours after the last one.
class VehicleShine : public engine::Component {
public:
    static constexpr float kBrightenSeconds = 0.6f;

    engine::Color Grimy{0.78f, 0.72f, 0.64f, 1.0f};
    // The vehicle's own pictures (not the dirt on it).
    std::vector<engine::Ref<engine::SpriteRenderer>> Paint;
    // How many jobs make it clean again.
    int Jobs = 1;

    void Start() override;
    void CheckWiring(engine::WiringCheck& check) const override;

private:
    void OnJobDone();

    int done_ = 0;
};
