#pragma once

#include "core/scene_names.h"
#include "core/vehicles.h"

namespace harness {

// An assembly scene with the vehicle id a run brings to it; the scene itself never looks at
// the id except for reports.
struct Workshop {
    const char* scene;
    int vehicleId;
    Vehicles kind;
};

inline constexpr Workshop kWorkshops[] = {
    {SceneNames::Truck1Assembling, 0, Vehicles::Truck1},   {SceneNames::Truck2Assembling, 1, Vehicles::Truck2},
    {SceneNames::Truck3Assembling, 2, Vehicles::Truck3},   {SceneNames::TowTruckAssembling, 9, Vehicles::TowTruck},
    {SceneNames::HeliAssembling, 4, Vehicles::Helicopter}, {SceneNames::BoatAssembling, 6, Vehicles::Boat},
    {SceneNames::ShipAssembling, 7, Vehicles::Ship},
};

}  // namespace harness
