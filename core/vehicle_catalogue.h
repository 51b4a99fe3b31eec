#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "core/vehicle_look.h"
#include "core/vehicles.h"

// One vehicle's fixed data. A vehicle is just its id (0 to 9); this is what the id means.
struct VehicleEntry {
    int id;
    std::string_view assemblyScene;
    // Where the dress-up stage goes next: "Fueling", or the sea mission for the boat and ship.
    std::string_view sceneAfterDressUp;
    std::string_view missionScene;
    // Not the mission scene's name: it follows the place in the progression.
    std::string_view analyticsName;
    // Empty for vehicles that never see the fueling stage.
    std::optional<Vehicles> fuelingKind;
    // 1-based place in the order the vehicle selection walks through.
    int progressionPlace;
    // The figure every stage shows for this vehicle, and the colours it wears there.
    Vehicles kind;
    VehicleLook look{};
};

class VehicleCatalogue {
public:
    static constexpr int Count = 10;

    static const std::array<VehicleEntry, Count>& All();
    // Null for an id outside 0 to 9.
    static const VehicleEntry* Find(int id);
    // Vehicle ids in progression order (place 1 first).
    static std::array<int, Count> ProgressionOrder();
};
