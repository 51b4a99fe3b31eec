/*
 * Lets a part be held, picked from the tray and dragged. Update stays idle until
 * OnLoadingComplete, then turns touch phases into Press and Release. Press starts the hold
 * routine, whose callback Pick shows the detector and makes the first MoveDetector call; Update
 * repeats that call each frame while isDragged is set. Release undoes the drag and uses
 * isSelectedItemAssemble, set by the assemble event, to decide whether the card gets its icon
 * back.
 */
#include "stages/assembly/drag_item_controller.h"

#include <exception>

#include "core/audio_manager.h"
#include "core/event_manager.h"
#include "core/hold_to_pick.h"
#include "core/gesture_presets.h"
#include "core/scene_names.h"
#include "core/scroll_view_item.h"
#include "engine/camera.h"
#include "engine/event_system.h"
#include "engine/image.h"
#include "engine/input.h"
#include "engine/sprite_renderer.h"
#include "engine/wiring_check.h"
#include "engine/world.h"
#include "stages/assembly/truck_items_controller.h"

void DragItemController::Start() {
    // Update follows only the primary touch, so one finger drives the whole drag.
    world().input().SetMultiTouchEnabled(false);
    timer = holdingTime;
    EventManager* events = EventManager::Instance.get();
    if (!events) {
        world().log().Write("DragItemController: no event hub; the tray stays asleep");
        return;
    }
    events->OnLevelCompleted.AddListener(*this, [this] {
        world().log().Write("Level Completed!");
        // The scene change waits kNextSceneDelay after completion, and LevelName is read when the
        // delay ends, not when the listener is added.
        Invoke("LoadNextScene", kNextSceneDelay, [this] { world().LoadScene(LevelName); });
    });
    // DetectItem raises this event while the part is being dropped on its target; the flag keeps
    // that result until Release reads it.
    events->OnitemAssemble.AddListener(*this, [this](glm::vec3) { isSelectedItemAssemble = true; });
    events->OnLoadingComplete.AddListener(*this, [this] { isStartGame = true; });
}

void DragItemController::Update() {
    if (!isStartGame) return;
    try {
        if (const engine::Touch* touch = world().input().primaryTouch()) {
            const engine::TouchPhase phase = touch->phase;
            if (phase == engine::TouchPhase::Began) Press();
            if (phase == engine::TouchPhase::Ended || phase == engine::TouchPhase::Canceled) Release();
        }
        // Tested after the phases are handled, so a touch that ends this frame has already cleared
        // isDragged and the detector is not moved again.
        if (isDragged) MoveDetector();
    } catch (const std::exception& e) {
        // A half-built tray button must not stop the game; the frame just ends here.
        world().log().Error("DragItemController: ", e.what());
    }
}

// Gives the selected card's first child, which Pick and Release treat as its icon. Null means
// nothing is selected or the card has no child, so callers must check.
engine::GameObject* DragItemController::FirstChildOfSelected() const {
    engine::GameObject* selected = world().eventSystem().currentSelectedGameObject();
    if (!selected) return nullptr;
    engine::Transform* child = selected->transform().GetChild(0);
    return child ? &child->gameObject() : nullptr;
}

void DragItemController::SetScrolling(bool on) {
    if (auto* view = ScrollRect.get()) view->SetScrollingEnabled(on);
}

void DragItemController::Press() {
    engine::GameObject* selected = world().eventSystem().currentSelectedGameObject();
    if (!selected) return;
    // A card whose record is already marked IsSelected cannot start another hold.
    if (auto* record = selected->GetComponent<ScrollViewItem>(); record && record->IsSelected) return;
    isHolding = true;
    // Stopping the previous routine first keeps a single hold countdown running after repeated
    // presses.
    StopRoutine(hold_);
    hold_ = StartRoutine(HoldTimer());
}

// Runs at the end of every touch, picked or not. The steps before the pickItem test restore the
// resting state each time; those after it apply only when a part was really picked.
void DragItemController::Release() {
    isDragged = false;
    isHolding = false;
    timer = holdingTime;
    SetScrolling(true);
    if (auto* d = Detector.get()) d->SetActive(false);
    world().log().Write("On Pointer Up");
    if (!pickItem) return;
    pickItem = false;
    if (isSelectedItemAssemble) {
        // Cleared once read, otherwise the next part dropped off target would count as assembled
        // and its icon would stay hidden.
        isSelectedItemAssemble = false;
        if (auto* icon = FirstChildOfSelected()) icon->SetActive(false);
    } else if (auto* icon = FirstChildOfSelected()) {
        // The part missed its target, so the icon that Pick hid returns to the tray.
        icon->SetActive(true);
    }
    if (auto* controller = TruckItemsController::Instance.get()) controller->StopHighlight(false);
}

// Supplies the shared hold routine with this tray's state and callbacks. With ScrollSpeed at 5, a
// horizontal velocity of -0.1 or 6 counts as scrolling and 3 does not; without a ScrollRect the
// velocity reads 0.
engine::Routine DragItemController::HoldTimer() {
    // Any drift to the left, or a push to the right faster than ScrollSpeed, is the tray scrolling.
    return HoldToPickRoutine(
        world(), {timer, isHolding, holdingTime, [this] { return ScrollRect ? ScrollRect->velocityMillimetres().x : 0.0f; },
                  [this](float vx) { return vx < 0.0f || vx > ScrollSpeed; }, [this] { Pick(); },
                  [this] {
                      if (auto* card = world().eventSystem().currentSelectedGameObject()) Wiggle(*card);
                  }});
}

void DragItemController::Wiggle(engine::GameObject& card) {
    // A wiggle cut short puts its card back straight before the next one starts.
    if (wiggle_.IsActive()) {
        wiggle_.Kill();
        if (auto* last = wiggled_.get()) last->transform().SetLocalEulerAngles(wiggledAngles_);
    }
    wiggled_ = engine::Ref<engine::GameObject>(card);
    // Read after the restore above, so a card shaken twice in a row records its resting angles and
    // not a tilted pose.
    wiggledAngles_ = card.transform().localEulerAngles();
    wiggle_ = PlayGesture(card.transform(), Gesture::Shake);
}

// Moves the part from tray to hand: the icon is hidden, the detector shown and the target
// highlighted. pickItem tells Release that there is a pick to settle.
void DragItemController::Pick() {
    world().log().Write("Item Picked");
    if (auto* icon = FirstChildOfSelected()) icon->SetActive(false);
    if (auto* audio = AudioManager::instance.get()) audio->PlaySingleSFX(audio->ItemPick, 1.0f);
    if (auto* hint = Indicator.get()) hint->SetActive(false);
    pickItem = true;
    // Keeps the tray still while the finger drags the part; Release turns scrolling back on.
    SetScrolling(false);
    if (auto* d = Detector.get()) d->SetActive(true);
    if (auto* controller = TruckItemsController::Instance.get()) controller->AssembleItemIndicator();
    // Called at once so the detector gets its sprite and position now and isDragged is set for
    // Update to carry on.
    MoveDetector();
}

// The first call of a drag, with isDragged still false, copies the icon's sprite and the
// controller's scale to the detector. Later calls only move it.
void DragItemController::MoveDetector() {
    engine::GameObject* detector = Detector.get();
    if (!isDragged) {
        isDragged = true;
        engine::GameObject* selected = world().eventSystem().currentSelectedGameObject();
        if (!selected) return;
        engine::GameObject* icon = FirstChildOfSelected();
        auto* image = icon ? icon->GetComponent<engine::Image>() : nullptr;
        auto* sprite = detector ? detector->GetComponent<engine::SpriteRenderer>() : nullptr;
        if (image && sprite) {
            sprite->sprite = image->sprite;
            sprite->sortingOrder = kDetectorOrder;
            sprite->overUi = true;  // the part is in the child's hand, over the tray
            if (auto* controller = TruckItemsController::Instance.get())
                detector->transform().SetLocalScale(controller->transform().localScale());
            // A card mirrored by a negative x scale leaves flipX as it is.
            if (selected->transform().localScale().x >= 0.0f) sprite->flipX = false;
        }
    }
    const engine::Touch* touch = world().input().primaryTouch();
    const engine::Camera* camera = world().mainCamera();
    // With no touch or camera the detector keeps its last position.
    if (!touch || !camera || !detector) return;
    // The touch is a screen point, so it is cast as a ray and met with dragPlane to get a world
    // position.
    const glm::vec3 at = dragPlane.PointOn(camera->ScreenPointToRay(touch->position));
    // kAboveFinger is added to offset.y, so an offset of zero still raises the part by that
    // amount.
    detector->transform().SetPosition(at + glm::vec3(offset.x, offset.y + kAboveFinger, offset.z));
}

void DragItemController::CheckWiring(engine::WiringCheck& check) const {
    check.Wired(ScrollRect, "ScrollRect");
    check.Wired(Detector, "Detector");
    check.Wired(Indicator, "Indicator");
    // The level-complete listener passes LevelName to LoadScene, so it has to be a known scene
    // name.
    check.Require(SceneNames::IsKnown(LevelName), "`LevelName` \"" + LevelName + "\" is no scene of the game");
}
