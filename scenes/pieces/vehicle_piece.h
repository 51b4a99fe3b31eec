#pragma once

#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "core/truck_assembly.h"
#include "core/vehicles.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

class Vehicle;

namespace scenes {

// The finished vehicle of a run, as the stages after the workshop show it: every part in
// place, in the vehicle's own colours, with handles to the pieces a scene moves.
//
//     VehicleFigure truck = BuildVehicleFigure(w, Singleton::SelectedLevel, stage, {.position = kParkedAt});
//     rig.Body = truck.chassis;
//     rig.FontWheel = truck.Part(TruckAssembly::FrontWheel);
//     for (engine::GameObject* wheel : truck.wheels) ...
struct VehicleFigure {
    Vehicles kind = Vehicles::Truck1;
    // Placed where asked; its children are the wheels and the chassis.
    engine::GameObject* root = nullptr;
    // Everything but the wheels, so the body can bounce on them.
    engine::GameObject* chassis = nullptr;
    // By part; null where the kind has no such part (the Body is the chassis's body picture).
    PerPart<engine::GameObject*> parts{};
    // Front wheel first.
    std::vector<engine::GameObject*> wheels;
    engine::GameObject* rotor = nullptr;  // the helicopter's blades, centred on the hub
    engine::GameObject* tailFan = nullptr;  // centred on its axle
    engine::GameObject* hook = nullptr;  // under the tow truck's boom (the Ladder part)
    engine::GameObject* smoke = nullptr;  // exhaust, built hidden
    // The filler caps of the fuelled kinds, each with its lid as first child; null elsewhere
    // and wherever the options leave them off.
    engine::GameObject* petrolCap = nullptr;
    engine::GameObject* waterCap = nullptr;
    // Roller shutters over the water, axe and fire bays, built closed.
    std::array<engine::GameObject*, 3> shutters{};
    // The fire engines' ladder hangs on an arm that pivots at the ladder's front end and
    // measures it in kLadderReach units from there: a quarter turn back (-90 degrees)
    // stands it up over the cab, and the arm's local x then runs down the ladder.
    // The ladder picture keeps its place on the chassis; null on other kinds.
    engine::GameObject* ladderArm = nullptr;
    // On the arm, at the ladder's far end: the top once the ladder stands.
    engine::GameObject* ladderTip = nullptr;
    static constexpr float kLadderReach = 11.6f;

    engine::GameObject* Part(TruckAssembly part) const;
    engine::GameObject* ladder() const { return Part(TruckAssembly::Ladder); }
};

struct VehicleFigureOptions {
    // Of the vehicle's centre, in the parent's space (the ground is VehicleLayout::GroundOffset below).
    glm::vec3 position{0.0f};
    float scale = 1.0f;
    // Added to the layout's own draw orders (1 = furthest back).
    int sortingBase = 0;
    // The filler caps are the filling station's to open; every other stage shows a closed body.
    bool fillerCaps = false;
};

// An unknown vehicle id builds vehicle 0 (and logs it), so a scene never lacks its vehicle.
VehicleFigure BuildVehicleFigure(engine::World& w, int vehicleId, engine::GameObject* parent,
                                 const VehicleFigureOptions& options = {});

// Sets each wheel on a mount of its own under `mountParent`, turned round, so the rig's
// forward spin rolls the wheels the way the vehicle drives.
void MountWheelsMirrored(engine::World& w, const VehicleFigure& figure, engine::GameObject& mountParent);

// Hands the figure's chassis, wheels and control panel to the rig that drives it.
void WireRig(::Vehicle& rig, const VehicleFigure& figure);

}  // namespace scenes
