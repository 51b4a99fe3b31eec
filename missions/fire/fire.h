#pragma once

#include "engine/component.h"

// The component on a fire object: the object carries the flame effect, its first child
// the smoke, and its "Fire" box is what the hose's water meets.
class Fire : public engine::Component {
public:
    static constexpr const char* kTag = "Fire";
};
