/*
 * Turns a still press on a tray entry into a carried piece, and the end of the touch into a drop
 * or a return to the tray. Update reads the first touch: Press starts HoldCheck, which counts
 * `timer` down frame by frame and ends in Pick, and from then on Drag moves the ghost until
 * Release. The ghost's active state is shared with DressupItemDetector, which hides it on a good
 * drop, so Release can tell a drop from a miss.
 */
#include "stages/dressup/drag_item_dressup.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "core/audio_manager.h"
#include "core/event_manager.h"
#include "core/stage_steps.h"
#include "engine/camera.h"
#include "engine/device.h"
#include "engine/event_system.h"
#include "engine/image.h"
#include "engine/input.h"
#include "engine/sprite_renderer.h"
#include "engine/wiring_check.h"
#include "engine/world.h"
#include "stages/dressup/dress_up_scroll_item.h"

namespace {

using steps::PlaySfx;

}  // namespace

void DragItemDressup::Start() {
    world().input().SetMultiTouchEnabled(false);
    timer = holdingTime;
}

void DragItemDressup::Update() {
    try {
        const auto& touches = world().input().touches();
        if (!touches.empty()) {
            const engine::TouchPhase phase = touches.front().phase;
            if (phase == engine::TouchPhase::Began) Press();
            // Release clears isDragged before the check below, so the ghost is not moved again in
            // the frame the finger lifts.
            if (phase == engine::TouchPhase::Ended || phase == engine::TouchPhase::Canceled) Release();
        }
        if (isDragged) Drag();
    } catch (const std::exception& e) {
        world().log().Write(std::string("DragItemDressup: ") + e.what());
    }
}

void DragItemDressup::SetScrolling(bool on) {
    if (auto* view = ScrollRect.get()) view->SetScrollingEnabled(on);
}

void DragItemDressup::Press() {
    engine::GameObject* selected = world().eventSystem().currentSelectedGameObject();
    if (!selected || !selected->activeInHierarchy() || !selected->GetComponent<DressUpScrollItem>()) return;
    isHolding = true;
    // Two countdowns running at once would both take time off the one `timer`.
    StopRoutine(hold_);
    hold_ = StartRoutine(HoldCheck());
}

engine::Routine DragItemDressup::HoldCheck() {
    // With holdingTime 0.1 and frames of 0.04 s the timer goes 0.06, 0.02, -0.02, so the pick
    // comes after three frames. A Release during a wait sets the timer back above zero, which
    // leads to the isHolding test below instead of to Pick.
    while (timer > 0.0f) {
        // One-sided on purpose: any leftward drift is a scroll, rightward only when fast.
        const float speed = ScrollRect ? ScrollRect->velocityMillimetres().x : 0.0f;
        // With ScrollSpeed 10 a drift of 8 still counts as held; 12 or -1 gives the touch to the
        // scroll.
        if (speed < 0.0f || speed > ScrollSpeed) {
            isHolding = false;
            timer = holdingTime;
            co_return;
        }
        if (!isHolding) {
            timer = holdingTime;
            co_return;
        }
        timer -= world().time().deltaTime;
        co_await engine::NextFrame{};
    }
    Pick();
}

void DragItemDressup::Pick() {
    world().log().Write("Item Picked");
    pickItem = true;
    SetScrolling(false);
    if (auto* ghost = Detector.get()) ghost->SetActive(true);
    if (auto* events = EventManager::Instance.get()) events->OnDressupItempick.Invoke();
    PlaySfx(&AudioManager::ItemPick);
    Drag();
}

void DragItemDressup::Drag() {
    engine::GameObject* ghost = Detector.get();
    if (!isDragged) {
        // Set first, so the set-up below runs once per carry and later calls just follow the
        // finger.
        isDragged = true;
        engine::GameObject* entry = world().eventSystem().currentSelectedGameObject();
        auto* record = entry ? entry->GetComponent<DressUpScrollItem>() : nullptr;
        if (!record) return;
        auto* image = entry->GetComponent<engine::Image>();
        auto* sprite = ghost ? ghost->GetComponent<engine::SpriteRenderer>() : nullptr;
        if (!image || !sprite) throw std::runtime_error("the tray entry or the ghost has no picture");
        sprite->sprite = image->sprite;
        // DressupItemDetector compares this name with the template place, so it must be the
        // piece's own.
        ghost->SetName(ToString(record->Item));
        ghost->transform().SetLocalScale({record->Scale, record->Scale, 1.0f});
        entry->SetActive(false);
        picked_ = entry;
    }
    const auto& touches = world().input().touches();
    const engine::Camera* camera = world().mainCamera();
    if (touches.empty() || !camera || !ghost) return;
    glm::vec3 at = camera->ScreenToWorldPoint(touches.front().position);
    ghost->transform().SetPosition({at.x, at.y + kAboveFinger, 0.0f});
}

void DragItemDressup::Release() {
    isDragged = false;
    isHolding = false;
    timer = holdingTime;
    SetScrolling(true);
    engine::GameObject* ghost = Detector.get();
    if (ghost && ghost->activeSelf()) {
        // Still carried: it found no place, so it goes home.
        PlaySfx(&AudioManager::ItemMiss);
        world().device().Vibrate();
        if (auto* entry = picked_.get()) entry->SetActive(true);
    }
    if (ghost) ghost->SetActive(false);
    picked_ = nullptr;
    world().log().Write("On Pointer Up");
    pickItem = false;
}

void DragItemDressup::CheckWiring(engine::WiringCheck& check) const {
    check.Wired(ScrollRect, "ScrollRect");
    check.Wired(Detector, "Detector");
    // At zero the countdown would be skipped and a swipe would pick at once.
    check.Require(holdingTime > 0.0f, "holding time is not positive");
}
