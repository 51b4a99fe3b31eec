#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/truck_assembly.h"
#include "core/vehicles.h"

// What a picture does on the vehicle: scenes choose behaviour by this, never by file name.
enum class PartRole {
    Part,  // an ordinary assembled part
    Wheel,  // turns when the vehicle drives
    Rotor,  // the helicopter's main rotor, spun about its hub
    TailFan,  // the helicopter's tail rotor, following the main one
    Shutter,  // a roller shutter over a tool panel, rolled down when the vehicle leaves
    Smoke,  // exhaust smoke, shown while the engine runs
    Hook,  // the tow hook, hanging from the crane boom
    // The filler caps of the fuelled kinds: a ring round the open neck, and the lid over it
    // that the filling station swings open.
    PetrolCap,
    PetrolLid,
    WaterCap,
    WaterLid,
    Count,
};

// One picture of a vehicle and where it sits on the vehicle.
struct PartPlacement {
    // The assembly part this picture is; for extra pieces, the part it belongs to
    // (a shutter names the panel it closes, the rotor and tail fan name the Body).
    TruckAssembly part;
    PartRole role;
    // Relative to the sprite root, e.g. "vehicles/truck1/front_wheel.svg".
    std::string sprite;
    // World units from the vehicle's centre, y up.
    glm::vec2 offset;
    // World units, the SVG's own size (100 units = 1 world unit).
    glm::vec2 size;
    // Relative draw order inside the vehicle (1 = furthest back); a scene adds its own base.
    int sortingOrder;
    // Wears the paint of a recoloured vehicle (VehicleLook): the body and its panels.
    bool painted;
};

// Where the part sprites of each vehicle kind go. Every kind is drawn on one canvas whose
// centre is the vehicle's centre and whose bottom edge is the ground (or the waterline
// for vessels), so parts built at these offsets meet exactly as in the kind's preview.
//
// Pivots worth knowing: wheels, the rotor and the tail fan are centred on their axle, so
// they spin in place; shutters keep their top edge at the sprite centre (the picture hangs
// below it), so a y scale from 0 to 1 rolls them down over their panel.
class VehicleLayout {
public:
    // The assembly parts of a kind, Body first.
    static const std::vector<PartPlacement>& For(Vehicles kind);
    // Pieces that are not assembled but belong on the vehicle: shutters, the helicopter's
    // rotor and tail fan, the tow hook, exhaust smoke.
    static const std::vector<PartPlacement>& Extras(Vehicles kind);
    // Null when the kind has no such part.
    static const PartPlacement* Find(Vehicles kind, TruckAssembly part);
    // The extra with this role belonging to part (a shutter: the panel it closes; the
    // rotor, tail fan and smoke: Body; the hook: Ladder); null if the kind has none.
    static const PartPlacement* FindExtra(Vehicles kind, PartRole role, TruckAssembly part = TruckAssembly::Body);
    // The point the Ladder turns about (the turntable pin, the boom's root, the top of a
    // hanging ladder), in world units from the vehicle's centre; nullopt without a ladder.
    static std::optional<glm::vec2> LadderPivot(Vehicles kind);
    // The kind's whole size in world units, centred on the vehicle.
    static glm::vec2 Bounds(Vehicles kind);
    // World y of the ground line below the vehicle's centre (negative).
    static float GroundOffset(Vehicles kind);
    // "vehicles/truck1" ...
    static std::string Folder(Vehicles kind);
    // The whole vehicle in one picture, for menus.
    static std::string Preview(Vehicles kind);
};
