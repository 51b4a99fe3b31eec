/*
 * Runs the plane rescue from the failing flight to the walk out of the cabin. When loading
 * completes, Flight plays the crash and hands over to FireScene; fires put out there are counted
 * until the door can be tapped, and the tap leads through OpenDoor to the cabin. There the same
 * event and counter are used again, and the last fire starts the walk out and the saving of the
 * mission. Skip stops the flight and loads the wash scene instead.
 */
#include "missions/rescue/plane_scene_manager.h"

#include "core/audio_manager.h"
#include "core/click_actions.h"
#include "core/click_item.h"
#include "core/event_manager.h"
#include "core/scene_names.h"
#include "core/singleton.h"
#include "core/stage_steps.h"
#include "engine/box_collider.h"
#include "engine/camera.h"
#include "engine/sprite_renderer.h"
#include "engine/tweens.h"
#include "engine/wiring_check.h"
#include "engine/world.h"
#include "missions/fire/fire_scene_manager.h"
#include "missions/fire/mission_controls.h"
#include "missions/fire/rescue_fire_level_manager.h"
#include "missions/fire/indoor_scene_manager.h"
#include "services/analytics_report.h"
#include "services/simple_ads_caller.h"

engine::Ref<PlaneSceneManager> PlaneSceneManager::Instance;

namespace {

using engine::Ease;
using engine::GameObject;
using mission::Show;

constexpr float kFlightSeconds = 3.0f;
constexpr float kShakeRise = 0.05f;
constexpr float kShakeSeconds = 0.1f;
// An even number of up and down legs, so the shake ends at the height it started from, after 4 x
// 0.1 = 0.4 s.
constexpr int kShakes = 4;
constexpr float kDrop = 0.5f;
constexpr float kDropSeconds = 0.5f;
constexpr float kDropTilt = 15.0f;
constexpr float kDiveTilt = 30.08f;
constexpr float kGearSeconds = 1.0f;
constexpr glm::vec3 kCrashAt{3.11f, -3.56f, 0.0f};
constexpr float kDiveSeconds = 4.0f;
constexpr float kGroundY = -4.01f;
constexpr float kSlideToX = -0.69f;
constexpr float kBodySlideSeconds = 1.0f;
constexpr float kHandOverWait = 1.0f;
using steps::kHooterVolume;
using steps::kCompletedVolume;
constexpr float kDoorSeconds = 0.5f;
constexpr float kAdDelay = 0.5f;
constexpr float kIntoTheCabinWait = 1.0f;
using steps::kSkipWait;
constexpr float kGirlOut = 1.0f;
constexpr float kBoyOut = 2.0f;

using steps::Audio;

bool Shown(const engine::Ref<GameObject>& object) {
    const GameObject* o = object.get();
    return o && o->activeInHierarchy();
}

void SetPicture(const engine::Ref<GameObject>& object, const std::string& sprite) {
    if (GameObject* o = object.get())
        if (auto* picture = o->GetComponent<engine::SpriteRenderer>()) picture->sprite = sprite;
}

}  // namespace

void PlaneSceneManager::Awake() { Instance = this; }

void PlaneSceneManager::OnDisable() {
    if (Instance.get() == this) Instance = nullptr;
}

void PlaneSceneManager::CheckWiring(engine::WiringCheck& check) const {
    check.Wired(Plane, "Plane");
    check.Wired(BackWheel, "BackWheel");
    check.Wired(FrontWheel, "FrontWheel");
    check.Wired(FireScene, "FireScene");
    check.Wired(PlaneScene, "PlaneScene");
    check.Wired(PlaneIndoorScene, "PlaneIndoorScene");
    check.Wired(Door, "Door");
    check.Wired(BoyBackPose, "BoyBackPose");
    check.Wired(GirlBackPose, "GirlBackPose");
    check.Wired(Boy, "Boy");
    check.Wired(Girl, "Girl");
    check.Wired(SkipButton, "SkipButton");
    check.Wired(ProgressBar, "ProgressBar");
    check.Require(!CrashedPlane.empty(), "CrashedPlane picture set");
    check.Require(!DamageWheel.empty(), "DamageWheel picture set");
    // OnFireOut turns both of these on when the fires are out; without the collider the door could
    // not take the tap that leads on to the cabin.
    if (const GameObject* door = Door.get()) {
        check.Require(door->GetComponent<engine::BoxCollider>() != nullptr, "Door has a box collider");
        check.Require(door->transform().GetChild(0) != nullptr, "Door has its tap hint as first child");
    }
}

void PlaneSceneManager::Start() {
    Show(SkipButton, Singleton::Level.LevelStatus);
    Show(PlaneScene, true);
    ClickActions::Of(world()).Register(
        ClickItem::Buttons::Door,
        [this](ClickItem& door) {
            // The door opens once: a second tap while it turns would switch to the cabin twice.
            door.SetTouchAreaEnabled(false);
            if (engine::Transform* hint = door.transform().GetChild(0)) hint->gameObject().SetActive(false);
            if (auto* audio = Audio()) audio->PlaySingleSFX(audio->DoorOpen, 1.0f);
            if (auto* ads = SimpleAdsCaller::instance.get()) ads->showAdVideo();
            ClickDoor();
        },
        *this);
    // The door action is registered above, so it stays in place even without the hub; the flight
    // and the fire count are what is lost.
    EventManager* events = EventManager::Instance.get();
    if (!events) {
        world().log().Write("PlaneSceneManager: no event hub; the plane never takes off");
        return;
    }
    events->OnSingleFireExtinguish.AddListener(*this, [this] { OnFireOut(); });
    events->OnLoadingComplete.AddListener(*this, [this] {
        // A repeated loading event must not start a second flight, nor may one begin after Skip
        // has started to leave.
        if (!flight_ && !leaving_) flight_ = StartRoutine(Flight());
    });
}

// Waits as long as the level flight in Flight does, so the sound begins together with the shake.
engine::Routine PlaneSceneManager::EngineFailing() {
    co_await engine::Wait{kFlightSeconds};
    if (auto* audio = Audio()) audio->PlaySingleSFX(audio->AeroplanSound, 1.0f);
}

engine::Routine PlaneSceneManager::Flight() {
    if (auto* audio = Audio()) audio->PlayOnShotLoop(audio->PlaneMoving, 1.0f, true);
    StartRoutine(EngineFailing());
    co_await engine::Wait{kFlightSeconds};
    GameObject* plane = Plane.get();
    if (!plane) co_return;
    engine::Transform& body = plane->transform();

    // The engine coughs: a shake, then a drop with the nose going down.
    const float cruise = body.localPosition().y;
    co_await engine::DOLocalMoveY(body, cruise + kShakeRise, kShakeSeconds)
        .SetEase(Ease::InOutBounce)
        .SetLoops(kShakes, engine::LoopType::Yoyo);
    const float dropTo = body.localPosition().y - kDrop;
    co_await engine::All{engine::DOLocalMoveY(body, dropTo, kDropSeconds).SetEase(Ease::Flash),
                         engine::DOLocalRotate(body, {0, 0, kDropTilt}, kDropSeconds).SetEase(Ease::Linear)};

    // The dive: steeper, the gear comes down, and the front leg breaks on the way.
    engine::DOLocalRotate(body, {0, 0, kDiveTilt}, kGearSeconds).SetEase(Ease::Linear);
    if (GameObject* back = BackWheel.get())
        engine::DOLocalRotate(back->transform(), {0, 0, 0}, kGearSeconds).SetEase(Ease::Linear);
    engine::Tween front;
    if (GameObject* wheel = FrontWheel.get())
        front = engine::DOLocalRotate(wheel->transform(), {0, 0, 0}, kGearSeconds).SetEase(Ease::Linear);
    // The dive starts before the front wheel is awaited, so both run at once: the gear is down
    // after 1 s, the wheel picture changes, and the plane flies on for the other 3 s.
    engine::Tween dive = engine::DOLocalMove(body, kCrashAt, kDiveSeconds).SetEase(Ease::Flash);
    co_await front;
    SetPicture(FrontWheel, DamageWheel);
    co_await dive;

    // The crash.
    if (auto* audio = Audio()) audio->PlaySingleSFX(audio->PlaneCrashSound, 1.0f);
    SetPicture(Plane, CrashedPlane);
    Show(CrashFlames, true);
    body.SetLocalEulerAngles({0, 0, 0});
    // The dive ends at y -3.56; this sets the levelled wreck on the ground at -4.01 and keeps x at
    // 3.11, from where it slides to -0.69.
    body.SetLocalPosition({body.localPosition().x, kGroundY, 0});
    if (auto* audio = Audio()) {
        audio->PlayOnShotLoop(audio->HitSound, 1.0f, false);
        audio->PlaySingleSFX(audio->BlastSound, 1.0f);
    }
    if (auto* events = EventManager::Instance.get()) events->OnPlaneCrashed.Invoke();
    co_await engine::DOLocalMoveX(body, kSlideToX, kBodySlideSeconds).SetEase(Ease::Linear);
    if (auto* audio = Audio()) {
        audio->StopClip(audio->PlaneCrashSound);
        // This has looped since the start of Flight and would otherwise run on under the fire
        // scene.
        audio->StopClip(audio->PlaneMoving);
    }
    co_await engine::Wait{kHandOverWait};

    // The fire engine's turn. Its own Skip stays away: the crash offers Skip during the flight only.
    if (GameObject* group = FireScene.get())
        if (auto* fire = group->GetComponentInChildren<FireSceneManager>(true)) fire->SkipButton = nullptr;
    // Shown only after the button has been cleared, so the group's manager no longer holds it when
    // the group becomes active.
    Show(FireScene, true);
    Show(PlaneScene, false);
    Show(SkipButton, false);
    if (auto* audio = Audio()) {
        audio->PlayOnShotLoop(audio->FireSound, 1.0f, true);
        audio->PlayOnShotLoop(audio->HooterSound, kHooterVolume, true);
    }
}

// One event serves both places: while FireScene is shown the fires belong to the wreck, after that
// to the cabin. They can share tempLevelcount because each goal sets it back to zero when reached.
void PlaneSceneManager::OnFireOut() {
    if (Shown(FireScene)) {
        if (++tempLevelcount < kFiresRoundTheWreck) return;
        if (auto* audio = Audio()) audio->StopClip(audio->FireSound);
        if (GameObject* door = Door.get()) {
            if (auto* box = door->GetComponent<engine::BoxCollider>()) box->SetEnabled(true);
            if (engine::Transform* hint = door->transform().GetChild(0)) hint->gameObject().SetActive(true);
        }
        Show(ProgressBar, false);
        tempLevelcount = 0;
        world().log().Write("Video Ad Call");
        return;
    }
    // No cabin manager gives a goal of 0, and such fires are not counted at all. With a goal of 5,
    // the first four return below and the fifth clears the cabin.
    const int cabinFires = CabinFireGoal();
    if (cabinFires <= 0) return;
    if (++tempLevelcount != cabinFires) return;
    OnCabinCleared();
}

int PlaneSceneManager::CabinFireGoal() const {
    const IndoorSceneManager* cabin = IndoorSceneManager::Instance.get();
    return cabin ? cabin->MaxLevelCount : 0;
}

void PlaneSceneManager::OnCabinCleared() {
    tempLevelcount = 0;
    world().log().Write("Indoor Scene Completed!");
    // Boy and Girl give way to BoyBackPose and GirlBackPose, which are the objects WalkOut moves.
    for (const auto* gone : {&HoseRope, &Nozel, &Boy, &Girl}) Show(*gone, false);
    Show(BoyBackPose, true);
    Show(GirlBackPose, true);
    StartRoutine(WalkOut());
    // A failed save is only logged; the walk out has already started and goes on.
    if (!RescueFireLevelManager::SaveMissionDone())
        world().log().Write("PlaneSceneManager: no progress store for vehicle " +
                            std::to_string(Singleton::SelectedLevel) + "; the rescue is not saved");
}

engine::Routine PlaneSceneManager::WalkOut() {
    // They walk to the way out, the girl first; each is gone as they reach it.
    if (GameObject* girl = GirlBackPose.get())
        engine::DOLocalMove(girl->transform(), CabinExit, kGirlOut).SetEase(Ease::Linear);
    if (GameObject* boy = BoyBackPose.get())
        engine::DOLocalMove(boy->transform(), CabinExit, kGirlOut + kBoyOut).SetEase(Ease::Linear);
    // The tweens are not awaited, so these waits must match them: the girl's lasts 1 s, the boy's
    // 1 + 2 = 3 s, and each is hidden as its own tween ends.
    co_await engine::Wait{kGirlOut};
    Show(GirlBackPose, false);
    co_await engine::Wait{kBoyOut};
    Show(BoyBackPose, false);
}

// The flag guards the routine itself, also for callers that do not come through the door's touch
// area.
void PlaneSceneManager::ClickDoor() {
    if (doorOpened_) return;
    doorOpened_ = true;
    StartRoutine(OpenDoor());
}

engine::Routine PlaneSceneManager::OpenDoor() {
    GameObject* door = Door.get();
    if (!door) co_return;
    engine::Tween swing = engine::DOLocalRotate(door->transform(), {0, 180, 0}, kDoorSeconds).SetEase(Ease::Flash);
    world().log().Write("Plane door opening");
    Invoke("showadsVideo", kAdDelay, [this] { showadsVideo(); });
    // The swing is already running by now; the cabin appears 0.5 + 1 = 1.5 s after the door starts
    // to turn.
    co_await swing;
    co_await engine::Wait{kIntoTheCabinWait};
    if (auto* audio = Audio()) audio->StopClip(audio->HooterSound);
    // The cabin is viewed from the centre, so the camera's x and y go back to 0 before it is
    // shown.
    if (engine::Camera* camera = world().mainCamera())
        camera->transform().SetLocalPosition({0, 0, engine::Camera::kDefaultZ});
    Show(PlaneIndoorScene, true);
    // Hiding FireScene is also what makes OnFireOut count toward the cabin from here on.
    Show(FireScene, false);
    Show(PlaneScene, false);
    Show(BoyBackPose, false);
    Show(GirlBackPose, false);
    Show(HoseRope, true);
    Show(Nozel, true);
    world().log().Write("Indoor Plane!");
}

void PlaneSceneManager::showadsVideo() {
    if (auto* ads = adsCaller.get()) ads->showAdVideo();
}

void PlaneSceneManager::Skip() {
    if (leaving_) return;
    // Also read by the loading listener: if no flight has begun yet, this keeps one from starting.
    leaving_ = true;
    // The crash is not played out under the leaving.
    if (flight_) StopRoutine(flight_);
    Show(SkipButton, false);
    mission::ReportUsers(Events::Skip);
    StartRoutine(LeaveForTheWash());
}

engine::Routine PlaneSceneManager::LeaveForTheWash() {
    if (auto* audio = Audio()) audio->PlaySingleSFX(audio->completedSound, kCompletedVolume);
    // Gives the sound time to be heard before the scene is replaced.
    co_await engine::Wait{kSkipWait};
    world().LoadScene(SceneNames::WashScene);
}
