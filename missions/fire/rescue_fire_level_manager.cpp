/*
 * Turns two events, a fire put out and a person rescued, into one running count and ends the
 * mission when that count reaches its goal. Start subscribes to both; each handler plays its sound
 * and calls Step, and the step that lands on the goal announces the completion and starts the
 * Complete routine. Saving is a static method, so the car accident's manager can use it without an
 * instance of this class.
 */
#include "missions/fire/rescue_fire_level_manager.h"

#include <string>

#include "core/audio_manager.h"
#include "core/event_manager.h"
#include "core/persistable_so.h"
#include "core/scene_names.h"
#include "core/singleton.h"
#include "engine/wiring_check.h"
#include "engine/world.h"
#include "missions/fire/mission_controls.h"
#include "services/analytics_report.h"

engine::Ref<RescueFireLevelManager> RescueFireLevelManager::Instance;

void RescueFireLevelManager::Awake() { Instance = this; }

void RescueFireLevelManager::OnDisable() {
    // Clears the shared reference only while it still points here, so a manager that has since
    // taken over in Awake keeps its place.
    if (Instance.get() == this) Instance = nullptr;
}

void RescueFireLevelManager::CheckWiring(engine::WiringCheck& check) const {
    // Step adds one before it compares, so with a goal of zero the first step already gives 1 and
    // the goal is never met.
    check.Require(LevelCompleteCount > 0, "LevelCompleteCount above zero");
    if (!IsLoadWashingScene) check.Wired(CompletionPanel, "CompletionPanel");
}

void RescueFireLevelManager::Start() {
    EventManager* events = EventManager::Instance.get();
    if (!events) {
        world().log().Write("RescueFireLevelManager: no event hub; the mission never completes");
        return;
    }
    events->OnSingleFireExtinguish.AddListener(*this, [this] {
        if (auto* audio = AudioManager::instance.get()) audio->PlaySingleSFX(audio->WorkingCompleteSound, 1.0f);
        Step();
    });
    events->OnRescueKid.AddListener(*this, [this] {
        if (auto* audio = AudioManager::instance.get()) audio->PlaySingleSFX(audio->Nice, 1.0f);
        Step();
    });
}

void RescueFireLevelManager::Step() {
    ++tempcount;
    // Exactly at the goal: later steps only make their sound.
    if (tempcount != LevelCompleteCount) return;
    if (auto* audio = AudioManager::instance.get()) audio->PlaySingleSFX(audio->completedSound, kCompletedVolume);
    if (auto* events = EventManager::Instance.get()) events->OnLevelCompleted.Invoke();
    StartRoutine(Complete());
}

bool RescueFireLevelManager::SaveMissionDone() {
    // Set before the store is checked, so this flag turns true even when the method returns false.
    Singleton::Level.LevelStatus = true;
    PersistableSO* store = PersistableSO::Instance.get();
    const int id = Singleton::SelectedLevel;
    // With five entries, ids 0 to 4 pass and 5 is refused before it can index past the end.
    if (!store || !store->LevelStatus || id < 0 || id >= static_cast<int>(store->LevelStatus->Status.size()))
        return false;
    store->LevelStatus->Status[static_cast<std::size_t>(id)] = true;
    store->WriteData();
    return true;
}

engine::Routine RescueFireLevelManager::Complete() {
    // Saved ahead of the pause, so the result does not depend on the player staying through the
    // celebration.
    if (!SaveMissionDone())
        world().log().Write("RescueFireLevelManager: no progress store for vehicle " +
                            std::to_string(Singleton::SelectedLevel) + "; the finished mission is not saved");
    co_await engine::Wait{Time};
    mission::ReportUsers(Events::Completed);
    if (IsLoadWashingScene) {
        world().LoadScene(SceneNames::WashScene);
    } else if (engine::GameObject* panel = CompletionPanel.get()) {
        panel->SetActive(true);
    } else {
        world().log().Write("RescueFireLevelManager: no level-complete panel to show; the run cannot end");
    }
}
