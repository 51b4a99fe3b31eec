#pragma once

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ref.h"

// Shows Target once the opening look over the fire is over: a hint that only makes sense
// when the child can drive. It sits on an object that is always shown, so it hears the
// event while Target is still hidden.
class ShowOnPanComplete : public engine::Component {
public:
    engine::Ref<engine::GameObject> Target;

    void Start() override;
    void CheckWiring(engine::WiringCheck& check) const override;
};
