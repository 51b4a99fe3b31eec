/*
 * Runs the street part of a fire mission: the opening pan, driving, the truck's switches, hints,
 * progress and leaving. Start sets up the scene and subscribes to the event hub; the pan then sets
 * startGame, which lets Update move the truck and camera. Taps, zones and ladder moves change
 * shared flags such as isWater, isControPanel and isLadderActive, and these decide which hint,
 * panel or hose shows. DragPipe reaches this object through Instance: it reads Trigger and
 * isLadderActive and sets isFireExtinguish. Once done_ is set, driving, the hose and Skip no
 * longer respond.
 */
#include "missions/fire/fire_scene_manager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/audio_manager.h"
#include "core/click_actions.h"
#include "core/click_item.h"
#include "core/event_manager.h"
#include "core/scene_names.h"
#include "core/singleton.h"
#include "core/vehicle.h"
#include "engine/camera.h"
#include "engine/tweens.h"
#include "engine/wiring_check.h"
#include "engine/world.h"
#include "engine/image.h"
#include "menus/main_menu.h"
#include "missions/fire/drag_pipe.h"
#include "missions/fire/fire_scene_rules.h"
#include "missions/fire/ladder.h"
#include "missions/fire/ladder_indicator.h"
#include "missions/fire/mission_controls.h"
#include "missions/fire/rescue_fire_level_manager.h"
#include "services/ads_manager.h"
#include "services/analytics_report.h"

engine::Ref<FireSceneManager> FireSceneManager::Instance;

namespace {

using engine::Ease;
using engine::GameObject;
using mission::PlaySfx;
using mission::Show;
using mission::Towards;

constexpr const char* kShowAd = "ShowAd";

}  // namespace

void FireSceneManager::Awake() { Instance = this; }

void FireSceneManager::OnDisable() {
    // Cleared only if it still points here, so a manager that has taken over in the meantime keeps
    // its place.
    if (Instance.get() == this) Instance = nullptr;
}

void FireSceneManager::CheckWiring(engine::WiringCheck& check) const {
    check.Wired(Camera, "Camera");
    check.Wired(DriveUI, "DriveUI");
    check.Wired(Pipe, "Pipe");
    check.Wired(ProgressBar, "ProgressBar");
    check.Wired(SkipButton, "SkipButton");
    check.Wired(ControlPanel, "ControlPanel");
    check.Wired(waterswitch, "waterswitch");
    check.Wired(ladderswitch, "ladderswitch");
    check.Require(!onswitch.empty() && !offswitch.empty(), "switch pictures `onswitch` and `offswitch` set");
    check.Require(MaxLevelCount > 0, "MaxLevelCount above zero");
    // StopVehicle clamps between these two, and std::clamp needs its lower bound not to exceed the
    // upper one.
    check.Require(EndPos.x > StartPos.x, "EndPos ahead of StartPos");
}

void FireSceneManager::Start() {
    Instance = this;
    Show(SkipButton, Singleton::Level.LevelStatus);
    if (auto* bar = ProgressBar.get()) {
        bar->SetValue(0.0f);
        bar->interactable = false;
        bar->gameObject().SetActive(false);
    }
    Show(DriveUI, false);
    for (const auto* truck : {&Truck1, &Truck2, &Truck3}) Show(*truck, false);
    const engine::Ref<GameObject>* chosen = nullptr;
    switch (Vehicle) {
        case Vehicles::Truck1:
            chosen = &Truck1;
            break;
        case Vehicles::Truck2:
            chosen = &Truck2;
            break;
        case Vehicles::Truck3:
            chosen = &Truck3;
            break;
        default:
            break;
    }
    // A Vehicle value that matches no truck, or a truck that is not wired, leaves SelectedTruck as
    // it was.
    if (chosen && chosen->get()) {
        SelectedTruck = *chosen;
        Show(SelectedTruck, true);
    }
    ShowPanel(false);
    // The pictures are drawn from the flags, so a scene may begin with a switch already on.
    ShowSwitch(waterswitch, isWater);
    ShowSwitch(axeswitch, axeon);
    ShowSwitch(fireswitch, fireon);
    ShowSwitch(ladderswitch, ladderon);
    auto& clicks = ClickActions::Of(world());
    clicks.Register(
        ClickItem::Buttons::ControlPanel, [this](ClickItem&) { ShowControlPanel(); }, *this);
    clicks.Register(
        ClickItem::Buttons::Water, [this](ClickItem&) { OnOutletTapped(); }, *this);
    EventManager* events = EventManager::Instance.get();
    // A group shown by another mission's script starts here: its loading cover is long gone.
    if (!StartupLoading) BeginOpening();
    if (!events) {
        world().log().Write("FireSceneManager: no event hub; the mission cannot be counted");
        return;
    }
    events->OnLoadingComplete.AddListener(*this, [this] { BeginOpening(); });
    events->OnSingleFireExtinguish.AddListener(*this, [this] { OnProgress(); });
    events->OnFireExtinguish.AddListener(*this, [this] { OnZoneOut(); });
    events->OnRescueKid.AddListener(*this, [this] {
        if (auto* burst = PArticles.get()) burst->Play();
    });
    events->OnLevelCompleted.AddListener(*this, [this] {
        // Set for the normal ending here and by Skip on its way to the wash; it is what stops
        // further driving and spraying.
        done_ = true;
        if (auto* burst = LevelCompletedParticle.get()) {
            if (auto* bar = ProgressBar.get()) bar->gameObject().SetActive(false);
            burst->Play();
        }
        Show(SkipButton, false);
    });
}

float FireSceneManager::CameraOffset() const { return FireSceneRules::For(world().currentScene()).cameraOffset; }

// Counting starts at zero, so index 2 is the third child; callers must expect null when the camera
// or the child is absent.
GameObject* FireSceneManager::CameraThirdChild() const {
    GameObject* camera = Camera.get();
    engine::Transform* child = camera ? camera->transform().GetChild(2) : nullptr;
    return child ? &child->gameObject() : nullptr;
}

bool FireSceneManager::panelOpen() const {
    const GameObject* panel = ControlPanel.get();
    return panel && panel->activeSelf();
}

void FireSceneManager::BeginOpening() {
    if (auto* audio = AudioManager::instance.get()) audio->PlayOnShotLoop(audio->HooterSound, kHooterVolume, true);
    StartRoutine(OpeningPan());
}

// Puts the camera at startPosX, glides it to CameraPanEndPoint and then back to the truck's
// starting view. The player gets control only after both glides, so Update does not pull the
// camera against them. A missing camera skips the glides but still starts the game.
engine::Routine FireSceneManager::OpeningPan() {
    if (FireSceneRules::For(world().currentScene()).streetMusic)
        if (auto* audio = AudioManager::instance.get()) audio->PlaySingleBG(audio->Music3, kMusicVolume, true);
    if (GameObject* camera = Camera.get()) {
        glm::vec3 at = camera->transform().position();
        at.x = startPosX;
        camera->transform().SetPosition(at);
        co_await engine::DOMoveX(camera->transform(), CameraPanEndPoint, Duration).SetEase(Ease::Linear);
    }
    // Looked up again because the camera may have gone during the first glide.
    if (GameObject* camera = Camera.get())
        co_await engine::DOMoveX(camera->transform(), StartPos.x + CameraOffset(), PanBackSpeed).SetEase(Ease::Linear);
    Show(DriveUI, true);
    startGame = true;
    if (auto* audio = AudioManager::instance.get()) {
        audio->PlayOnShotLoop(audio->FireSound, kLoopVolume, true);
        audio->PlayOnShotLoop(audio->TruckIdle, kLoopVolume, true);
    }
    // Sent last, so listeners find the drive buttons shown and startGame already set.
    if (auto* events = EventManager::Instance.get()) events->OnCameraPanComplete.Invoke();
}

void FireSceneManager::Update() {
    if (!startGame) return;
    GameObject* truck = SelectedTruck.get();
    if (!truck) return;
    // Distance for this frame: at Speed 5 and a frame of 0.02 seconds, 0.1 units.
    const float step = Speed * world().time().deltaTime;
    glm::vec3 at = truck->transform().position();
    // The flags name directions on the x axis: isLeft drives up to EndPos, the larger x, and
    // isRight back down to StartPos.
    if (isLeft) at.x = Towards(at.x, EndPos.x, step);
    if (isRight) at.x = Towards(at.x, StartPos.x, step);
    // Written before the limit test, because StopVehicle reads the truck's position to work out
    // its roll.
    truck->transform().SetPosition(at);
    // Against a limit the drive stops by itself, so the wheels do not spin on the spot.
    if ((isLeft && at.x >= EndPos.x) || (isRight && at.x <= StartPos.x)) StopVehicle();
    if (GameObject* camera = Camera.get()) {
        glm::vec3 c = camera->transform().position();
        // The camera follows at the driving pace even when no button is held, so it catches up
        // after the truck's last roll.
        c.x = Towards(c.x, at.x + CameraOffset(), step);
        camera->transform().SetPosition(c);
    }
}

::Vehicle* FireSceneManager::Rig() const {
    GameObject* truck = SelectedTruck.get();
    return truck ? truck->GetComponent<::Vehicle>() : nullptr;
}

engine::Routine FireSceneManager::Zoom(float size) {
    GameObject* camera = Camera.get();
    auto* lens = camera ? camera->GetComponent<engine::Camera>() : nullptr;
    if (!lens) co_return;
    co_await engine::DOOrthoSize(*lens, size, kZoomSeconds).SetEase(Ease::Linear);
}

// Starts the drive towards EndPos. A repeated press while already going that way is ignored, so
// the zoom and sound do not start again. Hiding the hose also ends any spraying, since DragPipe
// cleans up when it is disabled.
void FireSceneManager::AccerlateVehicle() {
    if (!startGame || done_ || isLeft) return;
    isLeft = true;
    isRight = false;
    if (auto* rig = Rig()) rig->MoveForward();
    StartRoutine(Zoom(kZoomIn));
    PlaySfx(&AudioManager::ZoomIn);
    Show(Pipe, false);
    if (GameObject* third = CameraThirdChild()) third->SetActive(false);
    // ReverseVehicle has no such step: backing up leaves the ladder hint as it is.
    Show(LadderIndicator, false);
}

// Mirrors AccerlateVehicle towards StartPos; pressing it while driving forward turns the truck
// round without a stop in between.
void FireSceneManager::ReverseVehicle() {
    if (!startGame || done_ || isRight) return;
    isLeft = false;
    isRight = true;
    if (auto* rig = Rig()) rig->MoveReverse();
    StartRoutine(Zoom(kZoomIn));
    PlaySfx(&AudioManager::ZoomIn);
    Show(Pipe, false);
    if (GameObject* third = CameraThirdChild()) third->SetActive(false);
}

void FireSceneManager::StopVehicle() {
    // Update calls this at a limit, and a later call finds both flags cleared and plays nothing a
    // second time.
    if (!isLeft && !isRight) return;
    // Read before the flags are cleared; the roll below needs the direction.
    const bool reversing = isRight;
    isLeft = isRight = false;
    if (auto* rig = Rig()) rig->StopForward();
    StartRoutine(Zoom(kZoomOut));
    PlaySfx(&AudioManager::ZoomOut);
    // A short roll on after the brake, kept inside the limits.
    if (GameObject* truck = SelectedTruck.get()) {
        const float x = truck->transform().position().x + (reversing ? -kCoast : kCoast);
        // Within kCoast of a limit the roll is cut short: with EndPos at 50, a kCoast of 2 and a
        // stop at 49, the truck ends at 50, not 51.
        engine::DOMoveX(truck->transform(), std::clamp(x, StartPos.x, EndPos.x), kCoastSeconds).SetEase(Ease::Linear);
    }
}

void FireSceneManager::OnFireSpotEntered(::Vehicle&, GameObject& spot) {
    // DragPipe::ZoneCheck finds the zone's fires through this, and OnZoneOut hides it when they
    // are out.
    Trigger = spot;
    isControPanel = true;
    // Lets the nozzle report a finished zone once more for this visit.
    if (auto* pipe = DragPipe::Instance.get()) pipe->FireExringuishcall = false;
    if (!ControlPanelIndicator || panelOpen()) return;
    // Lead the child on from wherever they are: to the panel, or straight to the outlet.
    if (!isWater)
        Show(ControlPanelIndicator, true);
    else
        Show(WaterIndicator, true);
}

void FireSceneManager::OnFireSpotLeft(::Vehicle&, GameObject&) {
    // With no spot held, a fire put out from here on still counts singly but cannot finish a zone.
    Trigger = nullptr;
    ResetControlPanel();
}

// Records what the ladder really did, as opposed to ladderon, which flips as soon as the switch is
// pressed. The hint waits for three things: the ladder out, some fire put out, and a person to
// point at.
void FireSceneManager::OnLadderMoved(::Vehicle&, bool out) {
    isLadderActive = out;
    if (!out || !isFireExtinguish) return;
    GameObject* hint = LadderIndicator.get();
    const auto* towards = hint ? hint->GetComponent<::LadderIndicator>() : nullptr;
    if (towards && towards->HasTarget()) hint->SetActive(true);
}

void FireSceneManager::ResetControlPanel() {
    // On Level10 leaving a spot does not bring the drive buttons back.
    if (world().currentScene() == SceneNames::Level10) return;
    Show(AccelerateControl, true);
    Show(BrakeControl, true);
}

void FireSceneManager::ShowSwitch(const engine::Ref<engine::Button>& button, bool on) const {
    engine::Button* b = button.get();
    auto* picture = b ? b->gameObject().GetComponent<engine::Image>() : nullptr;
    if (picture) picture->sprite = on ? onswitch : offswitch;
}

void FireSceneManager::ShowPanel(bool open) { Show(ControlPanel, open); }

void FireSceneManager::RollShutter(GameObject* shutter, engine::Tween& roll, bool open) {
    if (!shutter) return;
    // The old roll is stopped first; otherwise a quick second flip would leave two tweens pulling
    // one shutter in opposite directions.
    roll.Kill();
    roll = engine::DOScaleY(shutter->transform(), open ? kShutterOpen : kShutterClosed, kShutterSeconds)
               .SetEase(Ease::Linear);
}

// Opens or closes the board and leaves isControPanel saying what the next tap should do, true for
// open. If a zone was entered with the board open, the flag is true but panelOpen() corrects it to
// false, so this tap closes the board.
void FireSceneManager::ShowControlPanel() {
    Show(ControlPanelIndicator, false);
    // The board itself has the last word: entering a zone with it open must not make the
    // next tap open it again instead of closing it.
    if (ControlPanel) isControPanel = !panelOpen();
    if (isControPanel) {
        ShowPanel(true);
        PlaySfx(&AudioManager::Popupsound);
        isControPanel = false;
    } else {
        ShowPanel(false);
        PlaySfx(&AudioManager::ClosePopup);
        isControPanel = true;
    }
    wateron = isWater;
    ShowSwitch(waterswitch, isWater);
}

// Flips the water and closes the board either way. Turning it off puts the hose and bar away;
// turning it on points at the outlet, whose tap then brings the hose through OnOutletTapped.
void FireSceneManager::WaterSwitchButton() {
    isControPanel = true;
    // isWater is the state that counts; wateron is brought level with it before the branch is
    // chosen.
    wateron = isWater;
    PlaySfx(&AudioManager::Switch);
    PlaySfx(&AudioManager::ShutterSound);
    ::Vehicle* rig = Rig();
    GameObject* shutter = rig ? rig->watershutter.get() : nullptr;
    if (wateron) {
        Show(WaterIndicator, false);
        ShowSwitch(waterswitch, false);
        RollShutter(shutter, waterRoll_, false);
        isWater = wateron = false;
        ShowPanel(false);
        Show(Pipe, false);
        if (GameObject* third = CameraThirdChild()) third->SetActive(false);
        PlaySfx(&AudioManager::ShutterSound);
        // Hidden, not emptied: the count so far stays on it for when the water is back.
        if (auto* bar = ProgressBar.get()) bar->gameObject().SetActive(false);
        return;
    }
    wateron = true;
    ShowSwitch(waterswitch, true);
    RollShutter(shutter, waterRoll_, true);
    ShowPanel(false);
    Show(WaterIndicator, true);
    isWater = wateron = true;
}

// Shared by the fire and axe bays. The flag and the tween come in by reference, so the caller's
// own members change. Unlike the water and ladder switches, this leaves the board open.
void FireSceneManager::FlipBaySwitch(bool& on, const engine::Ref<engine::Button>& button, GameObject* shutter,
                                     engine::Tween& roll) {
    PlaySfx(&AudioManager::Switch);
    on = !on;
    ShowSwitch(button, on);
    RollShutter(shutter, roll, on);
}

void FireSceneManager::FireSwitchButton() {
    ::Vehicle* rig = Rig();
    FlipBaySwitch(fireon, fireswitch, rig ? rig->FireShutter.get() : nullptr, fireRoll_);
}

void FireSceneManager::AxeSwitchButton() {
    ::Vehicle* rig = Rig();
    FlipBaySwitch(axeon, axeswitch, rig ? rig->axeShutter.get() : nullptr, axeRoll_);
}

void FireSceneManager::LadderSwitch() {
    ::Vehicle* rig = Rig();
    // The ladder's two moves must not overlap: a flip while it is still swinging waits, and
    // so does one while someone climbs down it.
    const auto* tip = world().FindComponent<Ladder>();
    // A refused flip changes no flag and leaves the board open, so the player can try again.
    if ((rig && rig->ladderBusy()) || (tip && tip->carrying())) {
        PlaySfx(&AudioManager::ItemMiss);
        return;
    }
    PlaySfx(&AudioManager::LadderMove);
    isControPanel = true;
    if (ladderon) {
        ladderon = false;
        ShowSwitch(ladderswitch, false);
        if (rig) rig->ResetLadder();
    } else {
        ladderon = true;
        ShowSwitch(ladderswitch, true);
        if (rig) rig->MoveLadder();
    }
    Show(LadderSwitchIndicator, false);
    ShowPanel(false);
}

// Answers a tap on the outlet: with water the hose comes out, without it the hint leads to the
// panel, unless the panel is already open.
void FireSceneManager::OnOutletTapped() {
    if (!isWater) {
        // A closed shutter: point at the panel that opens it.
        if (!panelOpen()) Show(ControlPanelIndicator, true);
        return;
    }
    PlaySfx(&AudioManager::ItemPick);
    ShowPipe();
}

void FireSceneManager::ShowPipe() {
    // No water, no hose; moving puts it away again.
    if (!isWater || isLeft || isRight || done_) return;
    // Showing the hose runs DragPipe::OnEnable, which sets the nozzle back at its rest with the
    // jet off.
    Show(Pipe, true);
    Show(WaterIndicator, false);
    if (auto* bar = ProgressBar.get()) bar->gameObject().SetActive(true);
}

void FireSceneManager::OnZoneOut() {
    if (GameObject* spot = Trigger.get()) {
        world().log().Write("Hide Trigger!");
        // The spot is hidden so that a cleared zone does not stay on the street.
        spot->SetActive(false);
    }
    ++adcount;
    // Since the count returns to zero after an ad, the first rule allows one at every zone as long
    // as kZonesPerAd is at least 1. The other waits for the exact count: were kZonesPerAd 2, ads
    // would follow the second, fourth and sixth zones.
    if (FireSceneRules::For(world().currentScene()).adEveryZone) {
        if (adcount > kZonesPerAd) return;
    } else if (adcount != kZonesPerAd) {
        return;
    }
    adcount = 0;
    world().log().Write("Fire Extinguish");
    Invoke(kShowAd, kAdDelay, [this] { ShowAd(); });
}

void FireSceneManager::ShowAd() {
    if (auto* ads = AdsManager::Instance.get()) ads->ShowMediationInterstitial();
}

void FireSceneManager::OnProgress() {
    // An inactive group ignores the event altogether, so fires put out elsewhere do not move its
    // bar.
    if (!gameObject().activeInHierarchy()) return;
    ++fillcount;
    // The casts keep the fraction: 3 fires of 12 fill the bar to 0.25. The test also avoids
    // dividing by zero.
    if (MaxLevelCount > 0) StartRoutine(FillBar(static_cast<float>(fillcount) / static_cast<float>(MaxLevelCount)));
    PlaySfx(&AudioManager::WorkingCompleteSound, kLoopVolume);
    if (auto* burst = PArticles.get()) burst->Play();
}

// Raises the bar by kBarStep a frame, and the minimum stops it exactly at the target. Fills may
// overlap when fires go out quickly; one whose target has been passed simply ends. The bar is
// looked up on each pass, so its removal ends the loop.
engine::Routine FireSceneManager::FillBar(float target) {
    while (auto* bar = ProgressBar.get()) {
        if (bar->value() >= target) break;
        bar->SetValue(std::min(target, bar->value() + kBarStep));
        co_await engine::EndOfFrame{};
    }
}

void FireSceneManager::ReportUsers(const char* value) const {
    AnalyticsReport::ReportCustomEvent(Events::Users, Singleton::GetLevelNumber(), value);
}

// Ends the mission early in one of two ways, depending on the scene's rules: straight to the wash
// scene after a delay, or through the ordinary completion.
void FireSceneManager::Skip() {
    if (done_) return;
    PlaySfx(&AudioManager::completedSound, kCompletedVolume);
    ReportUsers(ToString(Events::Skip));
    Show(SkipButton, false);
    if (FireSceneRules::For(world().currentScene()).skipToWash) {
        // Set at once, so that no second skip or drive can begin during the delay before the wash
        // loads.
        done_ = true;
        if (auto* burst = LevelCompletedParticle.get()) burst->Play();
        Invoke("LoadWash", kSkipToWashDelay, [this] { world().LoadScene(SceneNames::WashScene); });
        return;
    }
    // One step short of the goal, then one step: the normal completion, saving and all.
    if (auto* counter = RescueFireLevelManager::Instance.get()) counter->tempcount = counter->LevelCompleteCount - 1;
    // This event also reaches OnProgress, so a skip moves the bar one step and plays the burst as
    // a real fire does. done_ is left to OnLevelCompleted on this path.
    if (auto* events = EventManager::Instance.get()) events->OnSingleFireExtinguish.Invoke();
}

void FireSceneManager::Back() {
    ReportUsers(ToString(Events::Back));
    PlaySfx(&AudioManager::ButtonClick);
    world().LoadScene(SceneNames::Fueling);
}

void FireSceneManager::Home() {
    ReportUsers(ToString(Events::Home));
    // Set before the load is requested, so the flag is in place however soon the menu scene
    // starts.
    MainMenu::isHome = true;
    PlaySfx(&AudioManager::ButtonClick);
    world().LoadScene(SceneNames::MainMenu);
}
