#pragma once

#include <vector>

#include "core/click_item.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ref.h"

// Counts the single fires put out in the street fire and, at the count the scene asks
// for, opens the way to the fire inside the building.
class SubSceneManager : public engine::Component {
public:
    int LevelCompleteCount = 0;
    int tempcount = 0;
    // The door into the building; hidden until enough fires are out.
    engine::Ref<ClickItem> IndoorButto;
    // The fire spots; they go once the door shows.
    std::vector<engine::Ref<engine::GameObject>> Trigger;
    // The fire controller's progress bar, wired by the scene; it goes with the fire spots.
    engine::Ref<engine::GameObject> FireProgressBar;

    void Start() override;

private:
    void OnSingleFireExtinguish();
};
