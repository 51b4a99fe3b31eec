/*
 * Reacts only to an object with the rescue ship's exact name; the bar and the hint are looked up
 * separately, so one can be missing without stopping the other.
 */
#include "missions/rescue/tube_indicator_trigger.h"

#include "engine/collider.h"
#include "missions/rescue/ship_scene_manager.h"

void TubeIndicatorTrigger::OnTriggerEnter2D(engine::Collider& other) {
    if (other.gameObject().name() != kRescueShipName) return;
    ShipSceneManager* scene = ShipSceneManager::Instance.get();
    if (!scene) return;
    if (engine::GameObject* bar = scene->ProgressBar.get()) bar->SetActive(true);
    if (engine::GameObject* hint = Indicator.get()) scene->SlideIndicator(*hint, PointAt, true);
}
