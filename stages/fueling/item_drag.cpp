#include "stages/fueling/item_drag.h"

#include "core/audio_manager.h"
#include "core/stage_steps.h"
#include "engine/box_collider_2d.h"
#include "engine/camera.h"
#include "engine/input.h"
#include "engine/sprite_renderer.h"
#include "engine/world.h"
#include "stages/fueling/fuel_scene_manager.h"

namespace {

constexpr float kHintZ = -1.0f;

using steps::PlaySfx;

using steps::Show;

}  // namespace

void ItemDrag::CheckWiring(engine::WiringCheck& check) const {
    check.Wired(Indicator, "Indicator");
    check.Require(IsPetrol() || IsWater(), "tagged neither \"petrol\" nor \"Water\"");
    check.Require(transform().childCount() > 0, "no nozzle picture as first child");
}

void ItemDrag::Start() {
    world().input().SetMultiTouchEnabled(false);
    if (engine::Transform* first = transform().GetChild(0)) gun = first->gameObject();
    transform().SetLocalPosition(StartPos);
    if (auto* hint = Indicator.get()) pos = hint->transform().position();
}

void ItemDrag::SetGunOrder(int order) {
    if (auto* g = gun.get())
        if (auto* sprite = g->GetComponent<engine::SpriteRenderer>()) sprite->sortingOrder = order;
}

void ItemDrag::ShowIndicator() {
    if (!isClicked) Show(Indicator, true);
}

void ItemDrag::HideIndicator() { Show(Indicator, false); }

void ItemDrag::Update() {
    if (letGo_) {
        // Physics has had its look at the nozzle where the finger lifted.
        if (!steppedSinceLift_) return;
        letGo_ = false;
        LetGo();
        return;
    }
    MoveToFinger();
}

// Before the frame's physics too: on a long frame the finger may reach the cap and lift
// within it, and only a nozzle already over the cap while still held is taken.
void ItemDrag::FixedUpdate() {
    if (letGo_)
        steppedSinceLift_ = true;
    else
        MoveToFinger();
}

void ItemDrag::MoveToFinger() {
    FuelSceneManager* scene = FuelSceneManager::Instance.get();
    if (!isDragged || (scene && scene->IsItemWorking)) return;
    const auto& touches = world().input().touches();
    if (touches.empty()) return;
    PlaceAt(touches.front().position);
}

void ItemDrag::PlaceAt(glm::vec2 screen) {
    const engine::Camera* camera = world().mainCamera();
    if (!camera) return;
    const glm::vec3 at = dragPlane.PointOn(camera->ScreenPointToRay(screen));
    transform().SetPosition({at.x + offset.x + kFingerGap.x, at.y + offset.y + kFingerGap.y, 0.0f});
}

void ItemDrag::MoveHint(bool hideForOtherKinds) {
    FuelSceneManager* scene = FuelSceneManager::Instance.get();
    engine::GameObject* hint = Indicator.get();
    if (!scene || !hint) return;
    const int kind = static_cast<int>(scene->Vehicle);
    const bool truck = kind <= static_cast<int>(Vehicles::Truck3);
    if (hideForOtherKinds && !truck && kind <= static_cast<int>(Vehicles::Helicopter)) {
        hint->SetActive(false);
        return;
    }
    if (kind < 0 || kind >= static_cast<int>(CapHints.size())) return;
    hint->SetActive(true);
    hint->transform().SetPosition({CapHints[static_cast<std::size_t>(kind)], kHintZ});
}

void ItemDrag::OnTouchDown(const engine::Touch&) {
    letGo_ = false;
    isClicked = true;
    isDragged = true;
    SetGunOrder(kDraggedOrder);
    PlaySfx(&AudioManager::ItemPick);
    FuelSceneManager* scene = FuelSceneManager::Instance.get();
    if (IsPetrol()) {
        if (scene) {
            Show(scene->HydrantIndicator, false);
            // The water pump waits while petrol is handled; the petrol job switches it back on.
            if (auto* tap = scene->FireHydrant.get()) tap->SetEnabled(false);
        }
        MoveHint(false);
    } else if (IsWater()) {
        if (scene) Show(scene->PetrolGunIndicator, false);
        MoveHint(true);
    }
}

void ItemDrag::OnTouchUp(const engine::Touch& touch) {
    FuelSceneManager* scene = FuelSceneManager::Instance.get();
    const bool frozen = scene && scene->IsItemWorking;
    if (!frozen && touch.deltaPosition != glm::vec2(0.0f)) {
        // The finger moved and lifted within this frame, and this frame may have had no
        // physics step yet: hold on over the lift point until it has.
        PlaceAt(touch.position);
        letGo_ = true;
        steppedSinceLift_ = false;
        return;
    }
    LetGo();
}

void ItemDrag::LetGo() {
    isDragged = false;
    if (IsPetrol() && !isPetrolDetected) {
        transform().SetLocalPosition(StartPos);
        if (auto* hint = Indicator.get()) hint->transform().SetPosition(pos);
        SetGunOrder(kRestOrder);
    } else if (IsWater() && !isWaterDetected) {
        // Its hint keeps pointing at the water cap.
        transform().SetLocalPosition(StartPos);
        SetGunOrder(kRestOrder);
    }
}

void ItemDrag::OnTriggerEnter2D(engine::Collider& other) {
    FuelSceneManager* scene = FuelSceneManager::Instance.get();
    // Only a nozzle in the child's hand counts: a vehicle leaving past a resting nozzle, or
    // a nozzle frozen by the other filling, fills nothing.
    if (!scene || !isDragged || scene->IsItemWorking) return;
    engine::GameObject& cap = other.gameObject();
    if (IsPetrol() && cap.CompareTag(kPetrolTag) && !isPetrolDetected) {
        world().log().Write("petrol.....");
        if (auto* box = cap.GetComponent<engine::BoxCollider2D>()) box->SetEnabled(false);
        isPetrolDetected = true;
        HideIndicator();
        PlaySfx(&AudioManager::ItemDrop);
        scene->PetrolWorking(*this);
    } else if (IsWater() && cap.CompareTag(kWaterTag) && !isWaterDetected) {
        world().log().Write("Water.....");
        isWaterDetected = true;
        if (auto* box = cap.GetComponent<engine::BoxCollider2D>()) box->SetEnabled(false);
        HideIndicator();
        PlaySfx(&AudioManager::ItemDrop);
        scene->WaterWorking(*this);
    }
}
