/*
 * Turns the first touch on the glass into picking up, carrying and working with a washing tool.
 * Update reads the touch each frame: a press on a selected button starts HoldTimer, which ends in
 * Pick, while a press elsewhere puts the tool already in hand to work. Two flags choose the
 * movement, isDragged for DragOut and moveSelectedItem for WorkMove, and Release lowers both.
 * Start and stop events tell the scene when the tool works, and the completed event takes the tool
 * out of hand. On slow frames FixedUpdate spreads the same movement over the physics steps.
 */
#include "stages/washing/drag_item.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "core/audio_manager.h"
#include "core/event_manager.h"
#include "core/gesture_presets.h"
#include "engine/button.h"
#include "engine/camera.h"
#include "engine/event_system.h"
#include "engine/input.h"
#include "engine/wiring_check.h"
#include "engine/world.h"
#include "stages/washing/items_working.h"
#include "stages/washing/washing_scene_items.h"
#include "stages/washing/washing_scene_manager.h"

namespace {

WashingSceneManager* Manager() { return WashingSceneManager::Instance.get(); }

}  // namespace

void DragItem::Start() {
    // Everything below reads only the front touch, so a second finger has no part to play.
    world().input().SetMultiTouchEnabled(false);
    timer = holdingTime;
    ClearSelection();
    EventManager* events = EventManager::Instance.get();
    if (!events) {
        world().log().Write("DragItem: no event hub; the tools stay in the tray");
        return;
    }
    events->OnItemWorkingCompleted.AddListener(*this, [this] { OnJobDone(); });
}

void DragItem::Update() {
    try {
        const auto& touches = world().input().touches();
        if (!touches.empty()) {
            const engine::TouchPhase phase = touches.front().phase;
            // Press answers false for the button whose tool is in hand; the frame then ends here
            // and neither move below runs.
            if (phase == engine::TouchPhase::Began && !Press()) return;
            if (phase == engine::TouchPhase::Ended || phase == engine::TouchPhase::Canceled) {
                // Release lowers isDragged and moveSelectedItem, so the two moves below do nothing
                // on a lifting frame.
                Release();
                if (!pickItem) return;
                pickItem = false;
            }
        }
        if (isDragged) DragOut();
        if (moveSelectedItem) WorkMove();
    } catch (const std::exception& e) {
        // A tool half put away must not stop the scene; the next frame starts afresh.
        world().log().Write(std::string("DragItem: ") + e.what());
    }
}

WashingSceneItems* DragItem::RecordOf(engine::GameObject* element) {
    return element ? element->GetComponent<WashingSceneItems>() : nullptr;
}

// Looked up on each call because DraggedItem changes with every pick and is emptied when a job
// ends.
ItemsWorking* DragItem::Working() const {
    engine::GameObject* tool = DraggedItem.get();
    return tool ? tool->GetComponent<ItemsWorking>() : nullptr;
}

// Looks at the direct children of Content only. Pick calls this before it marks its own record,
// which keeps one button marked at a time.
void DragItem::ClearSelection() {
    engine::GameObject* content = Content.get();
    if (!content) return;
    for (engine::Transform* child : content->transform().children())
        if (auto* record = child->gameObject().GetComponent<WashingSceneItems>()) record->IsSelected = false;
}

void DragItem::SetScrolling(bool on) {
    if (auto* view = ScrollRect.get()) view->SetScrollingEnabled(on);
}

// WashingSceneManager::OnWorking listens to both events and turns them into sound and animation.
// Without a tool in hand nothing is raised.
void DragItem::RaiseWorking(bool start) {
    ItemsWorking* working = Working();
    EventManager* events = EventManager::Instance.get();
    if (!working || !events) return;
    (start ? events->OnItemWorkingStart : events->OnItemWorkingStop).Invoke(working->MyTool);
}

// A press on a selected object waits for the hold; a press anywhere else acts at once. Update
// calls this only while a touch exists, so front() below has an element.
bool DragItem::Press() {
    engine::GameObject* selected = world().eventSystem().currentSelectedGameObject();
    if (selected) {
        moveSelectedItem = false;
        // Its tool is in hand already.
        if (auto* record = RecordOf(selected); record && record->IsSelected) return false;
        isHolding = true;
        // An older timer must end first: two running at once would both subtract from the shared
        // timer, and the hold would take about half of holdingTime.
        StopRoutine(hold_);
        hold_ = StartRoutine(HoldTimer());
        return true;
    }
    // Only one of the two moves may place the tool, so the carry ends as the work begins.
    isDragged = false;
    moveSelectedItem = true;
    if (DraggedItem) RaiseWorking(true);
    AnswerBlockedPress(world().input().touches().front().position);
    return true;
}

// Puts back everything a press may have changed, whether or not a tool was picked. Lowering
// isHolding also ends a HoldTimer still counting, at its next check, so a short tap picks nothing.
void DragItem::Release() {
    isDragged = false;
    isHolding = false;
    timer = holdingTime;
    SetScrolling(true);
    moveSelectedItem = false;
    if (engine::GameObject* tool = DraggedItem.get()) {
        // The tool rests at the x and y of StartPosition; its depth comes from kRestZ.
        tool->transform().SetLocalPosition({StartPosition.x, StartPosition.y, kRestZ});
        RaiseWorking(false);
    }
}

// Counts timer down by the frame time: 0.3 s at 0.02 s a frame takes about 15 frames. Scrolling or
// a lifted finger cancels the hold and refills timer for the next press. After a pick, timer stays
// used up until Release or OnJobDone refills it.
engine::Routine DragItem::HoldTimer() {
    while (timer > 0.0f) {
        const float speed = ScrollRect ? ScrollRect->velocityMillimetres().x : 0.0f;
        // Any leftward drift cancels, and rightward drift does so above ScrollSpeed. With the
        // limit at 10, a speed of 6 keeps the hold, while 12 or -1 ends it.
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
    // An exception from Pick is logged here, so it does not leave the routine.
    try {
        Pick();
    } catch (const std::exception& e) {
        world().log().Write(std::string("DragItem: ") + e.what());
    }
}

// The selected object is read again after the wait, so the tool comes from the button selected
// now. The scroll view is locked until Release or OnJobDone frees it.
void DragItem::Pick() {
    // Only a tool button gives a tool; a held stage button is just a press.
    WashingSceneItems* record = RecordOf(world().eventSystem().currentSelectedGameObject());
    WashingSceneManager* manager = Manager();
    if (!record || !manager) return;
    pickItem = true;
    SetScrolling(false);
    if (auto* hint = manager->Indicator.get()) hint->SetActive(false);
    // The manager hides the previous tool and remembers the new one. This comes before DragOut and
    // RaiseWorking, which both work through DraggedItem.
    DraggedItem = manager->SetSelectedItem(record->Item);
    if (auto* tool = DraggedItem.get()) tool->SetActive(true);
    ClearSelection();
    record->IsSelected = true;
    DragOut();
    RaiseWorking(true);
}

// Casts a ray from the camera through the finger and takes its point on dragPlane. On false, out
// is left as it was, so callers must not read it.
bool DragItem::PointOnPlane(glm::vec3& out) const {
    const auto& touches = world().input().touches();
    const engine::Camera* camera = world().mainCamera();
    if (touches.empty() || !camera) return false;
    out = dragPlane.PointOn(camera->ScreenPointToRay(touches.front().position));
    return true;
}

void DragItem::DragOut() {
    // The first call of a carry raises the flag, and with nothing selected it leaves the tool
    // where it is for that frame.
    if (!isDragged) {
        isDragged = true;
        if (!world().eventSystem().currentSelectedGameObject()) return;
    }
    engine::GameObject* tool = DraggedItem.get();
    glm::vec3 p;
    if (!tool || !PointOnPlane(p)) return;
    engine::Transform& t = tool->transform();
    const ItemsWorking* working = Working();
    if (working && working->MyTool == MyTool::Brush) {
        // Between -3 and 3 the brush sits on the finger's point. Outside, it keeps its height and
        // stays 3 to the left: a finger at x 2, y 4 puts it at x -1.
        if (p.y > -kBrushHigh && p.y < kBrushHigh)
            t.SetPosition(p);
        else
            t.SetPosition({p.x - kBrushOutOfTray, t.position().y, 0.0f});
        return;
    }
    t.SetPosition({p.x + offset.x + kOutOfTrayX, p.y + offset.y, p.z + offset.z});
}

// The brush follows the finger fully only between kBrushLow and kBrushHigh; at y 0.5 it takes the
// finger's x and keeps its own height. Other tools ride half a unit above the finger, so with a
// zero offset a finger at y 1 gives 1.5. A missing main camera also gives false.
bool DragItem::WorkTarget(glm::vec3& out) const {
    engine::GameObject* tool = DraggedItem.get();
    glm::vec3 p;
    if (!tool || !PointOnPlane(p)) return false;
    const ItemsWorking* working = Working();
    if (working && working->MyTool == MyTool::Brush) {
        out = p.y > kBrushLow && p.y < kBrushHigh ? p : glm::vec3(p.x, tool->transform().position().y, 0.0f);
        return true;
    }
    out = {p.x + offset.x, p.y + offset.y + kAboveFinger, p.z + offset.z};
    return true;
}

void DragItem::WorkMove() {
    glm::vec3 at;
    // A true result means DraggedItem held a tool, so it is used here without another check.
    if (WorkTarget(at)) DraggedItem->transform().SetPosition(at);
}

void DragItem::FixedUpdate() {
    const engine::Time& time = world().time();
    const auto& touches = world().input().touches();
    // Only a stroke under a finger that was already down: a press or a lift moves the tool in Update.
    if (!moveSelectedItem || time.deltaTime <= kSweepAbove || touches.empty()) return;
    const engine::TouchPhase phase = touches.front().phase;
    if (phase != engine::TouchPhase::Moved && phase != engine::TouchPhase::Stationary) return;
    engine::GameObject* tool = DraggedItem.get();
    if (!tool) return;
    // The first physics step of a frame fixes the start, the target and the step count; later
    // steps of that frame reuse them. A frame of 0.1 s with steps of 0.02 s gives five steps, each
    // a fifth of the way.
    if (sweepFrame_ != time.frameCount) {
        if (!WorkTarget(sweepTo_)) return;
        // Stored only after WorkTarget succeeds, so a failed step lets the next one try again.
        sweepFrame_ = time.frameCount;
        sweepFrom_ = tool->transform().position();
        sweepSteps_ = std::max(1, static_cast<int>(std::lround(time.deltaTime / time.fixedDeltaTime)));
        sweepStep_ = 0;
    }
    // Physics steps beyond the planned number hold the tool at the target instead of running past
    // it.
    sweepStep_ = std::min(sweepStep_ + 1, sweepSteps_);
    tool->transform().SetPosition(
        glm::mix(sweepFrom_, sweepTo_, static_cast<float>(sweepStep_) / static_cast<float>(sweepSteps_)));
}

// Runs while the finger may still be down, so it resets the same state as Release but hides the
// tool instead of resting it.
void DragItem::OnJobDone() {
    engine::GameObject* tool = DraggedItem.get();
    if (!tool) return;
    tool->SetActive(false);
    // The sound must stop here: DraggedItem is emptied below, so the later Release raises no stop
    // event and the loop would play on.
    if (WashingSceneManager* manager = Manager()) {
        if (const ItemsWorking* working = tool->GetComponent<ItemsWorking>()) manager->StopToolSound(working->MyTool);
    }
    isDragged = false;
    isHolding = false;
    moveSelectedItem = false;
    timer = holdingTime;
    SetScrolling(true);
    DraggedItem.reset();
}

void DragItem::AnswerBlockedPress(glm::vec2 screen) {
    const auto hits = world().eventSystem().RaycastAll(screen);
    if (hits.empty()) return;
    // The hit may be a picture or label inside the button, so the walk goes up to the nearest
    // ancestor with a tool record and judges that one alone.
    for (engine::Transform* t = &hits.front().gameObject->transform(); t; t = t->parent()) {
        engine::GameObject& element = t->gameObject();
        auto* record = element.GetComponent<WashingSceneItems>();
        if (!record) continue;
        const auto* button = element.GetComponent<engine::Button>();
        if (record->IsSelected || (button && button->IsInteractable())) return;
        if (auto* audio = AudioManager::instance.get()) audio->PlaySingleSFX(audio->ItemMiss, 1.0f);
        // The picture shakes, not the card: a turning card would reach into its neighbour's gap.
        engine::Transform& picture = WashingSceneManager::PictureOf(element);
        // A second press can come during a shake; the picture starts level again instead of from a
        // leftover tilt.
        picture.SetLocalEulerAngles(glm::vec3(0.0f));
        PlayGesture(picture, Gesture::Shake);
        if (WashingSceneManager* manager = Manager()) manager->PointAtCurrentTool();
        return;
    }
}

void DragItem::CheckWiring(engine::WiringCheck& check) const {
    check.Wired(ScrollRect, "ScrollRect");
    check.Wired(Content, "Content");
    // With zero, the loop in HoldTimer would be skipped and any press on a tool button would pick
    // it at once.
    check.Require(holdingTime > 0.0f, "hold time is not positive");
}
