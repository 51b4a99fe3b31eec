#pragma once

#include "core/game_event.h"
#include "core/typed_events.h"
#include "engine/component.h"
#include "engine/ref.h"

// The signals of one scene. Every scene carries its own hub, so each scene's components
// register afresh and nothing leaks from the scene before.
class EventManager : public engine::Component {
public:
    // The hub of the running scene.
    static engine::Ref<EventManager> Instance;

    GameEvent<> OnShowCrosspormotion;
    TruckItemAssemble OnItemAssemble;
    GameEvent<> OnTruckAssemblyCompleted;
    GameEvent<> OnItemWorkingCompleted;
    ItemWorking OnItemWorkingStart;
    ItemWorking OnItemWorkingStop;
    GameEvent<> OnFireExtinguish;
    GameEvent<> OnLevelCompleted;
    DressUpWorking OnDressUpItemWorkingCompleted;
    GameEvent<> OnPlaneCrashed;
    WaterSceneSwitch OnSwitchWaterScene;
    GameEvent<> OnCameraPanComplete;
    GameEvent<> OnLoadingComplete;
    GameEvent<> OnRescueKid;
    GameEvent<> OnReward;
    GameEvent<> OnSingleFireExtinguish;
    ItemAssemble OnitemAssemble;
    GameEvent<> OnDressupItempick;

    // Claims Instance unless a hub of the same, still loaded scene holds it.
    void Awake() override;

private:
    int sceneLoad_ = -1;
};
