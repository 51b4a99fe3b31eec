#pragma once

#include "engine/component.h"
#include "engine/ref.h"

class Rescue;

// The component on a fire object: the object carries the flame effect, its first child
// the smoke, and its "Fire" box is what the hose's water meets.
class Fire : public engine::Component {
public:
    static constexpr const char* kTag = "Fire";

    // The person trapped at this fire, if any.
    engine::Ref<Rescue> ch;

    // The fire is out: the ladder may take its person now.
    void SetKidRescueStatus();
};
