#pragma once

#include <array>
#include <string>

#include "core/vehicle_catalogue.h"

namespace engine {
class World;
}

namespace scenes {

// "MainMenu": the animated title screen, the vehicle selection, the trophy room and the
// menu's panels (exit, rate us, privacy, update). It creates the kept services too, so the
// menu also works as the first scene of a development run.
void BuildMainMenuScene(engine::World& w);

// The picture of each vehicle, by vehicle id (paths under assets/sprites/).
const std::array<std::string, VehicleCatalogue::Count>& VehiclePictures();
// The name on the caption plate, by vehicle id.
const std::array<std::string, VehicleCatalogue::Count>& VehicleNames();

}  // namespace scenes
