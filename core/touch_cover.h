#pragma once

#include <vector>

#include "engine/collider.h"
#include "engine/component.h"
#include "engine/ref.h"

// On a panel that covers the screen: while it is shown, the things of the world under it
// take no touches, so a touch beside the panel is the panel's and nothing else's (touches
// go to the world's colliders whatever the interface draws over them).
class TouchCover : public engine::Component {
public:
    std::vector<engine::Ref<engine::Collider>> Covered;

    void OnEnable() override;
    void OnDisable() override;

private:
    // Only what was on goes back on.
    std::vector<engine::Ref<engine::Collider>> switchedOff_;
};
