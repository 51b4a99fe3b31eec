#pragma once

#include <string>
#include <vector>

#include "core/vehicles.h"
#include "engine/scene_registry.h"
#include "engine/world.h"
#include "stages/assembly/lifter.h"

namespace scenes {

// What tells one assembly scene from another: its name and the vehicle it builds.
struct AssemblySceneData {
    std::string name;
    Vehicles kind;
    // The vehicle's size on the platform; the big ship is drawn a little smaller.
    float vehicleScale = 1.0f;
    // How the finished vehicle leaves the picture.
    Lifter::Departure departure = Lifter::Departure::DriveOff;
    // The wheels turn the other way round when it drives (the tow truck).
    bool reversedWheels = false;
};

// The seven assembly scenes, in the order the vehicle catalogue first names them.
const std::vector<AssemblySceneData>& AssemblyScenes();

// The workshop with its lifting platform, the vehicle missing its parts, the part tray
// and the stage buttons, laid out for `data`.
void BuildAssemblyScene(engine::World& w, const AssemblySceneData& data);

void RegisterAssemblyScenes(engine::SceneRegistry& registry);

}  // namespace scenes
