/*
 * Keeps the indoor door hidden until enough single-fire events have arrived, then swaps the fire
 * spots and bar for it.
 */
#include "menus/sub_scene_manager.h"

#include "core/event_manager.h"
#include "engine/world.h"

void SubSceneManager::Start() {
    if (auto* door = IndoorButto.get()) door->gameObject().SetActive(false);
    if (auto* events = EventManager::Instance.get())
        events->OnSingleFireExtinguish.AddListener(*this, [this] { OnSingleFireExtinguish(); });
    else
        world().log().Write("SubSceneManager: no event hub; the indoor door stays shut");
}

void SubSceneManager::OnSingleFireExtinguish() {
    ++tempcount;
    // An exact match makes the change happen once: with 3 asked for, the third fire opens the door
    // and a fourth does nothing.
    if (tempcount != LevelCompleteCount) return;
    world().log().Write("Show Indoor Scene Pointer");
    if (auto* door = IndoorButto.get()) door->gameObject().SetActive(true);
    for (auto& spot : Trigger)
        if (auto* s = spot.get()) s->SetActive(false);
    if (auto* bar = FireProgressBar.get()) bar->SetActive(false);
}
