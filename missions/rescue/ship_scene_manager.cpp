/*
 * Runs the sea mission from the end of loading to the fire boat's turn. Start hides the controls
 * and subscribes to the event hub; the loading event starts Opening, which plays one of two intros
 * and only then lets Update drive. The button handlers set isLeft and isRight, and Update turns
 * them into movement of whatever RescueShip refers to, with the camera following. RescueComplete
 * stops the driving, sends the ship away and points RescueShip at FireBoat, so the same controls
 * serve both.
 */
#include "missions/rescue/ship_scene_manager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/audio_manager.h"
#include "core/event_manager.h"
#include "core/scene_names.h"
#include "core/singleton.h"
#include "engine/camera.h"
#include "engine/slider.h"
#include "engine/tween_manager.h"
#include "engine/tweens.h"
#include "engine/wiring_check.h"
#include "engine/world.h"
#include "missions/fire/mission_controls.h"
#include "missions/fire/rescue_fire_level_manager.h"
#include "services/analytics_report.h"

engine::Ref<ShipSceneManager> ShipSceneManager::Instance;

namespace {

using engine::Ease;
using engine::GameObject;
using Clip = AudioManager::Clip AudioManager::*;
using mission::PlaySfx;
using mission::Show;
using mission::Towards;

// The people's way into the water: the jump, then the fall, as the opening plays them.
constexpr float kJumpSeconds = 0.5f;
constexpr float kFallSeconds = 1.0f;
constexpr float kCalmSwimSeconds = 0.5f;
constexpr float kStrikeSeconds = 0.3f;
constexpr float kBurnSeconds = 1.7f;
constexpr int kStruckOrder = 4;
constexpr float kCalmPanFrom = -11.28f;
constexpr float kCalmPanTo = 1.9f;
constexpr float kCalmPanSeconds = 2.0f;
constexpr float kHintSlideSeconds = 1.0f;

void Loop(Clip slot, float volume = 1.0f) {
    if (auto* audio = AudioManager::instance.get()) audio->PlayOnShotLoop(audio->*slot, volume, true);
}

void Stop(Clip slot) {
    if (auto* audio = AudioManager::instance.get()) audio->StopClip(audio->*slot);
}

// Up and down on the swell, for as long as the scene lasts.
void Bob(const engine::Ref<GameObject>& vessel, float toY) {
    if (GameObject* v = vessel.get())
        engine::DOMoveY(v->transform(), toY, ShipSceneManager::kBobSeconds)
            .SetEase(Ease::InFlash)
            .SetLoops(-1, engine::LoopType::Yoyo);
}

}  // namespace

void ShipSceneManager::Awake() { Instance = this; }

void ShipSceneManager::OnDisable() {
    // Cleared only while it still points here: a controller that has taken over in the meantime
    // keeps its place.
    if (Instance.get() == this) Instance = nullptr;
}

void ShipSceneManager::CheckWiring(engine::WiringCheck& check) const {
    check.Wired(Camera, "Camera");
    check.Wired(RescueShip, "RescueShip");
    check.Wired(FireBoat, "FireBoat");
    check.Wired(Fire, "Fire");
    check.Wired(Boy, "Boy");
    check.Wired(Girl1, "Girl1");
    check.Wired(Girl2, "Girl2");
    check.Wired(WaterButton, "WaterButton");
    check.Wired(WaterParticle, "WaterParticle");
    check.Wired(Accerlate, "Accerlate");
    check.Wired(DeAccerlate, "DeAccerlate");
    check.Wired(ProgressBar, "ProgressBar");
    check.Wired(LevelCompleted, "LevelCompleted");
    check.Wired(SkipButton, "SkipButton");
    // Only the lightning opening shows the bolt, so the calm level may leave it unset.
    if (StartLevel) check.Wired(ThunderBolt, "ThunderBolt");
    // Update takes EndPos as the far end in positive x. Its arrival tests subtract from it, so
    // with the two swapped they would pass from the outset.
    check.Require(EndPos > StartPos, "EndPos ahead of StartPos");
}

void ShipSceneManager::Start() {
    Instance = this;
    Show(SkipButton, Singleton::Level.LevelStatus);
    const bool boy = Singleton::SelectedCH == 0;
    Show(YellowBoatBoy, boy);
    Show(ShipBoy, boy);
    Show(YellowBoatGirld, !boy);
    Show(ShipGirl, !boy);
    Show(Accerlate, false);
    Show(DeAccerlate, false);
    Show(ProgressBar, false);
    Show(WaterButton, false);
    Show(WaterParticle, false);
    if (GameObject* bar = ProgressBar.get())
        if (auto* slider = bar->GetComponent<engine::Slider>()) {
            slider->SetValue(0.0f);
            slider->interactable = false;
        }
    Bob(RescueShip, kRescueShipBobY);
    EventManager* events = EventManager::Instance.get();
    if (!events) {
        world().log().Write("ShipSceneManager: no event hub; the sea mission never starts");
        return;
    }
    events->OnLoadingComplete.AddListener(*this, [this] { StartRoutine(Opening()); });
    events->OnLevelCompleted.AddListener(*this, [this] {
        if (auto* burst = particle.get()) burst->Play();
        Stop(&AudioManager::FireSound);
        Stop(&AudioManager::Fire2Sound);
        Show(SkipButton, false);
    });
    // Every person aboard and every fire out moves the bar on.
    events->OnSingleFireExtinguish.AddListener(*this, [this] { StartRoutine(FillBar()); });
}

engine::Routine ShipSceneManager::Opening() {
    if (auto* audio = AudioManager::instance.get()) audio->PlaySingleBG(audio->Music3, kMusicVolume, true);
    if (StartLevel)
        co_await LightningOpening();
    else
        co_await CalmOpening();
    StartDriving();
}

// Runs beside the jumps. The bolt shows for 0.3 + 1.7 = 2 seconds, then goes in the same step that
// lights the fire, plays the blast and swaps in the damaged sprite.
engine::Routine ShipSceneManager::DamageSequence() {
    Show(ThunderBolt, true);
    co_await engine::Wait{kStrikeSeconds};
    if (auto* ship = cruzeSprite.get()) ship->sortingOrder = kStruckOrder;
    co_await engine::Wait{kBurnSeconds};
    Show(Fire, true);
    Show(ThunderBolt, false);
    PlaySfx(&AudioManager::BlastSound);
    Loop(&AudioManager::FireSound);
    if (auto* ship = cruzeSprite.get()) ship->sprite = CruzeDamageSprite;
}

void ShipSceneManager::Land(const Object& bottom, const Object& wave) {
    Show(bottom, false);
    Show(wave, true);
    PlaySfx(&AudioManager::waterSplashSound);
}

// The refs come by value because the routine lives on after the call returns. The person is
// fetched again after the first tween, as they may be gone by then. The fall and the shrinking
// last equally long, and Land runs when both are done.
engine::Routine ShipSceneManager::Jump(Object person, Object bottom, Object wave, float jumpY, float delay,
                                       glm::vec3 water) {
    GameObject* p = person.get();
    if (!p) co_return;
    co_await engine::DOLocalMoveY(p->transform(), jumpY, kJumpSeconds).SetDelay(delay).SetEase(Ease::Flash);
    p = person.get();
    if (!p) co_return;
    co_await engine::All(engine::DOLocalMove(p->transform(), water, kFallSeconds).SetEase(Ease::Flash),
                         engine::DOScale(p->transform(), kLightningWaterScale, kFallSeconds).SetEase(Ease::Linear));
    Land(bottom, wave);
}

engine::Routine ShipSceneManager::LightningOpening() {
    // Set before DamageSequence starts, which uses cruzeSprite for the draw order and the damaged
    // picture.
    if (auto* ship = Cruze.get()) cruzeSprite = ship->GetComponent<engine::SpriteRenderer>();
    StartRoutine(DamageSequence());
    StartRoutine(Jump(Boy, BoyBttom, BoyWave, -0.936f, 0.0f, {1.775f, -3.548f, 0.0f}));
    StartRoutine(Jump(Girl2, Girl2Bttom, Gilr2Wave, -0.936f, 0.2f, {2.359f, -2.854f, 0.0f}));
    // Girl1 starts last, so awaiting her covers the others: the boy lands at 0.5 + 1.0 = 1.5 s,
    // Girl2 at 1.7 s and Girl1 at 1.9 s. The damage is done at 2 s, well inside the three-second
    // wait before the pan.
    co_await Jump(Girl1, Girl1Bttom, Girl1Wave, -1.2f, 0.4f, {0.93f, -3.35f, 0.0f});
    co_await engine::Wait{kBeforePanSeconds};
    if (GameObject* camera = Camera.get())
        co_await engine::DOLocalMoveX(camera->transform(), kRescueShipLookX, kPanToShipSeconds).SetEase(Ease::Linear);
}

engine::Routine ShipSceneManager::CalmOpening() {
    Loop(&AudioManager::Fire2Sound);
    struct Swimmer {
        const Object& person;
        const Object& bottom;
        const Object& wave;
        float fromY;
        glm::vec3 to;
    };
    for (const Swimmer& s : {Swimmer{Boy, BoyBttom, BoyWave, -1.97f, {2.62f, -3.95f, 0.0f}},
                             Swimmer{Girl2, Girl2Bttom, Gilr2Wave, -2.43f, {1.03f, -2.66f, 0.0f}},
                             Swimmer{Girl1, Girl1Bttom, Girl1Wave, -2.3f, {3.88f, -4.15f, 0.0f}}}) {
        GameObject* p = s.person.get();
        if (!p) continue;
        // Height first, in world space, so the short swim starts at fromY with the x the scene
        // gave. The swims are not awaited; the ripples show at once.
        glm::vec3 at = p->transform().position();
        at.y = s.fromY;
        p->transform().SetPosition(at);
        engine::DOMove(p->transform(), s.to, kCalmSwimSeconds).SetEase(Ease::Flash);
        p->transform().SetLocalScale(glm::vec3(kCalmWaterScale));
        Show(s.bottom, false);
        Show(s.wave, true);
    }
    GameObject* camera = Camera.get();
    if (!camera) co_return;
    glm::vec3 at = camera->transform().position();
    camera->transform().SetPosition({kCalmPanFrom, at.y, engine::Camera::kDefaultZ});
    co_await engine::DOMoveX(camera->transform(), kCalmPanTo, kCalmPanSeconds).SetEase(Ease::Linear);
    co_await engine::Wait{kBeforePanSeconds};
    if ((camera = Camera.get()))
        co_await engine::DOLocalMoveX(camera->transform(), kRescueShipLookX, kPanToShipSeconds).SetEase(Ease::Linear);
}

void ShipSceneManager::StartDriving() {
    startGame = true;
    Show(Accerlate, true);
    Show(DeAccerlate, true);
}

// Does nothing until startGame is set, which keeps it off the ship and camera while an opening or
// the hand-over moves them by tween.
void ShipSceneManager::Update() {
    if (!startGame) return;
    GameObject* ship = RescueShip.get();
    if (!ship) return;
    const float step = Speed * world().time().deltaTime;
    // Only x changes; y is written back as read, which leaves the height to Bob's tween.
    glm::vec3 at = ship->transform().position();
    // isLeft heads for EndPos, the larger x, and isRight back to StartPos. With the defaults the
    // 29.7 units between them take about 7.4 seconds at Speed 4.
    if (isLeft) at.x = Towards(at.x, EndPos, step);
    if (isRight) at.x = Towards(at.x, StartPos, step);
    ship->transform().SetPosition(at);
    if (GameObject* camera = Camera.get()) {
        glm::vec3 c = camera->transform().position();
        // The camera moves by the same step as the ship and so keeps pace. The opening pan ends at
        // -30.7, which is the default StartPos of -33.7 plus kLookAhead, so with the ship at
        // StartPos the view does not shift when driving begins.
        c.x = Towards(c.x, at.x + kLookAhead, step);
        camera->transform().SetPosition({c.x, c.y, engine::Camera::kDefaultZ});
    }
    // With the default EndPos of -4 the bar and the hint appear from x = -6. Handover leaves
    // showIndicator set, so the fire boat's arrival does not repeat this step.
    if (!showIndicator && at.x >= EndPos - kIndicatorNear) {
        showIndicator = true;
        Show(ProgressBar, true);
        if (GameObject* hint = Indicator.get()) SlideIndicator(*hint, IndicatorSlide, false);
    }
    // Tested on the fire boat itself, so the button waits until that boat, not the rescue ship,
    // has reached x = -7 with the defaults.
    if (GameObject* boat = FireBoat.get())
        if (boat->transform().position().x >= EndPos - kWaterButtonNear) Show(WaterButton, true);
}

void ShipSceneManager::SlideIndicator(GameObject& hint, glm::vec3 to, bool worldSpace) {
    slide_.Kill();
    hint.SetActive(true);
    slide_ = worldSpace ? engine::DOMove(hint.transform(), to, kHintSlideSeconds)
                        : engine::DOLocalMove(hint.transform(), to, kHintSlideSeconds);
    slide_.SetLoops(-1, engine::LoopType::Restart);
}

engine::Routine ShipSceneManager::Zoom(float size) {
    GameObject* camera = Camera.get();
    auto* lens = camera ? camera->GetComponent<engine::Camera>() : nullptr;
    if (!lens) co_return;
    // A quick press and release would otherwise leave two tweens pulling the lens to different
    // sizes.
    world().tweens().Kill(*lens);
    co_await engine::DOOrthoSize(*lens, size, kZoomSeconds).SetEase(Ease::Linear);
}

void ShipSceneManager::AccerlateVehicle() {
    isLeft = true;
    isRight = false;
    StartRoutine(Zoom(kDrivingZoom));
    Loop(&AudioManager::WaterBaotSound);
}

void ShipSceneManager::ReverseVehicle() {
    isLeft = false;
    isRight = true;
    StartRoutine(Zoom(kDrivingZoom));
    Loop(&AudioManager::WaterBaotSound);
}

void ShipSceneManager::StopVehicle() {
    isLeft = isRight = false;
    StartRoutine(Zoom(kRestingZoom));
    Stop(&AudioManager::WaterBaotSound);
}

void ShipSceneManager::Water() {
    Show(WaterParticle, true);
    Loop(&AudioManager::WaterShowerSound);
}

void ShipSceneManager::StopWater() {
    Show(WaterParticle, false);
    Stop(&AudioManager::WaterShowerSound);
}

void ShipSceneManager::Back() {
    mission::ReportUsers(Events::Back);
    PlaySfx(&AudioManager::ButtonClick);
    world().LoadScene(SceneNames::DressUp);
}

void ShipSceneManager::Aboard(const GameObject& person) {
    for (auto [who, wave] : {std::pair{&Boy, &BoyWave}, std::pair{&Girl1, &Girl1Wave}, std::pair{&Girl2, &Gilr2Wave}})
        if (who->get() == &person) Show(*wave, false);
}

void ShipSceneManager::RescueComplete() {
    // The third person aboard: once only, whatever calls again.
    if (handingOver_) return;
    handingOver_ = true;
    StartRoutine(Handover());
}

engine::Routine ShipSceneManager::Handover() {
    // Update must let go first: kLeaveX lies beyond the default EndPos, and a held button would
    // pull the ship back against the tween.
    startGame = false;
    slide_.Kill();
    Show(Indicator, false);
    if (GameObject* ship = RescueShip.get())
        co_await engine::DOMoveX(ship->transform(), kLeaveX, kLeaveSeconds).SetEase(Ease::Flash);
    // Gone home with the people aboard: not left peeping in at the edge of a wide screen.
    Show(RescueShip, false);
    Show(FireBoat, true);
    Bob(FireBoat, kFireBoatBobY);
    if (GameObject* camera = Camera.get())
        co_await engine::DOMoveX(camera->transform(), StartPos, kPanBackSeconds)
            .SetDelay(kPanBackDelay)
            .SetEase(Ease::Linear);
    // From here Update and the buttons drive the fire boat. The swap waits until the camera is
    // back, 1 + 2 seconds after the ship has gone.
    RescueShip = FireBoat;
    startGame = true;
    // Drive and spray with two fingers at once.
    world().input().SetMultiTouchEnabled(true);
}

engine::Routine ShipSceneManager::FillBar() {
    const RescueFireLevelManager* counter = RescueFireLevelManager::Instance.get();
    if (!counter || counter->LevelCompleteCount <= 0) co_return;
    // Each event raises the target by an equal share: with a total of 8, the third asks for 3 / 8
    // = 0.375. The cap keeps extra events from going past a full bar.
    const float target =
        std::min(1.0f, static_cast<float>(++fillcount_) / static_cast<float>(counter->LevelCompleteCount));
    // Creeps up by kBarStep a frame, about 38 frames from 0 to 0.375 for one routine. Routines
    // overlap when events come close together; each adds its own steps and stops at its own
    // target, and none moves the bar back. Capping the last step at the target is what ends the
    // loop.
    while (GameObject* bar = ProgressBar.get()) {
        auto* slider = bar->GetComponent<engine::Slider>();
        if (!slider || slider->value() >= target) break;
        slider->SetValue(std::min(target, slider->value() + kBarStep));
        co_await engine::EndOfFrame{};
    }
}
