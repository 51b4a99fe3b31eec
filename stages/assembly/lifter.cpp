/*
 * Runs the assembly stage from the event hub. Awake lowers the platform, the end of loading starts
 * LiftUp, each placed part brings a Puff, and the completed assembly starts Finale, which saves
 * before any wait and then branches on departure. The routines wait on tweens and stop when one is
 * cut short; a departure that reaches its end raises OnLevelCompleted. Skip raises that same event
 * early, so the listener added in Start uses isSkip to tell the two endings apart.
 */
#include "stages/assembly/lifter.h"

#include <string>

#include "core/event_manager.h"
#include "core/persistable_so.h"
#include "core/scene_names.h"
#include "core/singleton.h"
#include "core/stage_steps.h"
#include "engine/animator.h"
#include "engine/tweens.h"
#include "engine/wiring_check.h"
#include "engine/world.h"
#include "menus/main_menu.h"
#include "services/ads_manager.h"
#include "services/analytics_report.h"
#include "stages/assembly/truck_items_controller.h"

namespace {

using engine::Ease;
using engine::LoopType;

using steps::kMusicVolume;
constexpr float kLiftSoundDelay = 0.1f;
constexpr float kIndicatorSeconds = 1.0f;
using steps::kCompletedVolume;
constexpr float kBeforeLowering = 1.0f;
constexpr float kVesselWait = 1.0f;
constexpr float kLiftedBounceHeight = 0.1f;
constexpr float kLiftedBounceSeconds = 0.1f;
constexpr int kLiftedBounceLoops = 5;
constexpr float kShutterSeconds = 0.5f;
constexpr float kShiftBy = -0.5f;
constexpr float kShiftSeconds = 3.0f;
constexpr float kShiftDelay = 1.0f;
constexpr float kDriveSeconds = 2.0f;
constexpr float kDriveDelay = 0.5f;
constexpr float kBobHeight = 0.035f;
constexpr float kBobSeconds = 0.1f;
constexpr float kWheelSpinSeconds = 0.3f;
constexpr float kRotorDelay = 1.0f;
constexpr float kRotorHalfTurnSeconds = 0.1f;
constexpr float kHeliShadowAfter = 1.0f;
constexpr float kHeliBeforeLift = 2.0f;
constexpr float kHeliLiftSeconds = 2.0f;
constexpr float kHeliTilt = -9.26f;
constexpr float kHeliTiltSeconds = 0.3f;
constexpr float kHeliFlySeconds = 4.0f;

}  // namespace

// The clip is named by a pointer to member, so the AudioManager is looked up only when playing;
// without one the call is silent.
void Lifter::PlaySfx(AudioManager::Clip AudioManager::*slot, float volume) {
    if (auto* audio = AudioManager::instance.get()) audio->PlaySingleSFX(audio->*slot, volume);
}

std::array<engine::GameObject*, 4> Lifter::Pipes() const {
    return {Pipe1.get(), Pipe2.get(), Pipe3.get(), Pipe4.get()};
}

std::array<engine::GameObject*, 3> Lifter::Wheels() const {
    return {TruckFrontWheel.get(), TruckBackWheel1.get(), TruckBackWheel2.get()};
}

void Lifter::Awake() {
    if (auto* plane = Plane.get()) {
        const glm::vec3 p = plane->transform().position();
        // The scene holds the plane at its raised height, so it must be read before the drop;
        // LiftUp stops there.
        StartPos = {p.x, p.y};
        plane->transform().SetPosition({p.x, groundPosY, 0.0f});
    }
    for (auto* pipe : Pipes())
        if (pipe) pipe->transform().SetLocalScale({1.0f, 0.0f, 1.0f});
}

void Lifter::Start() {
    // The mark is the one SaveStage sets, so Skip shows only for a level assembled before.
    if (auto* skip = SkipButton.get()) skip->SetActive(Singleton::Level.AssemblingStatus);
    EventManager* events = EventManager::Instance.get();
    if (!events) {
        world().log().Write("Lifter: no event hub; the platform stays down");
        return;
    }
    events->OnLoadingComplete.AddListener(*this, [this] { StartRoutine(LiftUp()); });
    events->OnTruckAssemblyCompleted.AddListener(*this, [this] { StartRoutine(Finale()); });
    events->OnitemAssemble.AddListener(*this, [this](glm::vec3 at) { Puff(at); });
    // Skip raises this event too; without the isSkip test a skipped stage would be reported both
    // as Skip and as Completed.
    events->OnLevelCompleted.AddListener(*this, [this] {
        if (!isSkip) ReportUsers(ToString(Events::Completed));
    });
}

// Pipes and plane run equal 1.5 s linear tweens, so they keep pace. Without a plane, or with its
// tween cut short, the routine ends before the hint is shown.
engine::Routine Lifter::LiftUp() {
    if (auto* audio = AudioManager::instance.get()) audio->PlaySingleBG(Music1, kMusicVolume, true);
    Invoke("LiftUpSound", kLiftSoundDelay, [] { PlaySfx(&AudioManager::LiftUpSound, 1.0f); });
    for (auto* pipe : Pipes())
        if (pipe) engine::DOScale(pipe->transform(), glm::vec3(1.0f), kLiftSeconds).SetEase(Ease::Linear);
    if (auto* ads = AdsManager::Instance.get()) ads->ShowBannerAll(AdsManager::kTop);
    engine::GameObject* plane = Plane.get();
    if (!plane) co_return;
    if (!co_await engine::DOMoveY(plane->transform(), StartPos.y, kLiftSeconds).SetEase(Ease::Linear)) co_return;

    // Up: the hint shows the child where the parts go.
    engine::GameObject* hint = Indicator.get();
    if (!hint) co_return;
    hint->SetActive(true);
    engine::DOMove(hint->transform(), kIndicatorTarget, kIndicatorSeconds)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Restart);
}

void Lifter::Puff(const glm::vec3& at) {
    engine::GameObject* puff = DropParticle.get();
    if (!puff) return;
    puff->SetActive(true);
    if (auto* effect = puff->GetComponent<engine::ParticleSystem>()) effect->Play();
    puff->transform().SetPosition(at);
    // Each placement hides the one puff 2 s after itself, even if a later one moved it.
    StartRoutine(HidePuff());
}

engine::Routine Lifter::HidePuff() {
    co_await engine::Wait{kPuffSeconds};
    if (auto* puff = DropParticle.get()) puff->SetActive(false);
}

// The whole finale, top to bottom. A tween cut short (its object went away) ends the script
// there, as the chain of callbacks it replaces did; the script itself ends with the Lifter.
engine::Routine Lifter::Finale() {
    if (auto* burst = Particle.get()) burst->Play();
    PlaySfx(&AudioManager::completedSound, kCompletedVolume);
    // Saved before the first wait, so a child who leaves during the departure keeps the finished
    // assembly.
    SaveStage();
    // The flight starts from the raised platform, so this branch leaves LowerPlatform out.
    if (departure == Departure::FlyAway) {
        co_await FlyAway();
        co_return;
    }
    co_await engine::Wait{kBeforeLowering};
    if (!co_await LowerPlatform()) co_return;
    // Here completion comes 3.5 s into the finale: 1 s of waiting, 1.5 s of lowering and 1 s more.
    if (departure == Departure::Stay) {
        co_await engine::Wait{kVesselWait};
        RaiseLevelCompleted();
        co_return;
    }
    co_await DriveOff();
}

void Lifter::SaveStage() {
    // The session's copy is marked first, so with no store the level still counts as assembled for
    // the rest of this run.
    Singleton::Level.AssemblingStatus = true;
    PersistableSO* store = PersistableSO::Instance.get();
    if (!store || !store->LevelStatus) {
        world().log().Write("Lifter: no progress store; the finished assembly is not saved");
        return;
    }
    store->LevelStatus->AssemblingStatus = true;
    store->WriteData();
}

// Hands back the plane's tween alone: the pipes start with it and take as long, so waiting on the
// one covers both.
engine::Tween Lifter::LowerPlatform() {
    Invoke("LiftUpSound", kLiftSoundDelay, [] { PlaySfx(&AudioManager::LiftUpSound, 1.0f); });
    for (auto* pipe : Pipes())
        if (pipe) engine::DOScaleY(pipe->transform(), 0.0f, kLiftSeconds).SetEase(Ease::Linear);
    engine::GameObject* plane = Plane.get();
    if (!plane) return {};
    return engine::DOMoveY(plane->transform(), groundPosY, kLiftSeconds).SetEase(Ease::Linear);
}

// Uncut it lasts 7 s: 0.5 s of hops, 1 s of delay and 3 s of shift, then 0.5 s of delay and 2 s of
// drive. The reference to the body is kept across these waits, so a failed tween must end the
// routine before it is used again.
engine::Routine Lifter::DriveOff() {
    if (auto* audio = AudioManager::instance.get()) audio->PlaySingleSFX(TruckStartMove, 1.0f);
    if (auto* controller = TruckItemsController::Instance.get()) controller->VehicleHooter();
    engine::GameObject* truck = Truck.get();
    if (!truck) co_return;
    engine::Transform& body = truck->transform();

    // A few hops as the engine starts.
    const float y = body.localPosition().y;
    if (!co_await engine::DOLocalMoveY(body, y + kLiftedBounceHeight, kLiftedBounceSeconds)
             .SetEase(Ease::Flash)
             .SetLoops(kLiftedBounceLoops, LoopType::Yoyo))
        co_return;

    // The wheels and the shadow go with it from now on; the shutters roll down, smoke shows.
    for (auto* wheel : Wheels())
        if (wheel) wheel->transform().SetParent(&body);
    if (auto* shadow = Shadow.get()) shadow->transform().SetParent(&body);
    CloseUp();

    // A little shift back...
    const float turn = reversedWheels ? 180.0f : -180.0f;
    // Has the same length and delay as the shift below, so wheels and body start and stop
    // together.
    SpinWheels(turn, kShiftSeconds, kShiftDelay, 1);
    if (!co_await engine::DOLocalMoveX(body, kShiftBy, kShiftSeconds)
             .SetRelative()
             .SetDelay(kShiftDelay)
             .SetEase(Ease::Linear))
        co_return;

    // ...and away, bobbing, with the wheels spinning.
    engine::Tween away =
        engine::DOLocalMoveX(body, kTruckDriveToX, kDriveSeconds).SetDelay(kDriveDelay).SetEase(Ease::Linear);
    // The bob works on y and the drive on x, so both can run at once. It loops without end, as
    // only the drive decides when the stage is over.
    engine::DOLocalMoveY(body, body.localPosition().y + kBobHeight, kBobSeconds)
        .SetEase(Ease::Flash)
        .SetLoops(-1, LoopType::Yoyo);
    // The sign is reversed because the drive goes the opposite way to the shift.
    SpinWheels(-turn, kWheelSpinSeconds, 0.0f, -1);
    if (!co_await away) co_return;
    RaiseLevelCompleted();
}

void Lifter::CloseUp() {
    auto* controller = TruckItemsController::Instance.get();
    if (!controller) return;
    engine::GameObject* shutters[] = {controller->Shutter1.get(), controller->Shutter2.get(),
                                      controller->Shutter3.get()};
    // The delays are 0, 0.5 and 1 s, so each shutter starts as the one before it finishes, and the
    // last is down at 1.5 s.
    for (int i = 0; i < 3; ++i)
        if (auto* s = shutters[i])
            engine::DOScaleY(s->transform(), 1.0f, kShutterSeconds)
                .SetEase(Ease::Flash)
                .SetDelay(kShutterSeconds * static_cast<float>(i));
    if (auto* smoke = controller->Smoke.get()) smoke->SetActive(true);
}

void Lifter::SpinWheels(float turn, float seconds, float delay, int loops) {
    // The turn angles are those of a truck drawn facing left; ours face right, so the wheels are
    // turned about y to roll the way the truck goes. The tow truck's angles are already ours.
    const float mirror = reversedWheels ? 0.0f : 180.0f;
    for (auto* wheel : Wheels()) {
        if (!wheel) continue;
        // Puts z back to 0 so each call turns from the same angle. The tween target repeats the y
        // angle, or the mirroring would be lost during the spin.
        wheel->transform().SetLocalEulerAngles({0.0f, mirror, 0.0f});
        engine::DOLocalRotate(wheel->transform(), {0.0f, mirror, turn}, seconds)
            .SetDelay(delay)
            .SetLoops(loops, LoopType::Incremental)
            .SetEase(Ease::Linear);
    }
}

// Uncut it lasts 9 s: 1 s until the second shadow goes, 2 s of delay, 2 s of lift and 4 s of
// flight. The rotor's half turns of 0.1 s make five full turns a second.
engine::Routine Lifter::FlyAway() {
    if (auto* audio = AudioManager::instance.get()) audio->PlayOnShotLoop(audio->HelicopterSound, 1.0f, true);
    if (auto* rotor = Rotor.get())
        engine::DOLocalRotate(rotor->transform(), {0.0f, 0.0f, -180.0f}, kRotorHalfTurnSeconds)
            .SetDelay(kRotorDelay)
            .SetLoops(-1, LoopType::Incremental)
            .SetEase(Ease::Linear);
    if (auto* shadow = Shadow.get())
        if (auto* animation = shadow->GetComponent<engine::Animator>()) animation->SetEnabled(true);

    co_await engine::Wait{kHeliShadowAfter};
    if (auto* second = HeliShadow.get()) second->SetActive(false);

    engine::GameObject* heli = Truck.get();
    if (!heli) co_return;
    if (!co_await engine::DOLocalMoveY(heli->transform(), kHeliLiftToY, kHeliLiftSeconds)
             .SetDelay(kHeliBeforeLift)
             .SetEase(Ease::Linear))
        co_return;
    // Not awaited, so the 0.3 s tilt plays during the start of the flight.
    engine::DOLocalRotate(heli->transform(), {0.0f, 0.0f, kHeliTilt}, kHeliTiltSeconds).SetEase(Ease::Linear);
    if (!co_await engine::DOLocalMoveX(heli->transform(), kHeliFlyToX, kHeliFlySeconds).SetEase(Ease::Linear))
        co_return;
    // Out of sight, out of hearing: the rotor's loop ends with the flight.
    if (auto* audio = AudioManager::instance.get()) audio->StopClip(audio->HelicopterSound);
    RaiseLevelCompleted();
}

void Lifter::RaiseLevelCompleted() {
    if (auto* events = EventManager::Instance.get()) events->OnLevelCompleted.Invoke();
}

// The key joins the stage's text and the level number, so levels are counted apart; the value
// tells how the stage was left.
void Lifter::ReportUsers(const char* value) {
    AnalyticsReport::ReportCustomEvent(
        Events::Users, std::string(ToString(Events::Assembling)) + "-" + Singleton::GetLevelNumber(), value);
}

// The flag goes first, because the listener in Start reads it when the event is raised. Nothing is
// saved here.
void Lifter::Skip() {
    isSkip = true;
    PlaySfx(&AudioManager::completedSound, kCompletedVolume);
    if (auto* skip = SkipButton.get()) skip->SetActive(false);
    ReportUsers(ToString(Events::Skip));
    RaiseLevelCompleted();
}

void Lifter::Home() {
    ReportUsers(ToString(Events::Back));
    PlaySfx(&AudioManager::ButtonClick, 1.0f);
    world().LoadScene(SceneNames::MainMenu);
}

// Unlike Home, sets two statics before the load, so they already hold when the menu scene starts.
void Lifter::MainMenuHome() {
    MainMenu::isHome = true;
    PlaySfx(&AudioManager::ButtonClick, 1.0f);
    Singleton::isSelected = false;
    ReportUsers(ToString(Events::Home));
    world().LoadScene(SceneNames::MainMenu);
}

// The wheels, Rotor and HeliShadow are not demanded here; the code that uses them passes over null
// ones.
void Lifter::CheckWiring(engine::WiringCheck& check) const {
    check.Wired(Pipe1, "Pipe1");
    check.Wired(Pipe2, "Pipe2");
    check.Wired(Pipe3, "Pipe3");
    check.Wired(Pipe4, "Pipe4");
    check.Wired(Plane, "Plane");
    check.Wired(Truck, "Truck");
    check.Wired(Shadow, "Shadow");
    check.Wired(DropParticle, "DropParticle");
    check.Wired(Particle, "Particle");
    check.Wired(SkipButton, "SkipButton");
    check.Wired(Indicator, "Indicator");
}
