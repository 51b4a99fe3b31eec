/*
 * Lets a finger carry the child from the seat to the stretcher. Touching down switches to the
 * carried look and sets isDragged, Update then follows the first touch, and letting go puts the
 * child back in the seat unless isDetected says the stretcher is underneath. The trigger callbacks
 * feed one shared count, and the step that reaches kStepsToRescue parents the child to the
 * stretcher, disables this component and tells the scene manager. Start has to run before the
 * first release, because it saves the position and sprite that a missed drop restores.
 */
#include "missions/rescue/drag_kid.h"

#include "core/audio_manager.h"
#include "core/stage_steps.h"
#include "engine/box_collider_2d.h"
#include "engine/camera.h"
#include "engine/collider.h"
#include "engine/sprite_renderer.h"
#include "engine/world.h"
#include "missions/rescue/car_acident_scene_manager.h"

namespace {

using steps::PlaySfx;

}  // namespace

void DragKid::Start() {
    world().input().SetMultiTouchEnabled(false);
    startPos = transform().localPosition();
    if (auto* picture = gameObject().GetComponent<engine::SpriteRenderer>()) defaultSprite = picture->sprite;
}

void DragKid::SetBox(glm::vec2 size, glm::vec2 at) {
    if (auto* box = gameObject().GetComponent<engine::BoxCollider2D>()) {
        box->size = size;
        box->offset = {at, 0.0f};
    }
}

void DragKid::OnTouchDown(const engine::Touch&) {
    if (!enabled()) return;
    isDragged = true;
    if (auto* picture = gameObject().GetComponent<engine::SpriteRenderer>()) picture->sprite = RescueKid;
    transform().SetLocalScale(glm::vec3(kCarriedScale));
    SetBox(kCarriedBox, kCarriedBoxAt);
    PlaySfx(&AudioManager::ItemPick);
    if (auto* scene = CarAcidentSceneManager::Instance.get())
        if (auto* body = scene->GreenBody.get())
            if (engine::Transform* hint = body->transform().GetChild(0)) hint->gameObject().SetActive(false);
}

void DragKid::Update() {
    if (!isDragged) return;
    const auto& touches = world().input().touches();
    const engine::Camera* camera = world().mainCamera();
    if (touches.empty() || !camera) return;
    // The touch is cast through the camera onto dragPlane, so the finger's screen position becomes
    // a world position.
    const glm::vec3 at = dragPlane.PointOn(camera->ScreenPointToRay(touches.front().position));
    transform().SetPosition({at.x + offset.x, at.y + offset.y + kFingerGap, 0.0f});
}

// The first step on the stretcher counts like every later one.
void DragKid::OnTriggerEnter2D(engine::Collider& other) { OnStretcherStep(other); }

void DragKid::OnTriggerStay2D(engine::Collider& other) { OnStretcherStep(other); }

// Enter and stay both land here. With kStepsToRescue at 10, the tenth call takes the child, and
// the equality test keeps a later call from taking it again.
void DragKid::OnStretcherStep(engine::Collider& other) {
    if (!enabled() || !other.gameObject().CompareTag(kStretcherTag)) return;
    world().log().Write("Strecther");
    isDetected = true;
    // Never reset: every moment on the stretcher counts, over as many tries as it takes.
    if (++count == kStepsToRescue) OnTheStretcher(other.gameObject());
}

void DragKid::OnTriggerExit2D(engine::Collider& other) {
    if (other.gameObject().CompareTag(kStretcherTag)) isDetected = false;
}

void DragKid::OnTheStretcher(engine::GameObject& stretcher) {
    isDragged = false;
    // Parented before the local position and scale are written, because kOnStretcher is measured
    // from the stretcher and not from the old parent.
    transform().SetParent(&stretcher.transform(), true);
    if (auto* box = gameObject().GetComponent<engine::BoxCollider2D>()) box->SetEnabled(false);
    SetEnabled(false);
    transform().SetLocalPosition(kOnStretcher);
    transform().SetLocalScale(glm::vec3(1.0f));
    PlaySfx(&AudioManager::WorkingCompleteSound);
    if (auto* scene = CarAcidentSceneManager::Instance.get()) scene->RescueKid();
}

void DragKid::OnTouchUp(const engine::Touch&) {
    isDragged = false;
    // Let go over the stretcher: the child stays and is taken within a few steps.
    if (isDetected || !enabled()) return;
    if (auto* picture = gameObject().GetComponent<engine::SpriteRenderer>()) picture->sprite = defaultSprite;
    transform().SetLocalScale(glm::vec3(kSeatedScale));
    // Start saved a local position, so the seat is found again relative to the parent even if that
    // has moved.
    transform().SetLocalPosition(startPos);
    SetBox(kSeatedBox, glm::vec2(0.0f));
    PlaySfx(&AudioManager::ItemMiss);
}
