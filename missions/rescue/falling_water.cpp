#include "missions/rescue/falling_water.h"

#include "core/event_manager.h"
#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/particle_system.h"
#include "engine/transform.h"
#include "engine/world.h"

// A fire, as the water meets it: its "Fire" box under the flames object, the smoke as the
// flames' first child.
void FallingWater::OnTriggerStay2D(engine::Collider& other) {
    if (!other.enabled() || !other.gameObject().CompareTag(kFireTag)) return;
    engine::Transform* parent = other.transform().parent();
    if (!parent) return;
    engine::GameObject& fire = parent->gameObject();
    if (engine::Transform* smokeAt = fire.transform().GetChild(0))
        if (auto* smoke = smokeAt->gameObject().GetComponent<engine::ParticleSystem>())
            if (smoke->startColor.a > kSmokeFloor) smoke->startColor.a -= kFadeStep;
    if (auto* flames = fire.GetComponent<engine::ParticleSystem>()) {
        if (flames->startColor.a > 0.0f) {
            flames->startColor.a -= kFadeStep;
            return;
        }
        flames->Stop();
    }
    // Never counted twice.
    other.SetEnabled(false);
    world().log().Write("Fire out: " + fire.name());
    if (auto* events = EventManager::Instance.get()) events->OnSingleFireExtinguish.Invoke();
}
