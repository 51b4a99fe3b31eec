#include "core/vehicle_catalogue.h"

namespace {

constexpr std::array<VehicleEntry, VehicleCatalogue::Count> kVehicles{{
    {0, "Truck1Assembling", "Fueling", "Level1", "Level1", Vehicles::Truck1, 1},
    {1, "Truck2Assembling", "Fueling", "Level2", "Level10", Vehicles::Truck2, 10},
    {2, "Truck3Assembling", "Fueling", "Level3", "Level7", Vehicles::Truck3, 7},
    {3, "Truck1Assembling", "Fueling", "Level4", "Level4", Vehicles::Truck1, 4},
    {4, "HeliAssembling", "Fueling", "Level5", "Level8", Vehicles::Helicopter, 8},
    {5, "HeliAssembling", "Fueling", "Level7", "Level9", Vehicles::Helicopter, 9},
    {6, "BoatAssembling", "Level9", "Level9", "Level5", std::nullopt, 5},
    {7, "ShipAssembling", "Level8", "Level8", "Level6", std::nullopt, 6},
    {8, "Truck1Assembling", "Fueling", "Level10", "Level2", Vehicles::Truck1, 2},
    {9, "TowTruckAssembling", "Fueling", "Level10", "Level3", Vehicles::TowTruck, 3},
}};

}  // namespace

const std::array<VehicleEntry, VehicleCatalogue::Count>& VehicleCatalogue::All() { return kVehicles; }

const VehicleEntry* VehicleCatalogue::Find(int id) {
    if (id < 0 || id >= Count) return nullptr;
    return &kVehicles[static_cast<std::size_t>(id)];
}

std::array<int, VehicleCatalogue::Count> VehicleCatalogue::ProgressionOrder() {
    std::array<int, Count> order{};
    for (const auto& v : kVehicles) order[static_cast<std::size_t>(v.progressionPlace - 1)] = v.id;
    return order;
}
