#pragma once

#include <glm/glm.hpp>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ref.h"

// The trigger area round the people in the water: when the rescue ship comes into it, the
// bar shows and the hint hand starts sliding from the ring to them.
class TubeIndicatorTrigger : public engine::Component {
public:
    static constexpr const char* kRescueShipName = "yellowShip";

    engine::Ref<engine::GameObject> Indicator;
    // Where the hand slides to, in world space: the people.
    glm::vec3 PointAt{9.77f, -0.69f, 0.0f};

    void OnTriggerEnter2D(engine::Collider& other) override;
};
