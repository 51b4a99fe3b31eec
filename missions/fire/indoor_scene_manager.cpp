/*
 * Turns mission events into what the child sees and hears in a burning room.
 * OnSingleFireExtinguish plays a burst and a sound and moves the bar on by one share of
 * MaxLevelCount; OnLevelCompleted hides the bar and the Skip button and silences the fire. Skip
 * goes through the same event, so it must set the count in RescueFireLevelManager before raising
 * it. Back and Home report to analytics, then load another scene.
 */
#include "missions/fire/indoor_scene_manager.h"

#include <algorithm>

#include "core/audio_manager.h"
#include "core/event_manager.h"
#include "core/scene_names.h"
#include "core/singleton.h"
#include "engine/wiring_check.h"
#include "engine/world.h"
#include "menus/main_menu.h"
#include "missions/fire/mission_controls.h"
#include "missions/fire/rescue_fire_level_manager.h"
#include "services/analytics_report.h"

engine::Ref<IndoorSceneManager> IndoorSceneManager::Instance;

namespace {

using engine::GameObject;
using mission::PlaySfx;

void ReportUsers(const char* value) {
    AnalyticsReport::ReportCustomEvent(Events::Users, Singleton::GetLevelNumber(), value);
}

}  // namespace

void IndoorSceneManager::Awake() { Instance = this; }

// A cabin built hidden inside another mission wakes with its group: live only while shown.
void IndoorSceneManager::OnEnable() { Instance = this; }

void IndoorSceneManager::OnDisable() {
    // Another cabin may have become Instance in the meantime; it must survive this one being
    // disabled.
    if (Instance.get() == this) Instance = nullptr;
}

void IndoorSceneManager::CheckWiring(engine::WiringCheck& check) const {
    check.Require(!Fire.empty(), "Fire lists the room's fires");
    // Without a positive count OnFireOut returns before its division, and the bar would stay at
    // zero.
    check.Require(!ProgressBar || MaxLevelCount > 0, "MaxLevelCount above zero for the bar");
}

void IndoorSceneManager::Start() {
    if (GameObject* skip = SkipButton.get()) skip->SetActive(Singleton::Level.LevelStatus);
    if (auto* bar = ProgressBar.get()) {
        bar->SetValue(0.0f);
        bar->interactable = false;
    }
    EventManager* events = EventManager::Instance.get();
    if (!events) {
        world().log().Write("IndoorSceneManager: no event hub; the fires out are not shown");
        return;
    }
    events->OnSingleFireExtinguish.AddListener(*this, [this] { OnFireOut(); });
    events->OnLevelCompleted.AddListener(*this, [this] { OnCompleted(); });
}

bool IndoorSceneManager::AnyFireShown() const {
    return std::any_of(Fire.begin(), Fire.end(), [](const engine::Ref<engine::GameObject>& f) {
        const engine::GameObject* fire = f.get();
        return fire && fire->activeInHierarchy();
    });
}

void IndoorSceneManager::OnFireOut() {
    if (auto* burst = particle.get()) burst->Play();
    PlaySfx(&AudioManager::WorkingCompleteSound);
    // The burst and sound above have already played, so a room without a bar still answers each
    // fire.
    if (!ProgressBar || MaxLevelCount <= 0) return;
    ++fillcount;
    // With MaxLevelCount 4 the second fire aims at 2/4 = 0.5; without the casts integer division
    // would give 0.
    StartRoutine(FillBar(static_cast<float>(fillcount) / static_cast<float>(MaxLevelCount)));
}

engine::Routine IndoorSceneManager::FillBar(float target) {
    // The bar is looked up again after every frame, so the routine ends if it has gone. Two fills
    // may overlap: each stops at its own target, and the higher one carries on.
    while (auto* bar = ProgressBar.get()) {
        if (bar->value() >= target) break;
        bar->SetValue(std::min(target, bar->value() + kBarStep));
        world().log().Write("Progress!");
        co_await engine::EndOfFrame{};
    }
}

void IndoorSceneManager::OnCompleted() {
    done_ = true;
    if (auto* burst = particle.get()) burst->Play();
    if (auto* bar = ProgressBar.get()) bar->gameObject().SetActive(false);
    if (auto* audio = AudioManager::instance.get()) audio->StopClip(audio->Fire2Sound);
    if (auto* crackle = FireSound.get()) crackle->Stop();
    if (GameObject* skip = SkipButton.get()) skip->SetActive(false);
}

void IndoorSceneManager::Skip() {
    // Once the room is out the count is leaving already: a second finish would load twice.
    if (done_) return;
    if (GameObject* skip = SkipButton.get()) skip->SetActive(false);
    PlaySfx(&AudioManager::completedSound, kCompletedVolume);
    // One short of the goal, for example 4 when LevelCompleteCount is 5, ahead of the event below.
    if (auto* counter = RescueFireLevelManager::Instance.get()) counter->tempcount = counter->LevelCompleteCount - 1;
    // OnFireOut listens to this too, so a skip also plays the burst and moves the bar one share.
    if (auto* events = EventManager::Instance.get()) events->OnSingleFireExtinguish.Invoke();
    ReportUsers(ToString(Events::Skip));
}

void IndoorSceneManager::Back() {
    ReportUsers(ToString(Events::Back));
    PlaySfx(&AudioManager::ButtonClick);
    world().LoadScene(SceneNames::Fueling);
}

void IndoorSceneManager::Home() {
    MainMenu::isHome = true;
    ReportUsers(ToString(Events::Home));
    PlaySfx(&AudioManager::ButtonClick);
    world().LoadScene(SceneNames::MainMenu);
}
