#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/routine.h"

class SimpleAdsCaller;

// The plane crash: a passenger plane flies over the scrolling sky, its engine fails and it
// crashes; the fire engine then puts out the fires round the wreck; after the eighth fire
// the door opens onto the cabin, where the hand-held nozzle puts out the fires inside and
// the two passengers walk out. Three groups, one shown at a time.
class PlaneSceneManager : public engine::Component {
public:
    static engine::Ref<PlaneSceneManager> Instance;
    // Fires round the wreck that open the door.
    static constexpr int kFiresRoundTheWreck = 8;

    engine::Ref<engine::GameObject> Plane;
    std::string CrashedPlane;
    engine::Ref<engine::GameObject> BackWheel, FrontWheel;
    std::string DamageWheel;
    engine::Ref<engine::GameObject> FireScene, PlaneScene, PlaneIndoorScene;
    engine::Ref<engine::GameObject> Door;
    engine::Ref<engine::GameObject> BoyBackPose, GirlBackPose, Boy, Girl;
    engine::Ref<engine::GameObject> Nozel, HoseRope;
    engine::Ref<engine::GameObject> SkipButton, ProgressBar;
    // Flames on the wreck, lit when it hits the ground.
    engine::Ref<engine::GameObject> CrashFlames;
    engine::Ref<SimpleAdsCaller> adsCaller;
    int tempLevelcount = 0;
    // Where the passengers walk to on their way out, in their parent's space.
    glm::vec3 CabinExit{0.0f};

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void CheckWiring(engine::WiringCheck& check) const override;

    void ClickDoor();
    void Skip();
    void showadsVideo();

    bool doorOpened() const { return doorOpened_; }

private:
    void OnFireOut();
    // Fires inside the cabin, once its controller runs; 0 before.
    int CabinFireGoal() const;
    void OnCabinCleared();
    engine::Routine Flight();
    engine::Routine EngineFailing();
    engine::Routine OpenDoor();
    engine::Routine WalkOut();
    engine::Routine LeaveForTheWash();

    engine::RoutineHandle flight_{};
    bool doorOpened_ = false;
    bool leaving_ = false;
};
