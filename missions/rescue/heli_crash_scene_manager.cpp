/*
 * Plays a helicopter crash as one long coroutine and then hands over to a fire-fighting group.
 * Start hides the props and waits for OnLoadingComplete, which launches Script; Script awaits each
 * flight, lever and climbing step in turn, while the walks run beside it. Crash swaps the intact
 * helicopter for the wreck, after which Script shows FireScene. A later camera pan event places
 * the wreck for the new view, and Skip and Home leave the scene by their own routes.
 */
#include "missions/rescue/heli_crash_scene_manager.h"

#include "core/audio_manager.h"
#include "core/event_manager.h"
#include "core/scene_names.h"
#include "core/singleton.h"
#include "engine/animator.h"
#include "engine/tween_manager.h"
#include "engine/tweens.h"
#include "engine/wiring_check.h"
#include "engine/world.h"
#include "menus/main_menu.h"
#include "missions/fire/mission_controls.h"
#include "missions/rescue/helicopter.h"
#include "services/ads_manager.h"
#include "services/analytics_report.h"

namespace {

using engine::Ease;
using engine::GameObject;
using engine::LoopType;
using mission::PlaySfx;
using mission::Show;

// Takes a pointer to the clip member instead of the clip, so the clip is read only after the audio
// manager is known to exist.
void PlayLoop(AudioManager::Clip AudioManager::*slot, float volume) {
    if (auto* audio = AudioManager::instance.get()) audio->PlayOnShotLoop(audio->*slot, volume, true);
}

}  // namespace

void HeliCrashSceneManager::CheckWiring(engine::WiringCheck& check) const {
    check.Wired(Camera, "Camera");
    check.Wired(Helicopter, "Helicopter");
    // Passes when Helicopter itself is empty, since the check above already covers that case and a
    // second message would add nothing.
    check.Require(!Helicopter || Helicopter->GetComponent<::Helicopter>(), "`Helicopter` carries the helicopter rig");
    check.Wired(Boy, "Boy");
    check.Wired(Girl, "Girl");
    check.Wired(Girl1, "Girl1");
    check.Wired(FrontPoseBoy, "FrontPoseBoy");
    check.Wired(FrontPoseGirl, "FrontPoseGirl");
    check.Wired(FrontPoseGirl1, "FrontPoseGirl1");
    check.Wired(HelicopterSprite, "HelicopterSprite");
    check.Wired(DamageHeli, "DamageHeli");
    check.Wired(HelicopterFire, "HelicopterFire");
    check.Wired(FireScene, "FireScene");
    check.Wired(SkipButton, "SkipButton");
}

void HeliCrashSceneManager::Start() {
    Show(SkipButton, Singleton::Level.LevelStatus);
    if (GameObject* heli = Helicopter.get()) helicopter = heli->GetComponent<::Helicopter>();
    for (const auto* hidden : {&Boy, &Girl, &Girl1, &FrontPoseBoy, &FrontPoseGirl, &FrontPoseGirl1, &DamageHeli,
                               &HelicopterFire, &FireScene})
        Show(*hidden, false);
    EventManager* events = EventManager::Instance.get();
    // Script is started only from the loading event, so without the hub the props stay hidden and
    // no flight is played.
    if (!events) {
        world().log().Write("HeliCrashSceneManager: no event hub; the flight cannot start");
        return;
    }
    events->OnLoadingComplete.AddListener(*this, [this] {
        // A repeated loading event must not start a second Script, which would move the same
        // helicopter and camera at the same time.
        if (started_) return;
        started_ = true;
        StartRoutine(Script());
    });
    events->OnCameraPanComplete.AddListener(*this, [this] { OnPanComplete(); });
    events->OnFireExtinguish.AddListener(*this, [this] { world().log().Write("Level Completed!"); });
}

engine::Routine HeliCrashSceneManager::Script() {
    GameObject* heli = Helicopter.get();
    GameObject* camera = Camera.get();
    ::Helicopter* rig = helicopter.get();
    // These three pointers are kept across every co_await below, so the helicopter, its rig and
    // the camera must outlive the script.
    if (!heli || !camera || !rig) co_return;

    // Over the burning area, nose down.
    PlayLoop(&AudioManager::Fire2Sound, kLoopVolume);
    PlayLoop(&AudioManager::HelicopterSound, kLoopVolume);
    rig->MoveHelicopter();
    // Both tweens share the same target X, duration and linear easing, so a camera that starts
    // level with the helicopter stays level with it. All holds the script until both have
    // finished.
    co_await engine::All{engine::DOLocalMoveX(heli->transform(), EndPosX, kFlyInSeconds).SetEase(Ease::Linear),
                         engine::DOLocalMoveX(camera->transform(), EndPosX, kFlyInSeconds).SetEase(Ease::Linear)};
    rig->Stop();

    // Door open, three sections down.
    for (int i = 0; i < 3; ++i) co_await Press();

    co_await ClimbDown(Boy.get(), FrontPoseBoy.get(), kBoyWalksTo);
    co_await ClimbDown(Girl.get(), FrontPoseGirl.get(), kGirlWalksTo);
    co_await ClimbDown(Girl1.get(), FrontPoseGirl1.get(), kGirl1WalksTo);

    // Ladder up, bottom section first; the door closes a second after the last.
    rig->isLadderDown = true;
    // Two presses go through Press with its one-second pause. The third is written out below
    // without the pause, so the lift begins at once.
    co_await Press();
    co_await Press();
    PlaySfx(&AudioManager::LadderDropSound);
    rig->isActive = false;
    rig->DownLadder();

    co_await engine::DOLocalMoveY(heli->transform(), kLiftY, kLiftSeconds).SetEase(Ease::Linear);
    // An odd number of yoyo loops ends on the far value: from 1.59 down to 1.49, back up, and down
    // to 1.49 again. The fall therefore starts from the lower height.
    co_await engine::DOLocalMoveY(heli->transform(), kWobbleY, kWobbleSeconds)
        .SetEase(Ease::Flash)
        .SetLoops(kWobbles, LoopType::Yoyo);
    PlaySfx(&AudioManager::AeroplanSound);
    // The rig's idle motion is ended before the fall, so that it does not work against the tween
    // that brings the helicopter down.
    rig->idle.Kill();
    co_await engine::DOLocalMoveY(heli->transform(), kFallY, kFallSeconds).SetEase(Ease::Flash);
    Crash();

    co_await engine::Wait{kBeforeFireFighting};
    if (auto* ads = AdsManager::Instance.get()) ads->ShowMediationInterstitial();
    Show(CrashUI, false);
    Show(FireScene, true);
    if (auto* audio = AudioManager::instance.get()) audio->PlaySingleBG(audio->Music3, kMusicVolume, true);
}

// One lever press as the script gives it: accepted whether or not a turn is still running.
engine::Routine HeliCrashSceneManager::Press() {
    PlaySfx(&AudioManager::LadderDropSound);
    if (::Helicopter* rig = helicopter.get()) {
        rig->isActive = false;
        rig->DownLadder();
    }
    co_await engine::Wait{kLadderPause};
}

// The climber is replaced by the walker at the same world position once it reaches FloorPos. The
// walk is started but not awaited, so the next person climbs while this one walks off: with both
// at 3 seconds, the boy arrives at about the time the girl reaches the floor. If either object is
// missing, this person is skipped and the script goes on.
engine::Routine HeliCrashSceneManager::ClimbDown(GameObject* climber, GameObject* walker, float walkTo) {
    if (!climber || !walker) co_return;
    climber->SetActive(true);
    co_await engine::DOLocalMoveY(climber->transform(), FloorPos, kClimbSeconds).SetEase(Ease::Linear);
    climber->SetActive(false);
    walker->transform().SetPosition(climber->transform().position());
    walker->SetActive(true);
    StartRoutine(WalkAway(walker, walkTo));
}

engine::Routine HeliCrashSceneManager::WalkAway(GameObject* walker, float walkTo) {
    // X is an absolute target while Y is relative to the start: a walker starting at y = -2 ends
    // at y = -1.
    const glm::vec3 from = walker->transform().localPosition();
    co_await engine::DOLocalMove(walker->transform(), {walkTo, from.y + 1.0f, 0.0f}, kWalkSeconds);
    // Arrived: stand still and watch.
    if (auto* steps = walker->GetComponent<engine::Animator>()) steps->SetEnabled(false);
}

void HeliCrashSceneManager::Crash() {
    PlaySfx(&AudioManager::BlastSound);
    PlaySfx(&AudioManager::HitSound);
    // Only the helicopter loop is stopped. The fire loop that Script started plays on under the
    // wreck.
    if (auto* audio = AudioManager::instance.get()) audio->StopClip(audio->HelicopterSound);
    Show(HelicopterSprite, false);
    Show(DamageHeli, true);
    Show(HelicopterFire, true);
    if (::Helicopter* rig = helicopter.get())
        if (GameObject* fan = rig->Fan.get())
            if (auto* blades = fan->GetComponent<engine::Animator>()) blades->SetEnabled(false);
    // This ends every tween in the world, not just the helicopter's. The last walk is over by
    // then: it takes 3 seconds, while the ladder, lift, wobble and fall that follow its start take
    // about 2 + 1 + 0.6 + 0.5 = 4.1. A longer kWalkSeconds could be cut off here.
    world().tweens().KillAll();
    crashed_ = true;
    world().log().Write("Helicopter crashed");
}

void HeliCrashSceneManager::OnPanComplete() {
    Show(FrontPoseBoy, false);
    Show(FrontPoseGirl, false);
    Show(FrontPoseGirl1, false);
    // The wreck as it lies seen from where the fire engine stands.
    if (GameObject* heli = Helicopter.get()) {
        // Fixed values and not offsets, so the result does not depend on where the fall ended, and
        // a repeated pan event changes nothing.
        heli->transform().SetPosition(kWreckSeen);
        heli->transform().SetLocalScale(glm::vec3(kWreckSeenScale));
    }
}

void HeliCrashSceneManager::ReportUsers(const char* value) const {
    AnalyticsReport::ReportCustomEvent(Events::Users, Singleton::GetLevelNumber(), value);
}

void HeliCrashSceneManager::Skip() {
    // Further presses during the kSkipWait second are ignored, so the sound, the report and the
    // scene change happen once.
    if (leaving_) return;
    leaving_ = true;
    Show(SkipButton, false);
    PlaySfx(&AudioManager::completedSound, kCompletedVolume);
    ReportUsers(ToString(Events::Skip));
    StartRoutine(SkipToWash());
}

engine::Routine HeliCrashSceneManager::SkipToWash() {
    co_await engine::Wait{kSkipWait};
    world().LoadScene(SceneNames::WashScene);
}

void HeliCrashSceneManager::Home() {
    // Set before LoadScene, so the flag is already in place when the menu scene starts.
    MainMenu::isHome = true;
    ReportUsers(ToString(Events::Home));
    PlaySfx(&AudioManager::ButtonClick);
    world().LoadScene(SceneNames::MainMenu);
}
