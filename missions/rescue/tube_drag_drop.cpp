/*
 * Lets the child drag the rescue ring onto a person in the water and brings that person to the
 * ship. The ring follows the finger until a trigger with the kid tag sets isDetected;
 * OnTriggerStay2D counts steps and calls Catch, which ties ring and person together and starts
 * Pull. PulledAboard separates them, stands the person on deck, sends the ring home and reports to
 * the event hub. isRescuingKid stays set from Catch to the end of PulledAboard, so the ring
 * ignores other people meanwhile. The last rescue calls ShipSceneManager::RescueComplete.
 */
#include "missions/rescue/tube_drag_drop.h"

#include "core/audio_manager.h"
#include "core/event_manager.h"
#include "engine/camera.h"
#include "engine/collider.h"
#include "engine/particle_system.h"
#include "engine/tweens.h"
#include "engine/wiring_check.h"
#include "engine/world.h"
#include "missions/fire/rescue.h"
#include "missions/rescue/ship_scene_manager.h"
#include "services/ads_manager.h"

namespace {

using Clip = AudioManager::Clip AudioManager::*;

void Sfx(Clip slot) {
    if (auto* audio = AudioManager::instance.get()) audio->PlaySingleSFX(audio->*slot, 1.0f);
}

void HideFirstChild(engine::GameObject& o) {
    if (engine::Transform* first = o.transform().GetChild(0)) first->gameObject().SetActive(false);
}

// Where the ring sits on a person who has caught it: round the boy's waist a little lower.
constexpr glm::vec3 kOnBoy{0.4499998f, -1.22f, 0.0f};
constexpr glm::vec3 kOnGirl{0.4499998f, -1.04f, 0.0f};

}  // namespace

void TubeDragDrop::CheckWiring(engine::WiringCheck& check) const { check.Wired(Parent, "Parent"); }

void TubeDragDrop::Start() {
    // One ring, one finger.
    world().input().SetMultiTouchEnabled(false);
    // Local to the parent: the ring's place after a miss, the goal of the pull and its place again
    // after a rescue.
    startPos = transform().localPosition();
    startScale_ = transform().localScale();
}

void TubeDragDrop::ShowHint(bool shown) {
    if (engine::Transform* first = transform().GetChild(0)) first->gameObject().SetActive(shown);
}

void TubeDragDrop::OnTouchDown(const engine::Touch&) {
    isDragged = true;
    Sfx(&AudioManager::ItemPick);
    ShowHint(false);
}

void TubeDragDrop::Update() {
    if (!isDragged || isDetected) return;
    const engine::Touch* touch = world().input().primaryTouch();
    const engine::Camera* camera = world().mainCamera();
    if (!touch || !camera) return;
    const glm::vec3 at = dragPlane.PointOn(camera->ScreenPointToRay(touch->position));
    transform().SetPosition({at.x + offset.x, at.y + offset.y + kFingerGap, 0.0f});
}

void TubeDragDrop::OnTouchUp(const engine::Touch&) {
    if (!isDragged && !isDetected && !isRescue) return;
    isDragged = false;
    // On a person but not yet caught, the ring stays where it was let go, and OnTriggerStay2D goes
    // on counting to the catch.
    if (isDetected || isRescue) {
        Sfx(&AudioManager::ItemDrop);
        Sfx(&AudioManager::TubeDropSound);
        return;
    }
    transform().SetLocalPosition(startPos);
    Sfx(&AudioManager::ItemMiss);
}

void TubeDragDrop::OnTriggerEnter2D(engine::Collider& other) {
    if (!isRescuingKid && other.gameObject().CompareTag(kKidTag)) isDetected = true;
}

void TubeDragDrop::OnTriggerStay2D(engine::Collider& other) {
    if (isRescuingKid || !other.gameObject().CompareTag(kKidTag)) return;
    // Touching someone, the ring stays on them instead of following the finger.
    isDetected = true;
    // Never reset: the first catch takes ten steps, every later one is at once.
    if (++count < kCatchSteps) return;
    Catch(other.gameObject());
}

void TubeDragDrop::OnTriggerExit2D(engine::Collider& other) {
    if (other.gameObject().CompareTag(kKidTag)) isDetected = false;
}

void TubeDragDrop::Catch(engine::GameObject& person) {
    isDetected = isRescue = isRescuingKid = true;
    isDragged = false;
    ++RescueCount;
    // Done before the ring becomes a child of the person, so that someone without other children
    // does not have the ring hidden.
    HideFirstChild(person);
    if (auto* box = person.GetComponent<engine::Collider>()) box->SetEnabled(false);
    transform().SetParent(&person.transform(), true);
    transform().SetLocalPosition(person.name() == kBoyName ? kOnBoy : kOnGirl);
    // From here the person's local position is in the ship's space, which Pull needs: it moves
    // them to startPos, the ring's own resting place there.
    if (engine::GameObject* ship = Parent.get()) person.transform().SetParent(&ship->transform(), true);
    Sfx(&AudioManager::RescueTubeSound);
    StartRoutine(Pull(person));
}

// Holds a ref of its own and checks it after each wait, as the person may be gone by then.
engine::Routine TubeDragDrop::Pull(engine::Ref<engine::GameObject> person) {
    co_await engine::Wait{kPullDelay};
    engine::GameObject* p = person.get();
    if (!p) co_return;
    co_await engine::DOLocalMove(p->transform(), startPos, kPullSeconds).SetEase(engine::Ease::Linear);
    if ((p = person.get())) PulledAboard(*p);
}

// Catch has already raised RescueCount, so the first person asks with 1; anything but 1 or 2 gives
// spot3.
glm::vec3 TubeDragDrop::SpotFor(int rescued) const {
    switch (rescued) {
        case 1:
            return spot1;
        case 2:
            return spot2;
        default:
            return spot3;
    }
}

void TubeDragDrop::PulledAboard(engine::GameObject& person) {
    // The ring leaves before the person is scaled to kDeckScale, or it would be scaled with them.
    // Changing parents while keeping the world pose can alter its local scale, so that is put back
    // too.
    if (engine::GameObject* ship = Parent.get()) {
        transform().SetParent(&ship->transform(), true);
        transform().SetLocalPosition(startPos);
        transform().SetLocalScale(startScale_);
    }
    isDetected = false;
    person.transform().SetLocalScale(glm::vec3(kDeckScale));
    const glm::vec3 spot = SpotFor(RescueCount);
    person.transform().SetLocalPosition({spot.x, kDeckY, 0.0f});
    ShipSceneManager* scene = ShipSceneManager::Instance.get();
    if (scene) {
        if (auto* burst = scene->Particle.get()) {
            burst->transform().SetPosition(person.transform().position());
            burst->Play();
        }
        scene->Aboard(person);
    }
    if (auto* events = EventManager::Instance.get()) events->OnSingleFireExtinguish.Invoke();
    HideFirstChild(person);
    isRescue = false;
    if (auto* calls = person.GetComponent<Rescue>()) calls->StopAll();
    Sfx(&AudioManager::Nice);
    isRescuingKid = false;
    if (RescueCount != kPeople) return;
    world().log().Write("Rescue Complete!");
    Invoke("ShowInterstitial", kAdDelay, [] {
        if (auto* ads = AdsManager::Instance.get()) ads->ShowMediationInterstitial();
    });
    // Looked up again, since the event's listeners have run in between.
    if ((scene = ShipSceneManager::Instance.get())) scene->RescueComplete();
}
