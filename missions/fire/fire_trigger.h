#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ref.h"

// A fire zone on the street (an object named "Trigger"): the fires the truck must put out there.
class FireTrigger : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> Fire;
};
