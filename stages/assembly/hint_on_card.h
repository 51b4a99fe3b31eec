#pragma once

#include <glm/glm.hpp>

#include "engine/component.h"
#include "engine/rect_transform.h"
#include "engine/ref.h"

// On the workshop's hint hand: each time it is shown it starts with its fingertip on a tray
// card, wherever the screen's shape has put the tray, so the hand's slide to the vehicle
// begins where the child's finger must.
class HintOnCard : public engine::Component {
public:
    engine::Ref<engine::RectTransform> card;
    // The fingertip from the hand's centre, world units.
    glm::vec2 fingertip{0.0f};

    void OnEnable() override;
    void CheckWiring(engine::WiringCheck& check) const override;
};
