/*
 * Turns a grab area resting on a waiting person into a rescue. The trigger callbacks count physics
 * steps; at kRestSteps PickUp swaps the person for the BackPose figure, hangs it on the ladder
 * section that touched them and starts the climb. Four seconds later WaitInvoke reports the rescue
 * to the event hub and hides the figure, and AfterClimb gives the lever back and decides on an ad
 * break. The last person also schedules EnableWaterButton.
 */
#include "missions/rescue/rescue_detection.h"

#include "core/audio_manager.h"
#include "core/event_manager.h"
#include "core/stage_steps.h"
#include "engine/collider.h"
#include "engine/ease.h"
#include "engine/tweens.h"
#include "engine/wiring_check.h"
#include "engine/world.h"
#include "missions/rescue/heli_rescue_scene_manager.h"
#include "services/ads_manager.h"

bool RescueDetection::firstTime = false;
int RescueDetection::Adcount = 0;

namespace {

using steps::Show;

void RequestInterstitial() {
    if (auto* ads = AdsManager::Instance.get()) ads->ShowMediationInterstitial();
}

}  // namespace

void RescueDetection::Start() {
    firstTime = false;
    Adcount = 0;
}

void RescueDetection::CheckWiring(engine::WiringCheck& check) const {
    // The end of the climb is what counts the rescue and lets the helicopter go.
    check.Wired(BackPose, "BackPose");
}

bool RescueDetection::IsGrabArea(const engine::Collider& other) {
    return other.gameObject().CompareTag(kMiddleTag) || other.gameObject().CompareTag(kBottomTag);
}

void RescueDetection::OnTriggerStay2D(engine::Collider& other) {
    if (!IsGrabArea(other)) return;
    // Both grab areas may rest on a person at once: each physics step counts once.
    const double step = world().time().fixedTime;
    if (step == countedStep_) return;
    countedStep_ = step;
    if (++count < kRestSteps) return;
    PickUp(other.gameObject());
}

void RescueDetection::OnTriggerExit2D(engine::Collider& other) {
    // Either area leaving starts the count over, even while the other still rests: nine steps and
    // an exit mean ten more are needed.
    if (IsGrabArea(other)) count = 0;
}

void RescueDetection::PickUp(engine::GameObject& grab) {
    count = 0;
    HeliRescueSceneManager* scene = HeliRescueSceneManager::Instance.get();
    if (scene) {
        Show(scene->Lever, false);
        scene->isRescuingKid = true;
        if (auto* burst = scene->Particle.get()) burst->Play();
        if (auto* audio = AudioManager::instance.get()) audio->PlaySingleSFX(audio->Nice, 1.0f);
        // The test sees the number from before this pick-up, so 1 means the last person and the
        // counter ends at 0. The button comes at 5 s, after the 4 s climb.
        if (scene->RescueLevelCompleteCount-- == 1)
            Invoke("EnableWaterButton", kLakeButtonAfter, [this] { EnableWaterButton(); });
    }
    if (engine::GameObject* climber = BackPose.get()) {
        // Attached without keeping the world pose and then placed at x and y zero, so the climb
        // starts at the grab area and its height is measured in that section's space.
        climber->transform().SetParent(&grab.transform(), false);
        climber->transform().SetLocalPosition({0.0f, 0.0f, -5.0f});
        climber->SetActive(true);
        Invoke("WaitInvoke", kCountedAfter, [this] { WaitInvoke(); });
        const float top = grab.CompareTag(kBottomTag) ? kClimbFromBottom : kClimbFromMiddle;
        engine::Ref<RescueDetection> self(*this);
        engine::DOLocalMoveY(climber->transform(), top, kClimbSeconds).SetEase(engine::Ease::Linear).OnComplete([self] {
            if (RescueDetection* person = self.get()) person->AfterClimb();
        });
    }
    world().log().Write("Picked up: " + gameObject().name());
    gameObject().SetActive(false);
}

void RescueDetection::WaitInvoke() {
    if (auto* events = EventManager::Instance.get()) events->OnSingleFireExtinguish.Invoke();
    HeliRescueSceneManager* scene = HeliRescueSceneManager::Instance.get();
    if (scene) scene->isRescuingKid = false;
    Show(BackPose, false);
    if (scene)
        if (auto* burst = scene->Particle.get()) burst->Play();
}

void RescueDetection::AfterClimb() {
    if (HeliRescueSceneManager* scene = HeliRescueSceneManager::Instance.get()) Show(scene->Lever, true);
    // Ad breaks after the first climb of the scene and the third.
    if (!firstTime) {
        firstTime = true;
        RequestInterstitial();
        return;
    }
    // firstTime takes the first climb; the second makes Adcount 1 and the third makes it 2, which
    // equals kAdEvery. Later climbs go past it and request nothing.
    if (++Adcount == kAdEvery) RequestInterstitial();
}

void RescueDetection::EnableWaterButton() {
    HeliRescueSceneManager* scene = HeliRescueSceneManager::Instance.get();
    if (!scene) return;
    if (engine::GameObject* button = scene->WaterSceneButton.get()) {
        button->SetActive(true);
        engine::DOScale(button->transform(), kButtonPulse, kButtonPulseSeconds)
            .SetEase(engine::Ease::Flash)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    // AfterClimb showed the lever about a second earlier; with nobody left to lift it goes away
    // again.
    Show(scene->Lever, false);
}
