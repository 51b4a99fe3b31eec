/*
 * Flies the rescue helicopter from on-screen controls and switches between a building view and a
 * lake view. The control handlers set direction flags and start the stick, zoom and sound effects,
 * while Update turns the flags into movement within limits that SwitchWaterScene changes for each
 * view. Progress arrives as events: OnSingleFireExtinguish leads to OnStep, which fills the level
 * bar and, once the lake has been visited, lowers the water in the tank. Start has to run before a
 * switch to the lake, because it saves the lower limit used there.
 */
#include "missions/rescue/heli_rescue_scene_manager.h"

#include <algorithm>
#include <cmath>

#include "core/audio_manager.h"
#include "core/click_actions.h"
#include "core/click_item.h"
#include "core/event_manager.h"
#include "core/scene_names.h"
#include "core/singleton.h"
#include "engine/camera.h"
#include "engine/input.h"
#include "engine/sprite_renderer.h"
#include "engine/tweens.h"
#include "engine/wiring_check.h"
#include "engine/world.h"
#include "menus/main_menu.h"
#include "missions/fire/mission_controls.h"
#include "missions/rescue/helicopter.h"
#include "missions/rescue/water.h"
#include "services/ads_manager.h"
#include "services/analytics_report.h"
#include "services/simple_ads_caller.h"

engine::Ref<HeliRescueSceneManager> HeliRescueSceneManager::Instance;

namespace {

using engine::Ease;
using engine::GameObject;
using mission::PlaySfx;
using mission::Show;
using mission::Towards;

}  // namespace

void HeliRescueSceneManager::Awake() { Instance = this; }

void HeliRescueSceneManager::OnDisable() {
    // Cleared only while it still points to this object, so a manager that has already been
    // replaced does not wipe its successor's entry.
    if (Instance.get() == this) Instance = nullptr;
}

void HeliRescueSceneManager::CheckWiring(engine::WiringCheck& check) const {
    check.Wired(Helicopter, "Helicopter");
    check.Wired(camera, "camera");
    check.Wired(Steering, "Steering");
    check.Wired(WaterSceneObject, "WaterSceneObject");
    check.Wired(RescueSceneObject, "RescueSceneObject");
    check.Wired(WaterObject, "WaterObject");
    check.Wired(WaterProgressBar, "WaterProgressBar");
    check.Wired(LadderObject, "LadderObject");
    check.Wired(WaterSceneButton, "WaterSceneButton");
    check.Wired(WaterParticles, "WaterParticles");
    check.Wired(WaterThrowButton, "WaterThrowButton");
    check.Wired(Lever, "Lever");
    check.Wired(Particle, "Particle");
    check.Wired(LevelProgressBar, "LevelProgressBar");
    check.Require(Rig() != nullptr, "the helicopter carries no Helicopter rig");
    check.Require(EndPoint > StartPoint && kLakeEndPoint > StartPoint, "the forward limits lie ahead of StartPoint");
    // MaxDown takes two values in play, the wired one at the lake and kBuildingMaxDown at the
    // building. MaxUp has to lie above both, or the down control would lift the helicopter.
    check.Require(MaxUp > MaxDown && MaxUp > kBuildingMaxDown, "MaxUp above both floors");
    check.Require(Speed > 0.0f, "Speed above zero");
}

::Helicopter* HeliRescueSceneManager::Rig() const {
    GameObject* heli = Helicopter.get();
    return heli ? heli->GetComponent<::Helicopter>() : nullptr;
}

void HeliRescueSceneManager::Start() {
    Instance = this;
    world().input().SetMultiTouchEnabled(true);
    // Saved before SwitchWaterScene(false) below overwrites MaxDown with the building's limit. In
    // the other order the wired lake limit would be lost.
    maxDownDefault = MaxDown;
    ClickActions::Of(world()).Register(
        ClickItem::Buttons::WaterScene, [this](ClickItem&) { OpenTheLake(); }, *this);
    if (EventManager* events = EventManager::Instance.get()) {
        events->OnLoadingComplete.AddListener(*this, [this] {
            if (auto* audio = AudioManager::instance.get()) {
                audio->PlayOnShotLoop(audio->HelicopterSound, 1.0f, true);
                audio->PlayOnShotLoop(audio->Fire2Sound, kFireVolume, true);
                audio->PlaySingleBG(audio->Music3, kMusicVolume, true);
            }
            Show(DownIndicator, true);
        });
        events->OnSwitchWaterScene.AddListener(*this, [this](bool active) { OnSwitchWaterScene(active); });
        events->OnSingleFireExtinguish.AddListener(*this, [this] { OnStep(); });
        events->OnLevelCompleted.AddListener(*this, [this] {
            done_ = true;
            Show(WaterThrowButton, false);
        });
    } else {
        world().log().Write("HeliRescueSceneManager: no event hub; the rescue cannot go on");
    }
    // Called directly and not through the event, so isWaterScene stays false and the steps before
    // the first lake trip use no water.
    SwitchWaterScene(false);
    // Has to follow the switch above, which has just shown the bar.
    Show(LevelProgressBar, false);
}

void HeliRescueSceneManager::SwitchWaterScene(bool active) {
    world().input().SetMultiTouchEnabled(true);
    // The camera and the helicopter both go back to StartPoint on a switch, so the new view does
    // not open with the camera chasing across the scene.
    if (GameObject* cam = camera.get()) cam->transform().SetLocalPosition({StartPoint, 0.0f, kCameraZ});
    ::Helicopter* rig = Rig();
    if (active) {
        Show(WaterSceneObject, true);
        Show(RescueSceneObject, false);
        Show(WaterObject, true);
        if (rig) Show(rig->LadderLever, false);
        EndPoint = kLakeEndPoint;
        Show(LadderObject, false);
        Show(Lever, false);
        Show(LevelProgressBar, false);
        MaxDown = maxDownDefault;
        Show(UpIndicator, true);
    } else {
        MaxDown = kBuildingMaxDown;
        Show(RescueSceneObject, true);
        Show(WaterSceneObject, false);
        EndPoint = kBuildingEndPoint;
        Show(LevelProgressBar, true);
    }
    if (rig) rig->MoveUp();
    if (GameObject* heli = Helicopter.get()) heli->transform().SetPosition({StartPoint, MaxUp, 0.0f});
}

void HeliRescueSceneManager::OnSwitchWaterScene(bool active) {
    SwitchWaterScene(active);
    // SwitchWaterScene leaves the rig in its upward pose, so it is put back to idle here.
    if (::Helicopter* rig = Rig()) rig->ResumeIdle();
    Show(WaterProgressBar, false);
    Show(Lever, false);
    // Set for a switch in either direction and not cleared here: it records that the view has been
    // switched by the event, not which view is showing.
    isWaterScene = true;
    if (auto* burst = Particle.get()) burst->Play();
}

// The lake button: an ad break, then the lake view.
void HeliRescueSceneManager::OpenTheLake() {
    GameObject* button = WaterSceneButton.get();
    auto* item = button ? button->GetComponent<ClickItem>() : nullptr;
    PlaySfx(&AudioManager::ButtonClick);
    // The first press that finds showVideoAd off goes through adsCaller and turns the flag on, so
    // later presses take the interstitial. A button without a ClickItem uses adsCaller on each
    // press.
    if (item && item->showVideoAd) {
        if (auto* ads = AdsManager::Instance.get()) ads->ShowMediationInterstitial();
    } else {
        if (auto* ads = adsCaller.get()) ads->showAdVideo();
        if (item) item->showVideoAd = true;
    }
    // Raised as an event, so OnSwitchWaterScene runs through the listener added in Start, together
    // with whatever else listens.
    if (auto* events = EventManager::Instance.get()) events->OnSwitchWaterScene.Invoke(true);
    if (button) button->SetActive(false);
}

void HeliRescueSceneManager::Update() {
    if (isRescuingKid) return;
    GameObject* heli = Helicopter.get();
    if (!heli) return;
    // A long frame is cut to kMaxFlightFrame, so a hitch gives one bounded step and not a jump
    // across the scene.
    const float dt = std::min(world().time().deltaTime, kMaxFlightFrame);
    const float step = Speed * dt;
    glm::vec3 at = heli->transform().position();
    // isLeft is the forward direction, towards EndPoint, and isRight leads back to StartPoint.
    // Horizontal and vertical flags are applied separately, so two held controls give a diagonal
    // flight.
    if (isLeft) at.x = Towards(at.x, EndPoint, step);
    if (isRight) at.x = Towards(at.x, StartPoint, step);
    if (isUp) at.y = Towards(at.y, MaxUp, kClimbSpeed * dt);
    if (isDown) at.y = Towards(at.y, MaxDown, kClimbSpeed * dt);
    // Written only while a direction is held, so this method leaves the position alone when the
    // controls are free.
    if (isLeft || isRight || isUp || isDown) heli->transform().SetPosition(at);
    if (GameObject* cam = camera.get()) {
        glm::vec3 c = cam->transform().position();
        // The camera uses the same step as the flight, so it keeps pace with the helicopter and
        // closes a remaining gap once the helicopter stops. Only X follows; Y is left as it is.
        c.x = Towards(c.x, at.x, step);
        c.z = kCameraZ;
        cam->transform().SetPosition(c);
    }
}

engine::Routine HeliRescueSceneManager::Zoom(float size) {
    GameObject* cam = camera.get();
    auto* lens = cam ? cam->GetComponent<engine::Camera>() : nullptr;
    // Without a camera or lens this ends at once, so the handlers can start it unchecked.
    if (!lens) co_return;
    co_await engine::DOOrthoSize(*lens, size, kControlSeconds).SetEase(Ease::Linear);
}

void HeliRescueSceneManager::AccerlateVehicle() {
    isLeft = true;
    isRight = false;
    if (::Helicopter* rig = Rig()) rig->MoveHelicopter();
    if (GameObject* stick = Steering.get()) {
        // Set upright first, so the lean starts from zero even when the last press left the stick
        // tilted.
        stick->transform().SetLocalEulerAngles({0, 0, 0});
        engine::DOLocalRotate(stick->transform(), {0, 0, -kSteerLean}, kControlSeconds).SetEase(Ease::Linear);
    }
    StartRoutine(Zoom(kZoomIn));
    PlaySfx(&AudioManager::ZoomIn);
    Show(DownIndicator, false);
}

void HeliRescueSceneManager::ReverseVehicle() {
    isLeft = false;
    isRight = true;
    if (::Helicopter* rig = Rig()) rig->ReverseMoveHelicopter();
    if (GameObject* stick = Steering.get()) {
        stick->transform().SetLocalEulerAngles({0, 0, 0});
        engine::DOLocalRotate(stick->transform(), {0, 0, kSteerLean}, kControlSeconds).SetEase(Ease::Linear);
    }
    StartRoutine(Zoom(kZoomIn));
    PlaySfx(&AudioManager::ZoomIn);
}

void HeliRescueSceneManager::StopVehicle() {
    // Only the horizontal pair is cleared. A climb or descent held by another finger goes on until
    // ResumeIdle.
    isLeft = isRight = false;
    if (::Helicopter* rig = Rig()) rig->Stop();
    if (GameObject* stick = Steering.get())
        engine::DOLocalRotate(stick->transform(), {0, 0, 0}, kControlSeconds).SetEase(Ease::Linear);
    StartRoutine(Zoom(kZoomOut));
    PlaySfx(&AudioManager::ZoomOut);
}

void HeliRescueSceneManager::MoveUp() {
    isUp = true;
    isDown = false;
    if (::Helicopter* rig = Rig()) rig->MoveUp();
    if (GameObject* stick = Steering.get())
        engine::DOLocalMoveY(stick->transform(), kSteerUp, kControlSeconds).SetEase(Ease::Linear);
    Show(UpIndicator, false);
}

void HeliRescueSceneManager::MoveDown() {
    isUp = false;
    isDown = true;
    if (::Helicopter* rig = Rig()) rig->MoveDown();
    if (GameObject* stick = Steering.get())
        engine::DOLocalMoveY(stick->transform(), kSteerDown, kControlSeconds).SetEase(Ease::Linear);
    Show(UpIndicator, false);
}

void HeliRescueSceneManager::ResumeIdle() {
    // The vertical counterpart of StopVehicle: isLeft and isRight are kept, so forward flight
    // continues when the up or down control is let go.
    isUp = isDown = false;
    if (::Helicopter* rig = Rig()) rig->ResumeIdle();
    if (GameObject* stick = Steering.get())
        engine::DOLocalMoveY(stick->transform(), 0.0f, kControlSeconds).SetEase(Ease::Linear);
}

void HeliRescueSceneManager::DownLadder() {
    ::Helicopter* rig = Rig();
    if (!rig) return;
    rig->DownLadder();
    // All the way down: the lever has done its part.
    if (rig->isLadderDown) Show(LeverIndicator, false);
}

// The sound loops, so it plays until StopWater ends it. OnStep calls StopWater itself when the
// first tank runs empty.
void HeliRescueSceneManager::DropWater() {
    Show(WaterParticles, true);
    if (auto* audio = AudioManager::instance.get()) audio->PlayOnShotLoop(audio->WaterDropSound, 1.0f, true);
}

void HeliRescueSceneManager::StopWater() {
    Show(WaterParticles, false);
    if (auto* audio = AudioManager::instance.get()) audio->StopClip(audio->WaterDropSound);
}

void HeliRescueSceneManager::OnStep() {
    ++steps_;
    // The target is the share of steps done: with a MaxLevelCount of 12, the third step gives
    // 0.25. A count of zero leaves the bar alone and avoids dividing by it.
    if (MaxLevelCount > 0) StartRoutine(FillBar(static_cast<float>(steps_) / static_cast<float>(MaxLevelCount)));
    // The people's own steps come before the first trip to the lake and use no water.
    if (!isWaterScene) return;
    // The comparison uses the count from before this fire. If kFiresPerLevel were 3, the fires
    // that find 0 and 1 would return here, and the third, finding 2, would lower the tank by one
    // level.
    if (fireCount++ < kFiresPerLevel - 1) return;
    fireCount = 0;
    --spriteCount;
    Water* lake = Water::Instance.get();
    GameObject* tank = WaterObject.get();
    auto* picture = tank ? tank->GetComponent<engine::SpriteRenderer>() : nullptr;
    // spriteCount is also the index into the lake's fill pictures. Outside that list, or without a
    // lake or tank, the picture stays as it is while the level still counts down.
    if (lake && picture && spriteCount >= 0 && spriteCount < static_cast<int>(lake->WaterFillSprite.size()))
        picture->sprite = lake->WaterFillSprite[static_cast<std::size_t>(spriteCount)];
    // Level 1 counts as empty. The level is refilled before isWaterSwitch is tested, so the first
    // tank and the later ones all start again from kFullTank.
    if (spriteCount != 1) return;
    spriteCount = kFullTank;
    // Empty once: back to the lake. Later tanks start full again without the trip.
    if (isWaterSwitch) return;
    isWaterSwitch = true;
    Show(WaterSceneButton, true);
    Show(WaterThrowButton, false);
    StopWater();
}

// Raises the bar by kBarStep a frame, with the last step cut to land on the target. Runs may
// overlap when steps come quickly: with targets of 0.25 and 0.5, the first ends once the bar has
// passed 0.25 and does not pull it back. The slider is looked up again each frame, so the loop
// ends if the bar has gone.
engine::Routine HeliRescueSceneManager::FillBar(float target) {
    for (;;) {
        GameObject* bar = LevelProgressBar.get();
        auto* slider = bar ? bar->GetComponent<engine::Slider>() : nullptr;
        if (!slider || slider->value() >= target) break;
        slider->SetValue(std::min(target, slider->value() + kBarStep));
        co_await engine::EndOfFrame{};
    }
}

void HeliRescueSceneManager::Home() {
    mission::ReportUsers(Events::Home);
    MainMenu::isHome = true;
    PlaySfx(&AudioManager::ButtonClick);
    world().LoadScene(SceneNames::MainMenu);
}
