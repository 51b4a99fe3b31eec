/*
 * Keeps a fixed table that pairs a clip name with a caller, a number and a volume, and finds a row
 * by clip name. CallerOf searches the same list that ClipCallers returns. The volumes are copies:
 * nothing here reads the components, so a volume changed there must be changed here too.
 */
#include "scenes/audition/clip_callers.h"

namespace scenes {

namespace {

// The callers' own volume constants, as they stand in their components.
constexpr float kFull = 1.0f;
// Shared by the Music3, MenuMusic, StageMusic and MissionMusic rows, so a change here moves all
// four.
constexpr float kMusic = 0.3f;
constexpr float kWashMusic = 0.2f;
constexpr float kCompleted = 0.5f;
// Used by TruckIdle and FireSound. kCompleted, kCry and kFire have the same value but serve other
// rows, so each can change alone.
constexpr float kMissionLoop = 0.5f;
constexpr float kHooter = 0.2f;
constexpr float kCry = 0.5f;
constexpr float kFire = 0.5f;

}  // namespace

// The rows are built on the first call and last until the program ends, so the reference, and a
// pointer from CallerOf, stay valid between calls.
const std::vector<ClipCaller>& ClipCallers() {
    // A row names one caller, not everyone who plays the clip: Water also plays
    // WashItemWorkingComplete, listed here under WashingSceneManager. Nor is the caller always a
    // component name, as LiftDownSound and MissionMusic show, so don't use it as a lookup key.
    static const std::vector<ClipCaller> rows = {
        {"Music3", "FireSceneManager", 5, kMusic},
        {"ClosePopup", "MainMenu", 2, kFull},
        {"Popupsound", "LevelCompletedController", 1, kFull},
        {"ButtonClick", "MainMenuButtons", 8, kFull},
        {"PlayClickSound", "MainMenu", 0, kFull},
        {"LiftUpSound", "Lifter", 0, kFull},
        {"LiftDownSound", "no one yet", 0, kFull},
        {"ItemPick", "DragItemController", 2, kFull},
        {"ItemDrop", "DetectItem", 2, kFull},
        {"ItemMiss", "DragItem", 1, kFull},
        {"TruckMove", "FuelSceneManager", 0, kFull},
        {"HooterSound", "FireSceneManager", 2, kHooter},
        {"TruckSkidSound", "FuelSceneManager", 0, kFull},
        {"WorkingCompleteSound", "FuelSceneManager", 2, kFull},
        {"TruckIdle", "FireSceneManager", 0, kMissionLoop},
        {"Nice", "DressupSceneManager", 2, kFull},
        {"Switch", "FireSceneManager", 1, kFull},
        {"WaterSound", "DragPipe", 0, kFull},
        {"ShutterSound", "FireSceneManager", 0, kFull},
        {"FireSound", "FireSceneManager", 0, kMissionLoop},
        {"ZoomIn", "FireSceneManager", 2, kFull},
        {"ZoomOut", "FireSceneManager", 2, kFull},
        {"LadderMove", "Vehicle", 0, kFull},
        {"LadderDown", "Vehicle", 0, kFull},
        {"KidMaonSound", "Rescue", 0, kCry},
        {"KidMaonSound1", "Rescue", 0, kCry},
        {"KidMaonSound2", "Rescue", 0, kCry},
        {"completedSound", "Lifter", 8, kCompleted},
        {"DoorOpen", "CarAcidentSceneManager", 1, kFull},
        {"AeroplanSound", "PlaneSceneManager", 1, kFull},
        {"BlastSound", "HeliCrashSceneManager", 2, kFull},
        {"HitSound", "HeliCrashSceneManager", 2, kFull},
        {"HelicopterSound", "HeliRescueSceneManager", 2, kFull},
        {"HelicopterDoorSound", "Helicopter", 0, kFull},
        {"WaterFillSound", "Water", 0, kFull},
        {"WaterDropSound", "HeliRescueSceneManager", 0, kFull},
        {"LadderDropSound", "Helicopter", 1, kFull},
        {"Fire2Sound", "HeliRescueSceneManager", 3, kFire},
        {"WaterBaotSound", "ShipSceneManager", 0, kFull},
        {"waterSplashSound", "ShipSceneManager", 0, kFull},
        {"TubeDropSound", "TubeDragDrop", 0, kFull},
        {"RescueTubeSound", "TubeDragDrop", 0, kFull},
        {"WaterShowerSound", "ShipSceneManager", 0, kFull},
        {"AmbulanceStopSound", "CarAcidentSceneManager", 0, kFull},
        {"AmbulanceStartSound", "CarAcidentSceneManager", 1, kFull},
        {"TowTruckMotorSound", "HookCar", 0, kFull},
        {"PlaneMoving", "PlaneSceneManager", 0, kFull},
        {"PlaneCrashSound", "PlaneSceneManager", 0, kFull},
        {"WashItemWorkingComplete", "WashingSceneManager", 3, kFull},
        {"MenuMusic", "MainMenu", 0, kMusic},
        {"StageMusic", "Lifter", 2, kMusic},
        {"WashMusic", "WashingSceneManager", 0, kWashMusic},
        {"FoamSound", "WashingSceneManager", 0, kFull},
        {"BrushSound", "WashingSceneManager", 0, kFull},
        {"DryerSound", "WashingSceneManager", 0, kFull},
        {"SpraySound", "WashingSceneManager", 0, kFull},
        {"WaxSound", "WashingSceneManager", 0, kFull},
        {"BuffSound", "WashingSceneManager", 0, kFull},
        {"PumpSound", "FuelSceneManager", 0, kFull},
        {"LiquidSound", "FuelSceneManager", 0, kFull},
        {"MeterSound", "FuelSceneManager", 0, kFull},
        {"SelectSound", "LevelSelection", 0, kFull},
        {"cool", "DressupSceneManager", 0, kFull},
        {"Good", "DressupSceneManager", 0, kFull},
        {"Yeah", "TouchAnswer", 1, kFull},
        {"LetsGo", "DressupSceneManager", 1, kFull},
        {"MissionMusic", "played as Music3", 0, kMusic},
    };
    return rows;
}

// Compares whole names, case included: cool is found, Cool is not. The first match wins, so a
// repeated clip name would hide the later row. WaterFillSound gives the Water row at volume 1.0,
// the value Water itself passes.
const ClipCaller* CallerOf(const std::string& clip) {
    for (const ClipCaller& row : ClipCallers())
        if (clip == row.clip) return &row;
    // An unlisted or empty name ends here, so check the result before using it.
    return nullptr;
}

}  // namespace scenes
