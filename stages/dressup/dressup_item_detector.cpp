/*
 * Decides when the carried piece has reached its place and keeps the tally of pieces left. The
 * trigger callbacks take `count` down while the ghost rests on the matching place; Place then
 * fills that place, hides the ghost and lowers the manager's counter for the open item. The last
 * piece sends the completion event and books an advert.
 */
#include "stages/dressup/dressup_item_detector.h"

#include "core/audio_manager.h"
#include "core/event_manager.h"
#include "engine/box_collider_2d.h"
#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/sprite_renderer.h"
#include "engine/wiring_check.h"
#include "engine/world.h"
#include "services/ads_manager.h"
#include "stages/dressup/dress_up_item.h"
#include "stages/dressup/dressup_scene_manager.h"

void DressupItemDetector::OnEnable() { count = kRestSteps; }

DressUpItem* DressupItemDetector::Matching(engine::Collider& other) const {
    auto* target = other.gameObject().GetComponent<DressUpItem>();
    // DragItemDressup::Drag names the ghost after its piece; that name is the whole link between
    // piece and place.
    if (!target || ToString(target->Item) != gameObject().name()) return nullptr;
    return target;
}

void DressupItemDetector::OnTriggerStay2D(engine::Collider& other) {
    DressUpItem* target = Matching(other);
    if (!target) return;
    if (--count > 0) return;
    count = kRestSteps;
    Place(*target);
}

void DressupItemDetector::OnTriggerExit2D(engine::Collider& other) {
    if (Matching(other)) count = kRestSteps;
}

void DressupItemDetector::Place(DressUpItem& target) {
    if (auto* audio = AudioManager::instance.get()) audio->PlaySingleSFX(audio->ItemDrop, 1.0f);
    if (auto* sparkle = particle.get()) {
        sparkle->transform().SetPosition(target.transform().position());
        sparkle->Play();
    }
    // A filled place must not catch another piece; DressUpItem::OnEnable turns the box on again.
    if (auto* box = target.gameObject().GetComponent<engine::BoxCollider2D>()) box->SetEnabled(false);
    if (auto* sprite = target.gameObject().GetComponent<engine::SpriteRenderer>()) sprite->SetEnabled(true);
    // Hidden before the finger lifts, so the release is not taken for a miss.
    gameObject().SetActive(false);

    DressupSceneManager* manager = DressupSceneManager::Instance.get();
    if (!manager) return;
    const bool cap = DressupSceneManager::IsCap(manager->Dresstype);
    int& left = cap ? manager->CapItemWorking : manager->DressItemWorking;
    // Compares the value before the decrement: from 3 the calls see 3, 2 and 1, and the third goes
    // on, leaving 0. The manager's listener refills the counter.
    if (left-- != 1) return;
    world().log().Write(cap ? "Cap Working Complete" : "Dress Working Complete");
    if (auto* events = EventManager::Instance.get()) events->OnDressUpItemWorkingCompleted.Invoke(manager->Dresstype);
    // The ghost is hidden now, so the scene's manager keeps the appointment.
    manager->Invoke("ShowDirectInterstitial", kAdDelay, [] {
        if (auto* ads = AdsManager::Instance.get()) ads->ShowDirectInterstitial();
    });
}

void DressupItemDetector::CheckWiring(engine::WiringCheck& check) const { check.Wired(particle, "particle"); }
