#pragma once

#include "engine/color.h"
#include "engine/component.h"

// On the washed vehicle's picture: it comes into the bay dull with grime and brightens with
// every finished job, back to its own colours after the last one.
class VehicleShine : public engine::Component {
public:
    static constexpr float kBrightenSeconds = 0.6f;

    engine::Color Grimy{0.78f, 0.72f, 0.64f, 1.0f};
    // How many jobs make it clean again.
    int Jobs = 1;

    void Start() override;
    void CheckWiring(engine::WiringCheck& check) const override;

private:
    void OnJobDone();

    int done_ = 0;
};
