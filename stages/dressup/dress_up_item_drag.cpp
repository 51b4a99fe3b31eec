/*
 * Lets a finished cap or suit be held, carried and put on the driver. A touch starts HoldCheck,
 * which sets isDragged once the hold has lasted; Update then follows the finger, while the trigger
 * callbacks count steps on a fitting part and hand the item to DressupSceneManager::ChangeItem.
 * Letting go before that sends it home.
 */
#include "stages/dressup/dress_up_item_drag.h"

#include "core/audio_manager.h"
#include "core/click_item.h"
#include "engine/camera.h"
#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/tween_manager.h"
#include "engine/world.h"
#include "stages/dressup/dressup_scene_manager.h"

void DressUpItemDrag::Awake() {
    // The scene manager adds this component to an item at rest; its bounce starts with a delay, so
    // the pose stored here is the resting one.
    startScale = transform().localScale();
    startPos = transform().position();
}

void DressUpItemDrag::OnEnable() {
    world().input().SetMultiTouchEnabled(false);
    isHolding = false;
    timer = holdingTime;
    isDragged = false;
    // ChangeItem shows the item again when another of its kind is put on, and it must then stand
    // in its old place, not on the driver.
    transform().SetPosition(startPos);
}

void DressUpItemDrag::OnTouchDown(const engine::Touch&) {
    isHolding = true;
    StopRoutine(hold_);
    hold_ = StartRoutine(HoldCheck());
}

engine::Routine DressUpItemDrag::HoldCheck() {
    while (timer > 0.0f && isHolding) {
        timer -= world().time().deltaTime;
        co_await engine::NextFrame{};
    }
    if (!isHolding) {
        timer = holdingTime;
        co_return;
    }
    world().log().Write("Item Picked");
    if (auto* audio = AudioManager::instance.get()) audio->PlaySingleSFX(audio->ItemPick, 1.0f);
    // The finishing bounce must not pull the item out of the finger.
    world().tweens().Kill(transform());
    // Built from startScale, not the present scale, so repeated picks do not add up.
    transform().SetLocalScale(startScale + glm::vec3(kGrowBy, kGrowBy, kGrowBy));
    isDragged = true;
}

void DressUpItemDrag::Update() {
    if (!isDragged) return;
    const auto& touches = world().input().touches();
    const engine::Camera* camera = world().mainCamera();
    if (touches.empty() || !camera) return;
    const glm::vec3 at = camera->ScreenToWorldPoint(touches.front().position);
    transform().SetPosition({at.x, at.y + kAboveFinger, startPos.z});
}

void DressUpItemDrag::OnTouchUp(const engine::Touch&) {
    isDragged = false;
    isHolding = false;
    timer = holdingTime;
    if (gameObject().activeSelf()) GoHome();
}

void DressUpItemDrag::GoHome() {
    transform().SetPosition(startPos);
    transform().SetLocalScale(startScale);
}

bool DressUpItemDrag::Fits(const engine::Collider& other) const {
    const engine::GameObject& me = gameObject();
    const engine::GameObject& it = other.gameObject();
    // The other caps and suits on the racks bear the same tags: only the driver wears things.
    if (it.GetComponent<DressUpItemDrag>() || it.GetComponent<ClickItem>()) return false;
    return (me.CompareTag("cap") && it.CompareTag("cap")) || (me.CompareTag("body") && it.CompareTag("body"));
}

void DressUpItemDrag::OnTriggerStay2D(engine::Collider& other) {
    if (!Fits(other)) return;
    // The tenth fitting step gets past this line; the first nine just count.
    if (++count < kRestSteps) return;
    count = 0;
    if (auto* manager = DressupSceneManager::Instance.get()) manager->ChangeItem(dresstype);
    gameObject().SetActive(false);
}

void DressUpItemDrag::OnTriggerExit2D(engine::Collider& other) {
    // Leaving some other collider does not break the count.
    if (Fits(other)) count = 0;
}
