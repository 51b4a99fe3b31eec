#pragma once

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
