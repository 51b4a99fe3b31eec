#pragma once

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ref.h"

// An area beside the burning tower: the helicopter flying into it brings out the ladder lever.
class HelileverTrigger : public engine::Component {
public:
    // The name of the helicopter's own collider object.
    static constexpr const char* kHeliName = "Heli";

    engine::Ref<engine::GameObject> Lever;

    void CheckWiring(engine::WiringCheck& check) const override;
    void OnTriggerEnter2D(engine::Collider& other) override;
};
