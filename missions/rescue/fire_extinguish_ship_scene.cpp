/*
 * Fades the smoke and flames of a burning object for as long as the contact lasts, then hides the
 * object and reports it out. The fire and smoke flags carry what was found faint from one call to
 * the next, and both are cleared when a fire goes out.
 */
#include "missions/rescue/fire_extinguish_ship_scene.h"

#include "core/event_manager.h"
#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/particle_system.h"
#include "engine/world.h"
#include "missions/fire/indoor_scene_manager.h"

void FireExtinguishShipScene::OnTriggerStay2D(engine::Collider& other) {
    if (!other.gameObject().CompareTag(kFireTag)) return;
    engine::Transform* parent = other.transform().parent();
    if (!parent) return;
    engine::GameObject& burning = parent->gameObject();
    if (engine::Transform* smokeAt = burning.transform().GetChild(0))
        if (auto* cloud = smokeAt->gameObject().GetComponent<engine::ParticleSystem>()) {
            // Starting from an alpha of 1.0, the smoke needs about (1.0 - 0.3) / 0.002 = 350 calls
            // to become faint.
            if (cloud->startColor.a > kFaint)
                cloud->startColor = {0.0f, 0.0f, 0.0f, cloud->startColor.a - kFadeStep};
            else
                smoke = true;
        }
    if (auto* flames = burning.GetComponent<engine::ParticleSystem>()) {
        if (flames->startColor.a > kFaint) {
            flames->startColor = {1.0f, 254.0f / 255.0f, 100.0f / 255.0f, flames->startColor.a - kFadeStep};
            if (!fire) return;
        } else {
            fire = true;
        }
    }
    if (!smoke) return;
    fire = smoke = false;
    burning.SetActive(false);
    world().log().Write("Fire out: " + burning.name());
    auto* events = EventManager::Instance.get();
    if (events) events->OnSingleFireExtinguish.Invoke();
    // Used in a room on fire: the last fire out ends the room's fight and puts the spray away.
    const IndoorSceneManager* room = IndoorSceneManager::Instance.get();
    // Without an IndoorSceneManager the spray stays active here, ready for the next fire, and
    // OnFireExtinguish is not raised.
    if (!room || room->AnyFireShown()) return;
    if (events) events->OnFireExtinguish.Invoke();
    gameObject().SetActive(false);
}
