/*
 * Leads the wash through a list of tools, one job at a time. Once loading completes, it picks the
 * vehicle, counts the dirt pieces in each group and makes the first tray button current. DragItem
 * then asks for tools through SetSelectedItem, its start and stop events drive sound and animation
 * here, and ItemsWorking reads the counts and reports progress. Each completed job moves on to the
 * next button, and an empty sequence leads to Finish. Skip reaches the same end early.
 */
#include "stages/washing/washing_scene_manager.h"

#include <array>
#include <string>

#include "core/event_manager.h"
#include "core/gesture_presets.h"
#include "core/scene_names.h"
#include "core/singleton.h"
#include "core/stage_steps.h"
#include "engine/animator.h"
#include "engine/button.h"
#include "engine/camera.h"
#include "engine/rect_transform.h"
#include "engine/sprite_renderer.h"
#include "engine/tweens.h"
#include "engine/wiring_check.h"
#include "engine/world.h"
#include "services/ads_manager.h"
#include "services/analytics_report.h"
#include "stages/washing/items_working.h"
#include "stages/washing/washing_scene_items.h"

// Filled in Awake. DragItem and ItemsWorking reach the manager through it and do without it when
// it is empty.
engine::Ref<WashingSceneManager> WashingSceneManager::Instance;

namespace {

using engine::Ease;
using engine::GameObject;
using engine::LoopType;

// The current button breathes twice when the child presses one that is not next.
constexpr float kWaveGrowth = 0.15f;
constexpr float kWaveSeconds = 0.15f;
constexpr int kWaveBeats = 4;

using steps::PlaySfx;
using steps::Show;

void SetFlag(const engine::Ref<GameObject>& tool, bool on) {
    if (GameObject* o = tool.get())
        if (auto* animator = o->GetComponent<engine::Animator>()) animator->SetBool(ItemsWorking::kOn, on);
}

// For the sprayers the first child is the spray, so its place in the hierarchy matters.
void ShowFirstChild(const engine::Ref<GameObject>& tool, bool shown) {
    if (GameObject* o = tool.get())
        if (engine::Transform* child = o->transform().GetChild(0)) child->gameObject().SetActive(shown);
}

// Each direct child of a group is one piece to clean. A missing group counts as zero.
int ChildCount(const std::vector<engine::Ref<GameObject>>& groups, int index) {
    if (index >= static_cast<int>(groups.size())) return 0;
    const GameObject* group = groups[static_cast<std::size_t>(index)].get();
    return group ? group->transform().childCount() : 0;
}

void SetInteractable(GameObject& button, bool on) {
    if (auto* b = button.GetComponent<engine::Button>()) b->interactable = on;
}

}  // namespace

// The id is an index into the table: 4 and 5 both give the helicopter, and anything outside 0 to
// 9, such as 12, gives Truck1. OnLoadingComplete and CheckWiring both ask here, so the vehicle
// that is checked is the one that gets washed.
Vehicles WashingSceneManager::VehicleKindOf(int vehicleId) {
    // The fifth vehicle is the yellow helicopter; it comes back to the bay as itself.
    static constexpr std::array<Vehicles, 10> kKinds{
        Vehicles::Truck1,     Vehicles::Truck2, Vehicles::Truck3, Vehicles::Truck1, Vehicles::Helicopter,
        Vehicles::Helicopter, Vehicles::Boat,   Vehicles::Ship,   Vehicles::Truck1, Vehicles::TowTruck,
    };
    if (vehicleId < 0 || vehicleId >= static_cast<int>(kKinds.size())) return Vehicles::Truck1;
    return kKinds[static_cast<std::size_t>(vehicleId)];
}

void WashingSceneManager::Awake() { Instance = this; }

// Only the skip button and the listeners are set up here. The vehicle, the counts and the tool
// order wait for the loading event.
void WashingSceneManager::Start() {
    Show(SkipButton, Singleton::Level.WashingStatus);
    EventManager* events = EventManager::Instance.get();
    if (!events) {
        world().log().Write("WashingSceneManager: no event hub; the wash never starts");
        return;
    }
    events->OnLoadingComplete.AddListener(*this, [this] { OnLoadingComplete(); });
    events->OnItemWorkingStart.AddListener(*this, [this](MyTool tool) { OnWorking(tool, true); });
    events->OnItemWorkingStop.AddListener(*this, [this](MyTool tool) { OnWorking(tool, false); });
    events->OnItemWorkingCompleted.AddListener(*this, [this] { OnJobDone(); });
}

void WashingSceneManager::OnLoadingComplete() {
    if (auto* audio = AudioManager::instance.get()) audio->PlaySingleBG(Music1, kMusicVolume, true);
    Vehicle = VehicleKindOf(Singleton::SelectedLevel);

    // A bar still filling would climb again after the reset to zero below.
    StopRoutine(progressbarroutine);
    if (auto* bar = Progresbar.get()) {
        bar->SetValue(0.0f);
        bar->gameObject().SetActive(false);
    }
    if (auto* icon = barIcon.get()) icon->gameObject().SetActive(false);

    // The order of ScrollViewItems is the order of the jobs. From here on current_ holds the
    // active button and sequence only those after it: buttons A, B, C give current_ A and sequence
    // B, C.
    sequence.assign(ScrollViewItems.begin(), ScrollViewItems.end());
    if (!sequence.empty()) {
        if (GameObject* first = sequence.front().get()) {
            const glm::vec3 s = first->transform().localScale();
            // The first button is enlarged here; later ones get their size from Enlarge when a job
            // ends.
            first->transform().SetLocalScale({s.x + kGrow, s.y + kGrow, 0.0f});
        }
        current_ = sequence.front();
        sequence.pop_front();
    }

    // Fills SelectedVehiclesItems, which ShowGroup reads, so it has to come first.
    SetUpVehicle();
    if (!SelectedVehiclesItems.empty()) {
        // These three kinds of dirt are shown from the beginning. Soap and wax are switched on in
        // OnJobDone, when the sponge or the cream becomes the current tool.
        ShowGroup(kLeafGroup);
        ShowGroup(kDustGroup);
        ShowGroup(kPaintGroup);
    }
    StartRoutine(ShowIndicator());
}

// Chooses a picture, a soap object and a list of dirt groups for the vehicle, then counts the
// pieces. The pointers start on the Truck1 set, so Truck2 and Truck3 change only the picture and
// share the rest.
void WashingSceneManager::SetUpVehicle() {
    for (const Object* o : {&Truck1, &Truck2, &Truck3, &TowTruck, &Helicopter, &TruckSoap, &HeliSoap, &TowTruckSoap})
        Show(*o, false);
    const Object* vehicle = &Truck1;
    const Object* soapObject = &TruckSoap;
    const std::vector<Object>* items = &TruckItems;
    switch (Vehicle) {
        case Vehicles::Truck1:
            break;
        case Vehicles::Truck2:
            vehicle = &Truck2;
            break;
        case Vehicles::Truck3:
            vehicle = &Truck3;
            break;
        case Vehicles::TowTruck:
            vehicle = &TowTruck;
            soapObject = &TowTruckSoap;
            items = &TowTruckItems;
            break;
        case Vehicles::Helicopter:
            vehicle = &Helicopter;
            soapObject = &HeliSoap;
            items = &HeliItems;
            break;
        case Vehicles::Ship:
            vehicle = &Ship;
            soapObject = &ShipSoap;
            items = &ShipItems;
            break;
        case Vehicles::Boat:
            vehicle = &Boat;
            soapObject = &BoatSoap;
            items = &BoatItems;
            break;
    }
    SelectedVehiclesItems = *items;
    Show(*vehicle, true);
    // These counts are the totals at which ItemsWorking ends a job. They are read from the list
    // chosen just above, so they must follow that assignment.
    PaintCount = ChildCount(SelectedVehiclesItems, kPaintGroup);
    DustCount = ChildCount(SelectedVehiclesItems, kDustGroup);
    SoapCount = ChildCount(SelectedVehiclesItems, kSoapGroup);
    WaxCount = ChildCount(SelectedVehiclesItems, kWaxGroup);
    LeafCount = ChildCount(SelectedVehiclesItems, kLeafGroup);
    Show(*soapObject, true);
}

// An index past the end is ignored, so a shorter group list shows what it has.
void WashingSceneManager::ShowGroup(int index) {
    if (index < static_cast<int>(SelectedVehiclesItems.size()))
        Show(SelectedVehiclesItems[static_cast<std::size_t>(index)], true);
}

engine::Routine WashingSceneManager::ShowIndicator() {
    co_await engine::Wait{kIndicatorDelay};
    GameObject* hint = Indicator.get();
    // A child quicker than the hint needs no hint.
    if (!hint || _selectedTool) co_return;
    hint->SetActive(true);
    // It starts on the first tool's button, wherever the screen shape has put it.
    const engine::Camera* camera = world().mainCamera();
    // current_ is still the first button here: it moves on only after a finished job, and a tool
    // already picked has ended this routine above.
    GameObject* button = current_.get();
    auto* rect = button ? button->GetComponent<engine::RectTransform>() : nullptr;
    if (camera && rect) {
        glm::vec3 at = camera->ScreenToWorldPoint(rect->screenCenter());
        // The converted point brings its own depth; the hint keeps the one it was placed at.
        at.z = hint->transform().position().z;
        hint->transform().SetPosition(at);
    }
    // The hint glides from the button to the world's origin, jumps back and repeats without end.
    // DragItem hides it at the first pick.
    engine::DOMove(hint->transform(), glm::vec3(0.0f), kIndicatorSeconds)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Restart);
}

// Keeps one tool out at a time: the previous one is hidden before its reference is replaced. The
// new tool is returned without being shown, and DragItem::Pick switches it on. An item that
// matches no case leaves the current tool in place.
GameObject* WashingSceneManager::SetSelectedItem(WashingItems item) {
    const Object* tool = nullptr;
    switch (item) {
        case WashingItems::PaintGun:
            tool = &PaintGun;
            break;
        case WashingItems::Buff:
            tool = &Buff;
            break;
        case WashingItems::Blur:
            tool = &Blur;
            break;
        case WashingItems::Sponge:
            tool = &Sponge;
            break;
        case WashingItems::Cream:
            tool = &Cream;
            break;
        case WashingItems::Brush:
            tool = &Brush;
            break;
        case WashingItems::WaterGun:
            tool = &WaterGun;
            break;
    }
    if (!tool) return _selectedTool.get();
    Show(_selectedTool, false);
    _selectedTool.reset();
    _selectedTool = *tool;
    return _selectedTool.get();
}

// Pairs kinds with tools the same way as WorkingKindOf, in the other direction: Leaf gives Blur,
// Dust gives WaterGun, Wax gives Cream.
GameObject* WashingSceneManager::ToolOf(const WashingSceneManager& m, MyTool tool) {
    switch (tool) {
        case MyTool::Soap:
            return m.Sponge.get();
        case MyTool::Leaf:
            return m.Blur.get();
        case MyTool::Paint:
            return m.PaintGun.get();
        case MyTool::Dust:
            return m.WaterGun.get();
        case MyTool::Wax:
            return m.Cream.get();
        case MyTool::Buff:
            return m.Buff.get();
        case MyTool::Brush:
            return m.Brush.get();
    }
    return nullptr;
}

// The brush has no sound. Callers take null as nothing to play or stop.
AudioManager::Clip WashingSceneManager::SoundOf(MyTool tool) const {
    switch (tool) {
        case MyTool::Soap:
            return soap;
        case MyTool::Leaf:
            return BlurSound;
        case MyTool::Paint:
            return paintSound;
        case MyTool::Dust:
            return waterGun;
        case MyTool::Wax:
            return wax;
        case MyTool::Buff:
            return buff;
        case MyTool::Brush:
            return nullptr;
    }
    return nullptr;
}

// DragItem calls this when a job ends under the finger, since no stop event follows for that tool.
// The sprays are hidden here for the same reason.
void WashingSceneManager::StopToolSound(MyTool tool) {
    if (Clip clip = SoundOf(tool))
        if (auto* audio = AudioManager::instance.get()) audio->StopClip(clip);
    if (tool == MyTool::Paint) Show(paintSpray, false);
    if (tool == MyTool::Dust) Show(waterSpray, false);
}

// Handles both events: a start shows the bar and turns the tool's effects on, a stop turns the
// effects off. The bar stays visible between strokes and is hidden after the job by OnJobDone.
void WashingSceneManager::OnWorking(MyTool tool, bool working) {
    if (working) {
        if (auto* icon = barIcon.get()) {
            // The icon copies the picture of the tool in hand, so SetSelectedItem must have run
            // before the start event is raised.
            if (GameObject* held = _selectedTool.get())
                if (auto* sprite = held->GetComponent<engine::SpriteRenderer>()) icon->sprite = sprite->sprite;
            icon->gameObject().SetActive(true);
        }
        if (auto* bar = Progresbar.get()) bar->gameObject().SetActive(true);
    }
    auto* audio = AudioManager::instance.get();
    // The start loops the clip, so it needs the matching stop with the same clip.
    if (Clip clip = SoundOf(tool); clip && audio) {
        if (working)
            audio->PlayOnShotLoop(clip, 1.0f, true);
        else
            audio->StopClip(clip);
    }
    switch (tool) {
        case MyTool::Leaf:
            SetFlag(Blur, working);
            break;
        case MyTool::Paint:
            ShowFirstChild(PaintGun, working);
            SetFlag(PaintGun, working);
            break;
        case MyTool::Dust:
            SetFlag(WaterGun, working);
            ShowFirstChild(WaterGun, working);
            break;
        case MyTool::Buff:
            SetFlag(Buff, working);
            break;
        // ItemsWorking animates the sponge and the cream itself, on contact with a piece; the
        // brush has no animation switched here.
        case MyTool::Soap:
        case MyTool::Wax:
        case MyTool::Brush:
            break;
    }
}

// Three pieces of twelve give a target of 0.25. A total of zero counts as full, which also avoids
// dividing by zero.
void WashingSceneManager::ShowItemWorkingProgress(int total, int progress) {
    const float target = total > 0 ? static_cast<float>(progress) / static_cast<float>(total) : 1.0f;
    progressbarroutine = StartRoutine(FillBar(target));
}

// Adds one step per frame until the bar reaches the target, so it can end up to one step beyond
// it. The bar is only ever raised here; the resets to zero are made elsewhere.
engine::Routine WashingSceneManager::FillBar(float target) {
    for (;;) {
        co_await engine::EndOfFrame{};
        engine::Slider* bar = Progresbar.get();
        if (!bar || bar->value() >= target) co_return;
        bar->SetValue(bar->value() + kBarStep);
    }
}

// Adds to the button's present scale, so it must be at its recorded size first; OnJobDone restores
// all buttons before calling this. A button without a record grows like the paint gun's.
void WashingSceneManager::Enlarge(GameObject& button) {
    const glm::vec3 s = button.transform().localScale();
    const auto* record = button.GetComponent<WashingSceneItems>();
    const WashingItems item = record ? record->Item : WashingItems::PaintGun;
    if (item == WashingItems::Cream || item == WashingItems::Buff)
        button.transform().SetLocalScale({s.x + kGrowSmall, s.y + kGrowSmall, 0.0f});
    else if (item == WashingItems::WaterGun)
        // Its button is mirrored, so growing means going further below zero.
        button.transform().SetLocalScale({s.x - kGrow, s.y + kGrow, 0.0f});
    else
        button.transform().SetLocalScale({s.x + kGrow, s.y + kGrow, 0.0f});
}

// Closes the finished job and opens the next. All buttons are disabled and returned to size first,
// so that afterwards only the next one is enabled and enlarged.
void WashingSceneManager::OnJobDone() {
    if (auto* sparkle = Particle.get()) sparkle->Play();
    PlaySfx(&AudioManager::WashItemWorkingComplete, 1.0f);
    // The delay leaves the result on view for a moment. The fill routine is stopped before the
    // reset, or it would raise the bar again from zero.
    Invoke("HideBar", kBarHideDelay, [this] {
        StopRoutine(progressbarroutine);
        if (auto* bar = Progresbar.get()) {
            bar->gameObject().SetActive(false);
            bar->SetValue(0.0f);
        }
    });
    for (const Object& ref : ScrollViewItems) {
        GameObject* button = ref.get();
        if (!button) continue;
        SetInteractable(*button, false);
        if (const auto* record = button->GetComponent<WashingSceneItems>())
            button->transform().SetLocalScale(record->Scale);
    }
    // Only looks at the next button; it is taken off the sequence further down, when it becomes
    // current_.
    if (GameObject* next = sequence.empty() ? nullptr : sequence.front().get()) {
        SetInteractable(*next, true);
        Enlarge(*next);
        const auto* record = next->GetComponent<WashingSceneItems>();
        // The pieces a tool works on must be out before the child picks it up, so the group
        // appears together with the enabled button.
        if (record && record->Item == WashingItems::Cream) ShowGroup(kWaxGroup);
        if (record && record->Item == WashingItems::Sponge) {
            ShowGroup(kSoapGroup);
            Invoke("ShowAd", kAdDelay, [] {
                if (auto* ads = AdsManager::Instance.get()) ads->ShowMediationInterstitial();
            });
        }
    }
    // The current button has already left the sequence, so an empty one means the last job is
    // done. With buttons A and B, finishing A makes B current and empties the sequence; finishing
    // B then ends the wash.
    if (sequence.empty()) {
        world().log().Write("Level Completed!");
        PlaySfx(&AudioManager::completedSound, kCompletedVolume);
        // With no current button, PointAtCurrentTool has nothing to pulse after the last job.
        current_.reset();
        StartRoutine(Finish());
    } else {
        current_ = sequence.front();
        sequence.pop_front();
    }
    // _selectedTool still holds the tool that did this job, since only the next pick replaces it.
    // After the water gun the vehicle gets its rinse.
    const GameObject* finished = _selectedTool.get();
    const auto* working = finished ? finished->GetComponent<ItemsWorking>() : nullptr;
    if (working && working->MyTool == MyTool::Dust) StartRoutine(Rinse());
}

// Stretches two streams down over the vehicle, then flattens and hides them. A vehicle without a
// rinse group, or with fewer than two streams in it, goes without.
engine::Routine WashingSceneManager::Rinse() {
    if (kRinseGroup >= static_cast<int>(SelectedVehiclesItems.size())) co_return;
    GameObject* group = SelectedVehiclesItems[kRinseGroup].get();
    if (!group || group->transform().childCount() < 2) co_return;
    // The streams pour over the vehicle, so the group must be out to be seen.
    group->SetActive(true);
    engine::Transform& first = *group->transform().GetChild(0);
    engine::Transform& second = *group->transform().GetChild(1);
    engine::Tween pour = engine::DOScaleY(first, 1.0f, kRinseSeconds).SetEase(Ease::Linear);
    engine::DOScaleY(second, 1.0f, kRinseSeconds).SetEase(Ease::Linear);
    // Both streams take the same time, so waiting for the first covers the second. A false result
    // ends the routine before the streams are touched again.
    if (!co_await pour) co_return;
    // Back to zero height, so that another rinse would pour from nothing again.
    for (engine::Transform* stream : {&first, &second}) stream->SetLocalScale({1.0f, 0.0f, 1.0f});
    group->SetActive(false);
}

engine::Routine WashingSceneManager::Finish() {
    // Both the last job and Skip start this routine; the flag lets only the first one through, so
    // the panel and the report come once.
    if (finishing_) co_return;
    finishing_ = true;
    co_await engine::Wait{kFinishDelay};
    PlaySfx(&AudioManager::completedSound, kCompletedVolume);
    Show(LevelCompleted, true);
    if (auto* canvas = UICanvas.get()) canvas->sortingOrder = kFinishedCanvasOrder;
    // After a skip this follows the Skip report, so a skipped wash sends both.
    ReportUsers(ToString(Events::Completed));
}

// Called when the child presses a button that is not usable yet. The Pulse preset gives the base
// and the three values below replace its size, speed and length.
void WashingSceneManager::PointAtCurrentTool() {
    GameObject* button = current_.get();
    if (!button) return;
    GestureSettings wave = GesturePreset(Gesture::Pulse);
    wave.amount = kWaveGrowth;
    wave.seconds = kWaveSeconds;
    wave.loops = kWaveBeats;
    // The card keeps its size: a pulsing card would reach into its neighbour's gap.
    PlayGesture(PictureOf(*button), wave);
}

// The picture is the button's first child; a button without children stands in for its own
// picture, so callers get a transform either way.
engine::Transform& WashingSceneManager::PictureOf(GameObject& button) {
    const auto& children = button.transform().children();
    return children.empty() ? button.transform() : *children.front();
}

// The detail joins the washing event's name and the level number with a dash, so a level number of
// 3 ends it in "-3".
void WashingSceneManager::ReportUsers(const char* value) const {
    AnalyticsReport::ReportCustomEvent(
        Events::Users, std::string(ToString(Events::Washing)) + "-" + Singleton::GetLevelNumber(), value);
}

void WashingSceneManager::Skip() {
    PlaySfx(&AudioManager::completedSound, kCompletedVolume);
    // The tools, sprays and hint disappear at once, while Finish still waits before showing the
    // panel. The skip button goes with them, so it cannot be pressed again during the wait.
    for (const Object* o : {&Indicator, &DragController, &PaintGun, &paintSpray, &WaterGun, &waterSpray, &Blur, &Brush,
                            &Buff, &Sponge, &Cream, &SkipButton})
        Show(*o, false);
    ReportUsers(ToString(Events::Skip));
    StartRoutine(Finish());
}

void WashingSceneManager::Home() {
    // Reported before the other scene is asked for, while this one is still running.
    ReportUsers(ToString(Events::Home));
    PlaySfx(&AudioManager::ButtonClick, 1.0f);
    Singleton::isSelected = false;
    world().LoadScene(SceneNames::MainMenu);
}

void WashingSceneManager::Back() {
    // The report reads the level from Singleton, so it is made before SwitchLevel.
    ReportUsers(ToString(Events::Back));
    PlaySfx(&AudioManager::ButtonClick, 1.0f);
    Singleton::SwitchLevel();
    world().log().Info("Level: ", Singleton::SelectedLevel);
}

// Covers the references common to every vehicle first, then those of the vehicle this run will
// wash.
void WashingSceneManager::CheckWiring(engine::WiringCheck& check) const {
    const std::pair<const Object*, const char*> objects[] = {
        {&PaintGun, "PaintGun"},
        {&Buff, "Buff"},
        {&Blur, "Blur"},
        {&Sponge, "Sponge"},
        {&Cream, "Cream"},
        {&Brush, "Brush"},
        {&WaterGun, "WaterGun"},
        {&LevelCompleted, "LevelCompleted"},
        {&paintSpray, "paintSpray"},
        {&waterSpray, "waterSpray"},
        {&SkipButton, "SkipButton"},
        {&Indicator, "Indicator"},
        {&DragController, "DragController"},
    };
    for (const auto& [object, field] : objects) check.Wired(*object, field);
    check.Wired(Progresbar, "Progresbar");
    check.Wired(barIcon, "barIcon");
    check.Wired(UICanvas, "UICanvas");
    check.Wired(Particle, "Particle");
    const std::pair<const Clip*, const char*> clips[] = {
        {&Music1, "Music1"},     {&BlurSound, "BlurSound"}, {&paintSound, "paintSound"}, {&soap, "soap"}, {&wax, "wax"},
        {&waterGun, "waterGun"}, {&buff, "buff"},
    };
    // SoundOf would hand out an empty clip as silence, with no message during play, so a missing
    // clip is reported here.
    for (const auto& [clip, field] : clips) check.Require(*clip != nullptr, "`" + std::string(field) + "` has no clip");
    check.Require(!ScrollViewItems.empty(), "no tool buttons in `ScrollViewItems`");
    for (const Object& button : ScrollViewItems) check.Wired(button, "ScrollViewItems");
    // OnWorking shows and hides the first child of these two tools; without one, the spray would
    // silently not appear.
    for (const Object* sprayer : {&PaintGun, &WaterGun})
        if (const GameObject* tool = sprayer->get())
            check.Require(tool->transform().childCount() > 0, tool->name() + " has no spray as its first child");

    // The kind this run washes must have its picture and all six dirt groups.
    const Vehicles kind = VehicleKindOf(Singleton::SelectedLevel);
    const Object* picture = &Truck1;
    const std::vector<Object>* items = &TruckItems;
    // Matches the choices in SetUpVehicle; a new vehicle kind needs a case in both places.
    switch (kind) {
        case Vehicles::Truck1:
            break;
        case Vehicles::Truck2:
            picture = &Truck2;
            break;
        case Vehicles::Truck3:
            picture = &Truck3;
            break;
        case Vehicles::TowTruck:
            picture = &TowTruck, items = &TowTruckItems;
            break;
        case Vehicles::Helicopter:
            picture = &Helicopter, items = &HeliItems;
            break;
        case Vehicles::Ship:
            picture = &Ship, items = &ShipItems;
            break;
        case Vehicles::Boat:
            picture = &Boat, items = &BoatItems;
            break;
    }
    check.Wired(*picture, "the vehicle picture of this run");
    // Groups are found by their fixed index in the list, so the length matters. At run time a
    // missing group would pass quietly as a count of zero.
    check.Require(items->size() == kGroupCount, "the dirt groups of this run are not six");
    for (const Object& group : *items) check.Wired(group, "a dirt group");
}
