#pragma once

#include <array>
#include <cstddef>

// The kind of vehicle figure a stage scene shows; several vehicle ids share a kind.
enum class Vehicles {
    Truck1 = 0,
    Truck2 = 1,
    Truck3 = 2,
    TowTruck = 3,
    Helicopter = 4,
    Ship = 5,
    Boat = 6,
};

// How many kinds there are. A constant rather than a member, so the stages' switches over
// the kinds stay complete without a case for it; keep it one past the last kind.
inline constexpr std::size_t kVehicleKindCount = static_cast<std::size_t>(Vehicles::Boat) + 1;

// A table with one entry per kind, indexed by the kind.
template <class T>
using PerKind = std::array<T, kVehicleKindCount>;
