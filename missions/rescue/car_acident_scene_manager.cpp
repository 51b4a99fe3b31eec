/*
 * Runs one road scene in two ways, chosen by the selected vehicle once loading completes. The
 * accident run is a chain of routines, Crash into Ambulancing, which then waits for the player: a
 * click on the door leads to OpenCarDoor, and RescueKid starts Rescued, which hands over to the
 * fire scene. The towing run pans to the truck and then works from flags that the controls set and
 * Update reads each frame, for two tows in opposite directions. The flags isCarcrashed and
 * isAmbulanceMove decide whom the camera follows, and isFirstRescue decides which tow is under
 * way.
 */
#include "missions/rescue/car_acident_scene_manager.h"

#include <cmath>
#include <utility>

#include "core/audio_manager.h"
#include "core/click_actions.h"
#include "core/click_item.h"
#include "core/event_manager.h"
#include "core/scene_names.h"
#include "core/singleton.h"
#include "core/stage_steps.h"
#include "core/vehicle.h"
#include "engine/animator.h"
#include "engine/box_collider.h"
#include "engine/box_collider_2d.h"
#include "engine/camera.h"
#include "engine/image.h"
#include "engine/rect_transform.h"
#include "engine/tween_manager.h"
#include "engine/tweens.h"
#include "engine/wiring_check.h"
#include "engine/world.h"
#include "missions/fire/fire_scene_manager.h"
#include "missions/fire/mission_controls.h"
#include "missions/fire/rescue_fire_level_manager.h"
#include "missions/rescue/hook_car.h"
#include "services/ads_manager.h"
#include "services/analytics_report.h"
#include "services/simple_ads_caller.h"

engine::Ref<CarAcidentSceneManager> CarAcidentSceneManager::Instance;

namespace {

using engine::Ease;
using engine::GameObject;
using engine::LoopType;
using mission::PlaySfx;
using mission::ReportUsers;
using mission::Show;
using mission::Towards;

using steps::kMusicVolume;
constexpr float kHooterQuiet = 0.2f;
using steps::kCompletedVolume;
constexpr float kBodyBounceY = -0.09f;
constexpr float kBodyBounceSeconds = 0.3f;
constexpr float kCarSpin = 180.0f;
constexpr float kCarSpinSeconds = 0.3f;
constexpr float kAmbulanceSpinSeconds = 0.1f;
constexpr float kAmbulancePause = 2.0f;
constexpr float kAmbulanceStopSoundAfter = 1.0f;
constexpr float kAmbulanceDriveSeconds = 3.0f;
constexpr float kStretcherDelay = 1.0f;
constexpr float kStretcherSeconds = 1.0f;
constexpr float kStretcherBackDelay = 0.5f;
constexpr float kLeaveDelay = 1.0f;
constexpr float kLeaveSeconds = 1.0f;
constexpr float kHintHandSeconds = 1.0f;
constexpr float kPanDelay = 2.0f;
constexpr float kPanSeconds = 5.0f;
constexpr float kZoomSeconds = 0.5f;
constexpr int kHintRuns = 5;
constexpr float kHintSeconds = 1.0f;
constexpr float kSaveWait = 2.0f;
using steps::kSkipWait;
// The same points as the last legs of the crash, so the towing run finds the wrecks where the
// accident run leaves them.
constexpr glm::vec3 kGreenAtRest{67.15f, -0.87f, 0};
constexpr glm::vec3 kRedAtRest{71.52f, -0.87f, 0};
constexpr glm::vec3 kTurned{0, 180, 0};

using steps::Audio;

// Each loop adds the angle to the last one, so the wheel keeps turning instead of snapping back:
// 180 degrees in 0.3 seconds is 600 degrees a second. The loop has no end of its own; a caller
// that must stop one wheel keeps the returned tween. A missing wheel gives an empty tween.
engine::Tween Spin(const engine::Ref<GameObject>& wheel, float angle, float seconds, float delay = 0.0f) {
    GameObject* w = wheel.get();
    if (!w) return {};
    return engine::DOLocalRotate(w->transform(), {0, 0, angle}, seconds)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Incremental)
        .SetDelay(delay);
}

// Moves the body down and back up without end. The tween is not kept, so the cars' bounce is ended
// by the KillAll in Crash.
void Bounce(const engine::Ref<GameObject>& body) {
    if (GameObject* b = body.get())
        engine::DOLocalMoveY(b->transform(), kBodyBounceY, kBodyBounceSeconds).SetLoops(-1, LoopType::Yoyo);
}

// Works on the world position and leaves y and z as they are.
void SetX(GameObject& o, float x) {
    glm::vec3 p = o.transform().position();
    p.x = x;
    o.transform().SetPosition(p);
}

}  // namespace

void CarAcidentSceneManager::Awake() { Instance = this; }

void CarAcidentSceneManager::OnDestroy() {
    // Another manager may already have registered itself; its reference must survive this one's
    // end.
    if (Instance.get() == this) Instance = nullptr;
}

void CarAcidentSceneManager::CheckWiring(engine::WiringCheck& check) const {
    check.Wired(Camera, "Camera");
    check.Wired(GreenCar, "GreenCar");
    check.Wired(RedCar, "RedCar");
    check.Wired(GreenBody, "GreenBody");
    check.Wired(Ambulance, "Ambulance");
    check.Wired(Strectcher, "Strectcher");
    check.Wired(Kid, "Kid");
    check.Wired(FireScene, "FireScene");
    check.Wired(TowTruck, "TowTruck");
    check.Wired(TowAccerlate, "TowAccerlate");
    check.Wired(TowReverse, "TowReverse");
    check.Wired(SkipButton, "SkipButton");
    // The speed is multiplied by the frame time to give the truck's step, so at zero the controls
    // would not move it.
    check.Require(TowTruckSpeed > 0.0f, "TowTruckSpeed above zero");
    // The first tow drives towards TwoTruckEndPoint and counts as done only beyond x 120, so a
    // nearer end point would leave that tow unfinished.
    check.Require(TwoTruckEndPoint > kFirstTowX, "TwoTruckEndPoint beyond the end of the first tow");
}

void CarAcidentSceneManager::Start() {
    Instance = this;
    Show(SkipButton, Singleton::Level.LevelStatus);
    // Taken before anything moves the truck: this x is the near limit of the first tow and the
    // finish line of the second.
    if (GameObject* truck = TowTruck.get()) TowTruckStartPoint = truck->transform().position().x;
    // Rescued slides the stretcher back to this local x.
    if (GameObject* stretcher = Strectcher.get()) StrechterStartPos = glm::vec2(stretcher->transform().localPosition());
    ClickActions::Of(world()).Register(
        ClickItem::Buttons::CarDoor,
        [this](ClickItem& door) {
            PlaySfx(&AudioManager::DoorOpen);
            if (engine::Transform* hint = door.transform().GetChild(0)) hint->gameObject().SetActive(false);
            // Comes after the hint is hidden, because OpenCarDoor shows the green body's hint
            // again in its new role.
            OpenCarDoor();
            // The door opens once.
            if (auto* box = door.gameObject().GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
        },
        *this);
    EventManager* events = EventManager::Instance.get();
    if (!events) {
        world().log().Write("CarAcidentSceneManager: no event hub; the accident never starts");
        return;
    }
    events->OnLoadingComplete.AddListener(*this, [this] { StartRoutine(Opening()); });
    // The accident run can also end through the fire mission's step count, which raises this
    // event; the tow controls must not stay on screen then.
    events->OnLevelCompleted.AddListener(*this, [this] {
        Show(TowAccerlate, false);
        Show(TowReverse, false);
    });
}

engine::Routine CarAcidentSceneManager::Opening() {
    if (auto* audio = Audio()) audio->PlaySingleBG(audio->Music3, kMusicVolume, true);
    if (auto* events = EventManager::Instance.get())
        events->OnFireExtinguish.AddListener(*this, [this] { world().log().Write("Fire Extinguish Done!"); });
    // The accident run leaves here when Crash and the ambulance's arrival are over; what follows
    // in the routine is for the towing run alone.
    if (Singleton::SelectedLevel == kAccidentVehicle) {
        co_await Crash();
        co_return;
    }
    Show(GreencarIndicator, true);
    if (GameObject* red = RedCar.get()) red->transform().SetPosition(kRedAtRest);
    if (GameObject* green = GreenCar.get()) green->transform().SetPosition(kGreenAtRest);
    // With both flags in this state Update leaves the camera alone, so the pan in Towing has it to
    // itself.
    isCarcrashed = true;
    isAmbulanceMove = false;
    Show(GreenDamage, true);
    Show(RedDamage, true);
    TowTruckScene();
}

// ---- the crash, the ambulance and the stretcher ----

engine::Routine CarAcidentSceneManager::Crash() {
    // The signs follow the direction of travel: the green car drives to the right and its wheels
    // turn clockwise, the red car drives to the left and its wheels turn the other way.
    Spin(GreenCarWheel1, -kCarSpin, kCarSpinSeconds);
    Spin(GreenCarWheel2, -kCarSpin, kCarSpinSeconds);
    Spin(RedCarWheel1, kCarSpin, kCarSpinSeconds);
    Spin(RedCarWheel2, kCarSpin, kCarSpinSeconds);
    Bounce(RedBody);
    Bounce(GreenBody);
    // The red car's legs run alongside; the green car's last leg is the impact.
    StartRoutine([](engine::Ref<GameObject> car, engine::Log* log) -> engine::Routine {
        // The car and the log are parameters because those are kept in the coroutine's own frame;
        // captures would belong to the temporary lambda and be gone after the first wait. The car
        // is looked up again for each leg since it may disappear during a wait.
        for (int leg = 0; leg < 3; ++leg) {
            GameObject* red = car.get();
            if (!red) co_return;
            co_await engine::DOLocalMove(red->transform(), kRedCarLegs[leg], kLegSeconds[leg]).SetEase(Ease::Linear);
        }
        log->Write("Red Car Hit!");
    }(RedCar, &world().log()));
    // The legs last 2.0, 0.5 and 0.3 seconds for both cars, so they meet after 2.8 seconds.
    // Without a green car the routine ends here and no ambulance comes.
    for (int leg = 0; leg < 3; ++leg) {
        GameObject* green = GreenCar.get();
        if (!green) co_return;
        co_await engine::DOLocalMove(green->transform(), kGreenCarLegs[leg], kLegSeconds[leg]).SetEase(Ease::Linear);
    }
    world().log().Write("Green Car Hit!");
    // Everything stops dead: wheels, bounces, and a red leg a frame behind.
    world().tweens().KillAll();
    // Its last leg may have been cut off just short of the end, so the car is put exactly on its
    // final point.
    if (GameObject* red = RedCar.get()) red->transform().SetLocalPosition(kRedCarLegs[2]);
    for (const auto* part : {&RedDamage, &GreenDamage, &GreenFire, &RedFire}) Show(*part, true);
    PlaySfx(&AudioManager::HitSound);
    PlaySfx(&AudioManager::BlastSound);
    PlaySfx(&AudioManager::Fire2Sound);
    co_await Ambulancing();
}

engine::Routine CarAcidentSceneManager::Ambulancing() {
    co_await engine::Wait{kAmbulancePause};
    // Runs beside the drive: the sound comes one second into the three-second approach, while this
    // routine goes on at once.
    StartRoutine([]() -> engine::Routine {
        co_await engine::Wait{kAmbulanceStopSoundAfter};
        PlaySfx(&AudioManager::AmbulanceStopSound);
    }());
    Show(Ambulance, true);
    // Both spins are kept in members so that they can be stopped on arrival without touching the
    // bounce.
    ambulanceSpin1_ = Spin(AmbulanceWheel1, -kCarSpin, kAmbulanceSpinSeconds);
    ambulanceSpin2_ = Spin(AmbulanceWheel2, -kCarSpin, kAmbulanceSpinSeconds);
    Bounce(AmbulanceBody);
    // Hands the camera from the green car to the ambulance. The flag stays set after the stop,
    // which holds the camera at 74.27 - 4 = 70.27 until RescueKid clears it.
    isAmbulanceMove = true;
    if (GameObject* ambulance = Ambulance.get())
        co_await engine::DOMoveX(ambulance->transform(), kAmbulanceStopX, kAmbulanceDriveSeconds).SetEase(Ease::Linear);
    if (auto* audio = Audio()) audio->PlayOnShotLoop(audio->HooterSound, 1.0f, true);
    ambulanceSpin1_.Kill();
    ambulanceSpin2_.Kill();
    Show(AmbulanceDoor, true);
    if (GameObject* stretcher = Strectcher.get())
        co_await engine::DOLocalMoveX(stretcher->transform(), kStretcherOutX, kStretcherSeconds)
            .SetDelay(kStretcherDelay)
            .SetEase(Ease::Linear);
    // The door's collider and its hint come on only after the stretcher has rolled out, so the
    // player is guided to the car when there is somewhere to put the child.
    if (GameObject* body = GreenBody.get()) {
        if (auto* door = body->GetComponent<engine::BoxCollider>()) door->SetEnabled(true);
        if (engine::Transform* hint = body->transform().GetChild(0)) hint->gameObject().SetActive(true);
    }
}

void CarAcidentSceneManager::OpenCarDoor() {
    Show(Interior, true);
    Show(Kid, true);
    // The child's collider is switched on together with the child's appearance, once the door is
    // open.
    if (GameObject* kid = Kid.get())
        if (auto* box = kid->GetComponent<engine::BoxCollider2D>()) box->SetEnabled(true);
    GameObject* body = GreenBody.get();
    engine::Transform* hint = body ? body->transform().GetChild(0) : nullptr;
    if (!hint) return;
    // The hand now shows the way from the seat to the stretcher.
    hint->gameObject().SetActive(true);
    // The animator is switched off so that the tween below is the one thing moving the hand.
    if (auto* animator = hint->gameObject().GetComponent<engine::Animator>()) animator->SetEnabled(false);
    hint->SetLocalPosition(glm::vec3(0.0f));
    // Restart makes the hand jump back to the seat after each pass, so it keeps pointing one way.
    engine::DOLocalMove(*hint, EndPosGreenCarindicator, kHintHandSeconds).SetLoops(-1, LoopType::Restart);
}

void CarAcidentSceneManager::RescueKid() {
    PlaySfx(&AudioManager::WorkingCompleteSound);
    // Clearing this flag while isCarcrashed is true stops the camera from following anyone, so the
    // ambulance can drive out of the picture.
    isAmbulanceMove = false;
    isCarcrashed = true;
    PlaySfx(&AudioManager::AmbulanceStartSound);
    StartRoutine(Rescued());
}

engine::Routine CarAcidentSceneManager::Rescued() {
    if (GameObject* stretcher = Strectcher.get())
        co_await engine::DOLocalMoveX(stretcher->transform(), StrechterStartPos.x, kStretcherSeconds)
            .SetDelay(kStretcherBackDelay)
            .SetEase(Ease::Linear);
    // The spins carry the same one-second delay as the drive below, so the wheels begin to turn
    // when the ambulance begins to move.
    ambulanceSpin1_ = Spin(AmbulanceWheel1, -kCarSpin, kAmbulanceSpinSeconds, kLeaveDelay);
    ambulanceSpin2_ = Spin(AmbulanceWheel2, -kCarSpin, kAmbulanceSpinSeconds, kLeaveDelay);
    if (auto* audio = Audio()) audio->StopClip(audio->AmbulanceStartSound);
    Show(AmbulanceDoor, false);
    if (GameObject* ambulance = Ambulance.get())
        co_await engine::DOMoveX(ambulance->transform(), kAmbulanceGoneX, kLeaveSeconds)
            .SetDelay(kLeaveDelay)
            .SetEase(Ease::Linear);
    // The accident's own Skip gives way to the fire-fighting group's buttons.
    Show(SkipButton, false);
    Show(RoadButtons, false);
    // Shown only after the ambulance has gone and the road's own buttons are hidden, so two sets
    // of buttons are not on screen together.
    Show(FireScene, true);
    if (auto* audio = Audio()) {
        // The siren loop is stopped and started again to bring it from full volume down to 0.2 for
        // the fire scene.
        audio->StopClip(audio->HooterSound);
        audio->PlayOnShotLoop(audio->HooterSound, kHooterQuiet, true);
    }
    if (auto* ads = AdsManager::Instance.get()) ads->ShowMediationInterstitial();
}

// ---- camera, every frame ----

void CarAcidentSceneManager::Update() {
    GameObject* camera = Camera.get();
    if (camera) {
        glm::vec3 c = camera->transform().position();
        // Starts from the green car and lets the ambulance override it, since isCarcrashed is
        // still false while the ambulance drives in. The camera runs 4 units ahead of the green
        // car but 4 behind the ambulance's x.
        if (!isCarcrashed)
            if (GameObject* green = GreenCar.get()) c.x = green->transform().position().x + kCameraLead;
        if (isAmbulanceMove)
            if (GameObject* ambulance = Ambulance.get()) c.x = ambulance->transform().position().x - kCameraLead;
        // Written only while someone is being followed; otherwise this would fight the pan in
        // Towing and the camera moves in UpdateTowing.
        if (!isCarcrashed || isAmbulanceMove) camera->transform().SetPosition({c.x, c.y, engine::Camera::kDefaultZ});
    }
    // Towing advances only while this flag is set, that is from a press on a control until
    // StopVehicle.
    if (isMoveTowTruck) UpdateTowing();
}

// ---- Skip ----

void CarAcidentSceneManager::Skip() {
    // A second tap during the wait would start a second scene load.
    if (skipped_) return;
    skipped_ = true;
    Show(SkipButton, false);
    PlaySfx(&AudioManager::completedSound, kCompletedVolume);
    ReportUsers(Events::Skip);
    StartRoutine(Skipping());
}

engine::Routine CarAcidentSceneManager::Skipping() {
    co_await engine::Wait{kSkipWait};
    world().LoadScene(SceneNames::WashScene);
}

// ---- the towing ----

void CarAcidentSceneManager::TowTruckScene() { StartRoutine(Towing()); }

::Vehicle* CarAcidentSceneManager::TowRig() const {
    // Gives null when the truck or its Vehicle is missing; callers then still set their flags and
    // zoom.
    GameObject* truck = TowTruck.get();
    return truck ? truck->GetComponent<::Vehicle>() : nullptr;
}

// Also false when the truck itself is active but a parent is hidden. The delayed routines ask this
// before they bring the controls back.
bool CarAcidentSceneManager::TowTruckShown() const {
    GameObject* truck = TowTruck.get();
    return truck && truck->activeInHierarchy();
}

void CarAcidentSceneManager::ShowTowControls(bool shown) {
    Show(TowAccerlate, shown);
    Show(TowReverse, shown);
}

// Prepares the road for towing, pans from the red car to the truck, and gives the player the
// controls only when the pan has ended.
engine::Routine CarAcidentSceneManager::Towing() {
    // The fire engine and its driving controls have no part in the towing, so its game is switched
    // off and they are hidden first.
    if (FireSceneManager* fire = FireSceneManager::Instance.get()) {
        fire->startGame = false;
        Show(fire->SelectedTruck, false);
    }
    Show(TowTruck, true);
    Show(Ambulance, false);
    Show(Accerlate, false);
    Show(Reverse, false);
    GameObject* camera = Camera.get();
    GameObject* truck = TowTruck.get();
    if (camera && truck) {
        glm::vec3 c = camera->transform().position();
        if (GameObject* red = RedCar.get()) c.x = red->transform().localPosition().x;
        camera->transform().SetPosition({c.x, c.y, engine::Camera::kDefaultZ});
        // Ends 4 units short of the truck, the same offset UpdateTowing follows with in the first
        // tow, so the camera does not jump when driving starts.
        const glm::vec3 to{truck->transform().position().x - kCameraLead, c.y, engine::Camera::kDefaultZ};
        co_await engine::DOMove(camera->transform(), to, kPanSeconds).SetDelay(kPanDelay).SetEase(Ease::Linear);
    }
    // Held back until now because driving moves the camera too and would pull against the pan.
    if (TowTruckShown()) ShowTowControls(true);
    if (auto* audio = Audio()) audio->PlayOnShotLoop(audio->TruckIdle, 1.0f, true);
    Show(GreencarIndicator, true);
    if (auto* audio = Audio()) audio->PlayOnShotLoop(audio->HooterSound, kHooterQuiet, true);
}

// A smaller orthographic size shows less of the road: 4.8 while driving is slightly closer than
// 5.0 at rest. Without a camera the routine ends at once.
engine::Routine CarAcidentSceneManager::Zoom(float size) {
    GameObject* camera = Camera.get();
    auto* lens = camera ? camera->GetComponent<engine::Camera>() : nullptr;
    if (!lens) co_return;
    co_await engine::DOOrthoSize(*lens, size, kZoomSeconds).SetEase(Ease::Linear);
}

void CarAcidentSceneManager::AccerlateVehicle() {
    // Only the flags are set here; UpdateTowing turns them into movement. isLeft stands for
    // driving forward in both tows, whichever way the truck faces.
    isMoveTowTruck = true;
    isLeft = true;
    isRight = false;
    if (auto* rig = TowRig()) rig->MoveForward();
    StartRoutine(Zoom(kZoomIn));
    PlaySfx(&AudioManager::ZoomIn);
}

void CarAcidentSceneManager::ReverseVehicle() {
    isMoveTowTruck = true;
    isLeft = false;
    isRight = true;
    if (auto* rig = TowRig()) rig->MoveReverse();
    StartRoutine(Zoom(kZoomIn));
    PlaySfx(&AudioManager::ZoomIn);
}

void CarAcidentSceneManager::StopVehicle() {
    // A control hidden under the finger lets go as well: one stop is enough.
    if (!isMoveTowTruck) return;
    // Clears both directions at once, so one stop serves the forward and the reverse control.
    isMoveTowTruck = isLeft = isRight = false;
    if (auto* rig = TowRig()) rig->StopForward();
    StartRoutine(Zoom(kZoomOut));
    PlaySfx(&AudioManager::ZoomOut);
}

// Moves the truck and the camera for one frame, then checks how far the tow has come. In each tow
// the camera follows until a hooked truck nears the end, then stands still so that the truck
// drives away from it with the wreck.
void CarAcidentSceneManager::UpdateTowing() {
    GameObject* truck = TowTruck.get();
    GameObject* camera = Camera.get();
    if (!truck) return;
    HookCar* hook = HookCar::Instance.get();
    const bool hooked = hook && hook->isCarHooked;
    const float step = TowTruckSpeed * world().time().deltaTime;
    // The two limits change places after the first tow: forward first leads to TwoTruckEndPoint,
    // and once the truck has turned round it leads back to its start.
    const float ahead = isFirstRescue ? TowTruckStartPoint : TwoTruckEndPoint;
    const float behind = isFirstRescue ? TwoTruckEndPoint : TowTruckStartPoint;
    float x = truck->transform().position().x;
    if (isLeft) x = Towards(x, ahead, step);
    if (isRight) x = Towards(x, behind, step);
    SetX(*truck, x);
    auto cameraTowards = [&](float to) {
        if (camera) SetX(*camera, Towards(camera->transform().position().x, to, step));
    };
    // The first tow in numbers: the hooked truck passes x 100 and the camera stops following; past
    // 120 the tow is done. Without a car on the hook the camera keeps following and the tow cannot
    // finish.
    if (!isFirstRescue) {
        if (!isParallexEnd)
            cameraTowards(x - kCameraLead);
        else if (x > kFirstTowX && !isLevelCompleted && hooked)
            FirstTowDone(*truck);
        // Works for the next frame, and reads the hook afresh because FirstTowDone may just have
        // released the car.
        isParallexEnd = truck->transform().position().x > kFirstTowCameraStopX && hook && hook->isCarHooked;
        return;
    }
    // The second tow measures from the truck's starting x: with a start at 60, the camera stops
    // following a hooked truck below 80, and the job is done on reaching 60.
    if (isSecondParallexEnd) {
        if (x <= TowTruckStartPoint && !isSecondLevelCompleted && hooked) TowDone();
    } else {
        cameraTowards(x + kCameraLead);
        world().log().Write("moving Camera!");
        // showAd lets the advert appear once, on the first driven frame of the second tow, even
        // though this branch runs frame after frame.
        if (!showAd) {
            if (SimpleAdsCaller* ads = adsCaller.get()) ads->showAdVideo();
            showAd = true;
        }
    }
    isSecondParallexEnd = x < TowTruckStartPoint + kSecondTowCameraStop && hooked;
}

void CarAcidentSceneManager::FirstTowDone(GameObject& truck) {
    PlaySfx(&AudioManager::completedSound, kCompletedVolume);
    if (auto* burst = particle.get()) burst->Play();
    // From the next frame on, isFirstRescue makes UpdateTowing use the second tow's limits and
    // finish.
    isFirstRescue = isLevelCompleted = true;
    Show(GreenCar, false);
    // The truck halts although the control may still be held. isMoveTowTruck stays set, so letting
    // go still reaches StopVehicle in full and the camera goes on moving to its new side.
    isLeft = isRight = false;
    // The red car's collider is switched on for the second tow, now that the green car is out of
    // the way.
    if (GameObject* red = RedCar.get())
        if (auto* box = red->GetComponent<engine::BoxCollider2D>()) box->SetEnabled(true);
    if (HookCar* hook = HookCar::Instance.get()) {
        // The hook must be empty again, or the second tow would count as hooked before the truck
        // has reached the red car.
        hook->isCarHooked = false;
        if (GameObject* rod = hook->Rod.get()) rod->transform().SetLocalEulerAngles({0, 0, kRodRest});
    }
    Show(RedcarIndicator, true);
    // Centres the camera on the truck; UpdateTowing then moves it on to 4 units past the truck,
    // which now leads to the right of it.
    if (GameObject* camera = Camera.get()) SetX(*camera, truck.transform().position().x);
    // Half a turn about the vertical axis makes the truck face left for the way back.
    truck.transform().SetLocalEulerAngles(kTurned);
    SwapTowControls();
}

// Turned round, forward is to the left: the two controls change places and pictures, so
// the arrow on each side still points the way its control drives.
void CarAcidentSceneManager::SwapTowControls() {
    GameObject* go = TowAccerlate.get();
    GameObject* back = TowReverse.get();
    if (!go || !back) return;
    auto* a = go->GetComponent<engine::RectTransform>();
    auto* b = back->GetComponent<engine::RectTransform>();
    // The anchors are exchanged along with the position because an anchored position is measured
    // from them; alone it would land somewhere else.
    if (a && b) {
        std::swap(a->anchorMin, b->anchorMin);
        std::swap(a->anchorMax, b->anchorMax);
        std::swap(a->anchoredPosition, b->anchoredPosition);
    }
    auto* ai = go->GetComponent<engine::Image>();
    auto* bi = back->GetComponent<engine::Image>();
    if (ai && bi) std::swap(ai->sprite, bi->sprite);
}

void CarAcidentSceneManager::TowDone() {
    PlaySfx(&AudioManager::completedSound, kCompletedVolume);
    if (auto* burst = particle.get()) burst->Play();
    // Stops UpdateTowing from coming here again while the truck stands on the finish line.
    isSecondLevelCompleted = true;
    ReportUsers(Events::Completed);
    // The job is done: the truck is not driven on while the next scene comes.
    ShowTowControls(false);
    // Skip loads the same scene, so it goes away before the routine below starts its own wait.
    Show(SkipButton, false);
    StartRoutine(LevelCompldted());
    world().log().Write("Level Completdc./././/.");
}

engine::Routine CarAcidentSceneManager::LevelCompldted() {
    // Saved before the wait and the scene change, and a failure is only logged: the player moves
    // on either way.
    if (!RescueFireLevelManager::SaveMissionDone())
        world().log().Write("CarAcidentSceneManager: no progress store for vehicle " +
                            std::to_string(Singleton::SelectedLevel) + "; the finished mission is not saved");
    co_await engine::Wait{kSaveWait};
    world().LoadScene(SceneNames::WashScene);
}

bool CarAcidentSceneManager::OnTowSpotEntered(::Vehicle& rig, GameObject&) {
    // Other vehicles that enter the spot are left unhandled, and the false result tells the caller
    // so.
    if (&rig.gameObject() != TowTruck.get()) return false;
    ShowTowTruckIndicator();
    return true;
}

void CarAcidentSceneManager::ShowTowTruckIndicator() {
    Show(TowTruckDragIndicator, true);
    // Stops the truck before its controls are hidden; if hiding them also counts as letting go,
    // that second stop finds nothing to do.
    StopVehicle();
    ShowTowControls(false);
    StartRoutine(DragHint());
}

engine::Routine CarAcidentSceneManager::DragHint() {
    // Five passes of one second each keep the controls away for about five seconds. With no hint
    // object there is nothing to wait for and they come back at once.
    if (GameObject* hint = TowTruckDragIndicator.get())
        co_await engine::DOLocalMove(hint->transform(), CarTowPos, kHintSeconds)
            .SetEase(Ease::Linear)
            .SetLoops(kHintRuns, LoopType::Restart);
    if (TowTruckShown()) ShowTowControls(true);
    Show(TowTruckDragIndicator, false);
}
