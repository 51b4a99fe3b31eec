#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/game_object.h"
#include "engine/rect_transform.h"
#include "engine/world.h"
#include "menus/level_selection.h"
#include "tests/support/harness.h"

namespace harness {

// A child's hands on the menus: only what is shown and on the screen can be tapped.
class MenuChild {
public:
    explicit MenuChild(Harness& h, glm::vec2 screen = {1280, 720}) : h_(h), screen_(screen) {}

    bool Shown(const std::string& name) const {
        engine::GameObject* o = h_.world().Find(name, true);
        return o && o->activeInHierarchy();
    }

    // Taps the centre of a shown element; false (and no tap) when it is hidden or off screen.
    bool Tap(const std::string& name) {
        if (!Shown(name)) return false;
        auto* rt = h_.world().Find(name)->GetComponent<engine::RectTransform>();
        if (!rt) return false;
        const glm::vec2 at = rt->screenCenter();
        if (at.x < 0 || at.y < 0 || at.x > screen_.x || at.y > screen_.y) return false;
        h_.Tap(at);
        return true;
    }

    // Taps Play and waits for the loading cover to lift off the selection.
    bool OpenSelection() {
        if (!Tap("PlayButton")) return false;
        return h_.Until([&] { return !Shown("LoadingPanel") && Shown("SelectionPanel"); }, 4.0f);
    }

    // Taps the vehicle's card, waits for its big picture to drop in, and taps the picture.
    bool PickAndConfirm(int vehicleId) {
        if (!Tap("VehicleButton" + std::to_string(vehicleId))) return false;
        h_.Seconds(LevelSelection::kDropSeconds + 0.1f);
        return Tap("BG");
    }

private:
    Harness& h_;
    glm::vec2 screen_;
};

}  // namespace harness
