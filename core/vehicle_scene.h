#pragma once

#include "core/vehicles.h"

namespace engine {
class GameObject;
}

class Vehicle;

// The side of a scene controller that the Vehicle rigs of its scene talk to. The fueling,
// fire and car-accident controllers live above core, so they derive from this (next to
// engine::Component) and a rig finds them by type in its own world. Every hook does
// nothing by default: a scene without a fire controller simply has no one to tell.
class VehicleScene {
public:
    // Which way the wheels turn differs between scenes: the tow truck faces the other way
    // at the filling station, and the car accident's "truck" drives mirrored.
    enum class SpinRules { Default, Fueling, CarAccident };

    virtual ~VehicleScene() = default;

    virtual SpinRules spinRules() const { return SpinRules::Default; }
    // The kind being fuelled; only read under SpinRules::Fueling.
    virtual Vehicles fueledKind() const { return Vehicles::Truck1; }

    // The rig met a marked fire spot ("Trigger"), which it has already hidden, and left it.
    virtual void OnFireSpotEntered(Vehicle&, engine::GameObject& /*spot*/) {}
    virtual void OnFireSpotLeft(Vehicle&, engine::GameObject& /*spot*/) {}
    // The rig met the tow spot ("towTrigger"). Return true when the indicator was shown,
    // so the rig hides the spot; scenes without a tow job keep theirs.
    virtual bool OnTowSpotEntered(Vehicle&, engine::GameObject& /*spot*/) { return false; }
    // The ladder finished going out (true) or coming back in (false).
    virtual void OnLadderMoved(Vehicle&, bool /*out*/) {}

protected:
    VehicleScene() = default;
    VehicleScene(const VehicleScene&) = default;
    VehicleScene& operator=(const VehicleScene&) = default;
};
