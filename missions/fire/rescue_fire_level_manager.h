#pragma once

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/routine.h"

// Counts the mission's steps (fires out, people rescued). At the goal it saves the mission
// as done and, after a pause for the celebration, goes on to the wash bay (or, at sea,
// shows the level-complete panel).
class RescueFireLevelManager : public engine::Component {
public:
    static engine::Ref<RescueFireLevelManager> Instance;
    static constexpr float kCompletedVolume = 0.5f;

    int LevelCompleteCount = 0;
    int tempcount = 0;
    float Time = 5.0f;
    bool IsLoadWashingScene = true;
    // Shown instead of the wash bay when IsLoadWashingScene is false (the sea missions'
    // level-complete panel).
    engine::Ref<engine::GameObject> CompletionPanel;

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void CheckWiring(engine::WiringCheck& check) const override;

    void Step();

    // Marks the chosen vehicle's mission done and writes it out; false when there is no
    // progress store to hold it (the caller says so in its own log line).
    static bool SaveMissionDone();

private:
    engine::Routine Complete();
};
