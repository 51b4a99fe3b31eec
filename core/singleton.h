#pragma once

#include <functional>
#include <string>

#include "core/level.h"
#include "core/vehicles.h"

namespace engine {
class World;
}

// State shared by every scene: it lives for the whole process and is never persisted.
//
// The game layer cannot reach the World from here, so two hooks connect it: the app
// (or a test) sets a scene loader once, and a log sink for the diagnostic log. With no
// loader set, SwitchLevel only logs; with no sink set, lines go to stderr.
class Singleton {
public:
    static bool isSelected;
    // The vehicle id of the current run.
    static int SelectedLevel;
    static ::Level Level;
    // The dressed driver: 0 the boy, 1 the girl.
    static int SelectedCH;

    // Loads the mission scene of SelectedLevel; does nothing for an id outside 0 to 9.
    static void SwitchLevel();
    // The analytics level name of SelectedLevel, also written to the log; empty for an
    // id outside 0 to 9.
    static std::string GetLevelNumber();
    // The kind the fueling stage shows; Truck1 for vehicles that never get there.
    static Vehicles SelectVehicle();
    // Whether a user-interface element lies under the pointer (the first touch) now, so a
    // tap on a button drawn over a scene object does not also reach the object.
    static bool IsPointerOverUIObject(engine::World& world);

    using SceneLoader = std::function<void(const std::string& sceneName)>;
    using LogSink = std::function<void(const std::string& line)>;
    static void SetSceneLoader(SceneLoader loader);
    static void SetLogSink(LogSink sink);

private:
    static void WriteLog(const std::string& line);
};
