#include "core/vehicle_catalogue.h"

#include "core/scene_names.h"

namespace {

namespace S = SceneNames;

// The recoloured vehicles: the fire engine in green with a gold stripe, the helicopter in
// rescue yellow, the fire engine in orange.
constexpr VehicleLook kGreen = Repainted(0x5BC85B, 0x3E9E47, 0xB8EBB0);
constexpr VehicleLook kYellow = Repainted(0xFFD23F, 0xE8A81A, 0xFFF3B0);
constexpr VehicleLook kOrange = Repainted(0xFF9F1C, 0xD97B0B, 0xFFF3B0);

// The analytics name is the progression place, not a scene, so it stays a plain string.
constexpr std::array<VehicleEntry, VehicleCatalogue::Count> kVehicles{{
    {0, S::Truck1Assembling, S::Fueling, S::Level1, "Level1", Vehicles::Truck1, 1, Vehicles::Truck1},
    {1, S::Truck2Assembling, S::Fueling, S::Level2, "Level10", Vehicles::Truck2, 10, Vehicles::Truck2},
    {2, S::Truck3Assembling, S::Fueling, S::Level3, "Level7", Vehicles::Truck3, 7, Vehicles::Truck3},
    {3, S::Truck1Assembling, S::Fueling, S::Level4, "Level4", Vehicles::Truck1, 4, Vehicles::Truck1, kGreen},
    {4, S::HeliAssembling, S::Fueling, S::Level5, "Level8", Vehicles::Helicopter, 8, Vehicles::Helicopter},
    {5, S::HeliAssembling, S::Fueling, S::Level7, "Level9", Vehicles::Helicopter, 9, Vehicles::Helicopter, kYellow},
    {6, S::BoatAssembling, S::Level9, S::Level9, "Level5", std::nullopt, 5, Vehicles::Boat},
    {7, S::ShipAssembling, S::Level8, S::Level8, "Level6", std::nullopt, 6, Vehicles::Ship},
    {8, S::Truck1Assembling, S::Fueling, S::Level10, "Level2", Vehicles::Truck1, 2, Vehicles::Truck1, kOrange},
    {9, S::TowTruckAssembling, S::Fueling, S::Level10, "Level3", Vehicles::TowTruck, 3, Vehicles::TowTruck},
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
