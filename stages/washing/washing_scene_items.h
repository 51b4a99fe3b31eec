#pragma once

#include <glm/glm.hpp>

#include "engine/component.h"
#include "stages/washing/washing_items.h"

// The record on a tool button of the washing tray: which tool it gives, whether that tool
// is the one in hand, and the button's own scale to return to after it was enlarged.
class WashingSceneItems : public engine::Component {
public:
    bool IsSelected = false;
    WashingItems Item = WashingItems::PaintGun;
    glm::vec3 Scale{1.0f};

    WashingSceneItems() = default;
    explicit WashingSceneItems(WashingItems item) : Item(item) {}

    void Awake() override;
};
