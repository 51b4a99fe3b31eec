/*
 * Turns hand-entered sprite rectangles, given in SVG canvas units, into world-unit placements
 * around each vehicle's centre, and answers lookups on them. Data flows one way: Art() holds the
 * raw table, Place() converts one rectangle, and PlacedAll() converts the whole table once and
 * keeps the result. The part and extra queries read that converted copy, while pivot, bounds,
 * ground and folder queries go back to the raw entry through ArtOf(). Both paths index by the
 * kind's number, so the table must stay in the order of Vehicles. Both tables are constant once
 * built, so returned references and pointers stay good for the rest of the run.
 */
#include "core/vehicle_layout.h"

#include <array>
#include <cstddef>
#include <tuple>

namespace {

// A placement as drawn: the sprite's viewBox on its kind's canvas, in SVG units (y down).
struct CanvasRect {
    TruckAssembly part;
    PartRole role;
    const char* name;  // file name without ".svg"; with a '/' it is a path from the sprite root
    // x and y are the top-left corner, not the centre; Place() adds half of w and h to find the
    // centre.
    float x, y, w, h;
    int order;
    bool painted;  // wears the vehicle's paint (VehicleLook)
};

// One kind's raw drawing data. Its rectangles and its pivot share the same canvas, so changing the
// canvas size shifts every offset derived from them.
struct KindArt {
    // Without a trailing slash; SpritePath() and Preview() add their own.
    const char* folder;
    float width, height;  // canvas in SVG units
    // Empty for the helicopter and the boat, and LadderPivot() passes that on as nullopt.
    std::optional<glm::vec2> ladderPivot;  // on the canvas
    // Body stands first in each kind's list, and the conversion keeps the order, which is what
    // For() promises its callers.
    std::vector<CanvasRect> parts;
    // Here the part field names the owner. A shutter's rectangle is twice as tall as its panel so
    // that its centre falls on the panel's top edge: on the first truck the shutter starts at y 36
    // and is 168 high, giving centre 36 + 84 = 120, where the water panel begins.
    std::vector<CanvasRect> extras;
};

using A = TruckAssembly;
using R = PartRole;

// Numbers are the viewBoxes of the files; the layout test holds the two together.
const PerKind<KindArt>& Art() {
    // In the order of Vehicles; the array's size is the number of kinds.
    static const auto art = std::to_array<KindArt>({
        {"vehicles/truck1",
         700,
         340,
         glm::vec2{100, 86},
         {
             {A::Body, R::Part, "body", 0, 0, 700, 340, 2, true},
             {A::FrontWheel, R::Wheel, "front_wheel", 510, 240, 100, 100, 5, false},
             {A::BackWheel1, R::Wheel, "back_wheel1", 180, 240, 100, 100, 5, false},
             {A::BackWheel2, R::Wheel, "back_wheel2", 70, 240, 100, 100, 5, false},
             {A::Light, R::Part, "light", 502, 62, 84, 34, 3, false},
             {A::Glasses, R::Part, "glasses", 484, 106, 136, 64, 3, false},
             {A::Bonut, R::Part, "bonut", 600, 160, 96, 104, 3, true},
             {A::ControlPanel, R::Part, "control_panel", 380, 120, 82, 132, 3, false},
             {A::Ladder, R::Part, "ladder", 100, 50, 400, 40, 5, false},
             {A::LadderMachine, R::Part, "ladder_machine", 38, 64, 128, 50, 4, false},
             {A::WaterPanel, R::Part, "water_panel", 32, 120, 106, 84, 3, false},
             {A::AxePanel, R::Part, "axe_panel", 146, 120, 106, 84, 3, false},
             {A::FirePanel, R::Part, "fire_panel", 260, 120, 106, 84, 3, false},
             {A::WaterTool, R::Part, "water_tool", 47, 133, 76, 58, 4, false},
             {A::AxeTool, R::Part, "axe_tool", 161, 133, 76, 58, 4, false},
             {A::FireTool, R::Part, "fire_tool", 275, 133, 76, 58, 4, false},
             {A::MudGaurd, R::Part, "mud_gaurd", 52, 218, 248, 70, 6, false},
             {A::Seats, R::Part, "seats", 500, 110, 104, 58, 4, false},
             {A::LadderBox, R::Part, "ladder_box", 420, 80, 62, 34, 3, false},
         },
         {
             {A::WaterPanel, R::Shutter, "shutter1", 32, 36, 106, 168, 6, false},
             {A::AxePanel, R::Shutter, "shutter2", 146, 36, 106, 168, 6, false},
             {A::FirePanel, R::Shutter, "shutter3", 260, 36, 106, 168, 6, false},
             {A::Body, R::Smoke, "stage/smoke.svg", -96, 196, 120, 90, 1, false},
             {A::Body, R::WaterCap, "water_cap", 290, 218, 56, 56, 4, false},
             {A::Body, R::WaterLid, "water_lid", 296, 224, 44, 44, 4, false},
             {A::Body, R::PetrolCap, "petrol_cap", 404, 244, 56, 56, 4, false},
             {A::Body, R::PetrolLid, "petrol_lid", 410, 250, 44, 44, 4, false},
         }},
        {"vehicles/truck2",
         660,
         360,
         glm::vec2{46, 104},
         {
             {A::Body, R::Part, "body", 0, 0, 660, 360, 2, true},
             {A::FrontWheel, R::Wheel, "front_wheel", 490, 260, 100, 100, 5, false},
             {A::BackWheel1, R::Wheel, "back_wheel1", 140, 260, 100, 100, 5, false},
             {A::Light, R::Part, "light", 494, 50, 84, 34, 3, false},
             {A::Glasses, R::Part, "glasses", 452, 116, 184, 72, 3, false},
             {A::Bonut, R::Part, "bonut", 596, 188, 64, 110, 3, true},
             {A::ControlPanel, R::Part, "control_panel", 354, 140, 82, 132, 3, false},
             {A::Ladder, R::Part, "ladder", 40, 84, 340, 40, 5, false},
             {A::WaterPanel, R::Part, "water_panel", 24, 140, 106, 84, 3, false},
             {A::AxePanel, R::Part, "axe_panel", 134, 140, 106, 84, 3, false},
             {A::FirePanel, R::Part, "fire_panel", 244, 140, 106, 84, 3, false},
             {A::WaterTool, R::Part, "water_tool", 39, 153, 76, 58, 4, false},
             {A::AxeTool, R::Part, "axe_tool", 149, 153, 76, 58, 4, false},
             {A::FireTool, R::Part, "fire_tool", 259, 153, 76, 58, 4, false},
             {A::MudGaurd, R::Part, "mud_gaurd", 120, 238, 140, 70, 6, false},
             {A::Seats, R::Part, "seats", 462, 124, 160, 64, 4, false},
             {A::LadderBox, R::Part, "ladder_box", 372, 82, 76, 46, 3, false},
         },
         {
             {A::WaterPanel, R::Shutter, "shutter1", 24, 56, 106, 168, 6, false},
             {A::AxePanel, R::Shutter, "shutter2", 134, 56, 106, 168, 6, false},
             {A::FirePanel, R::Shutter, "shutter3", 244, 56, 106, 168, 6, false},
             {A::Body, R::Smoke, "stage/smoke.svg", -96, 216, 120, 90, 1, false},
             {A::Body, R::WaterCap, "water_cap", 268, 234, 56, 56, 4, false},
             {A::Body, R::WaterLid, "water_lid", 274, 240, 44, 44, 4, false},
             {A::Body, R::PetrolCap, "petrol_cap", 370, 262, 56, 56, 4, false},
             {A::Body, R::PetrolLid, "petrol_lid", 376, 268, 44, 44, 4, false},
         }},
        {"vehicles/truck3",
         760,
         340,
         glm::vec2{116, 80},
         {
             {A::Body, R::Part, "body", 0, 0, 760, 340, 2, true},
             {A::FrontWheel, R::Wheel, "front_wheel", 590, 240, 100, 100, 5, false},
             {A::BackWheel1, R::Wheel, "back_wheel1", 170, 240, 100, 100, 5, false},
             {A::BackWheel2, R::Wheel, "back_wheel2", 60, 240, 100, 100, 5, false},
             {A::Light, R::Part, "light", 624, 72, 84, 34, 3, false},
             {A::Glasses, R::Part, "glasses", 580, 106, 162, 56, 3, false},
             {A::Bonut, R::Part, "bonut", 700, 172, 60, 106, 3, true},
             {A::ControlPanel, R::Part, "control_panel", 480, 120, 82, 132, 3, false},
             {A::Ladder, R::Part, "ladder", 96, 46, 520, 40, 5, false},
             {A::LadderMachine, R::Part, "ladder_machine", 34, 44, 170, 70, 4, false},
             {A::WaterPanel, R::Part, "water_panel", 36, 122, 106, 84, 3, false},
             {A::AxePanel, R::Part, "axe_panel", 150, 122, 106, 84, 3, false},
             {A::FirePanel, R::Part, "fire_panel", 264, 122, 106, 84, 3, false},
             {A::WaterTool, R::Part, "water_tool", 51, 135, 76, 58, 4, false},
             {A::AxeTool, R::Part, "axe_tool", 165, 135, 76, 58, 4, false},
             {A::FireTool, R::Part, "fire_tool", 279, 135, 76, 58, 4, false},
             {A::MudGaurd, R::Part, "mud_gaurd", 42, 218, 248, 70, 6, false},
             {A::Seats, R::Part, "seats", 594, 108, 108, 52, 4, false},
             {A::LadderBox, R::Part, "ladder_box", 376, 54, 84, 60, 3, false},
         },
         {
             {A::WaterPanel, R::Shutter, "shutter1", 36, 38, 106, 168, 6, false},
             {A::AxePanel, R::Shutter, "shutter2", 150, 38, 106, 168, 6, false},
             {A::FirePanel, R::Shutter, "shutter3", 264, 38, 106, 168, 6, false},
             {A::Body, R::Smoke, "stage/smoke.svg", -96, 196, 120, 90, 1, false},
             {A::Body, R::WaterCap, "water_cap", 294, 216, 56, 56, 4, false},
             {A::Body, R::WaterLid, "water_lid", 300, 222, 44, 44, 4, false},
             {A::Body, R::PetrolCap, "petrol_cap", 496, 244, 56, 56, 4, false},
             {A::Body, R::PetrolLid, "petrol_lid", 502, 250, 44, 44, 4, false},
         }},
        {"vehicles/tow_truck",
         680,
         340,
         glm::vec2{210, 138},
         {
             {A::Body, R::Part, "body", 0, 0, 680, 340, 2, true},
             {A::FrontWheel, R::Wheel, "front_wheel", 490, 240, 100, 100, 5, false},
             {A::BackWheel1, R::Wheel, "back_wheel1", 170, 240, 100, 100, 5, false},
             {A::BackWheel2, R::Wheel, "back_wheel2", 60, 240, 100, 100, 5, false},
             {A::Light, R::Part, "light", 452, 66, 84, 34, 3, false},
             {A::Glasses, R::Part, "glasses", 424, 108, 162, 66, 3, false},
             {A::Bonut, R::Part, "bonut", 580, 160, 94, 104, 3, true},
             {A::ControlPanel, R::Part, "control_panel", 286, 196, 110, 60, 3, false},
             {A::Ladder, R::Part, "ladder", 26, 58, 206, 100, 5, false},
             {A::LadderMachine, R::Part, "ladder_machine", 146, 110, 130, 80, 4, false},
             {A::MudGaurd, R::Part, "mud_gaurd", 42, 218, 248, 70, 6, false},
             {A::Seats, R::Part, "seats", 444, 114, 112, 58, 4, false},
             {A::LadderBox, R::Part, "ladder_box", 292, 140, 104, 50, 3, false},
         },
         {
             {A::Ladder, R::Hook, "hook", 20, 76, 48, 110, 4, false},
             {A::Body, R::Smoke, "stage/smoke.svg", -96, 196, 120, 90, 1, false},
             {A::Body, R::PetrolCap, "petrol_cap", 418, 212, 56, 56, 4, false},
             {A::Body, R::PetrolLid, "petrol_lid", 424, 218, 44, 44, 4, false},
         }},
        {"vehicles/helicopter",
         760,
         320,
         std::nullopt,
         {
             {A::Body, R::Part, "body", 0, 0, 760, 320, 2, true},
             {A::Light, R::Part, "light", 250, 118, 84, 34, 3, false},
             {A::Glasses, R::Part, "glasses", 412, 98, 284, 84, 3, false},
             {A::WaterTool, R::Part, "water_tool", 462, 248, 148, 52, 3, false},
             {A::MudGaurd, R::Part, "mud_gaurd", 374, 240, 344, 80, 1, false},
             {A::Seats, R::Part, "seats", 446, 116, 196, 64, 4, false},
             {A::LadderBox, R::Part, "ladder_box", 330, 90, 76, 90, 3, false},
         },
         {
             {A::Body, R::Rotor, "rotor", 116, 44, 640, 36, 6, false},
             {A::Body, R::TailFan, "tail_fan", 38, 90, 84, 84, 3, true},
             {A::Body, R::PetrolCap, "petrol_cap", 344, 186, 56, 56, 4, false},
             {A::Body, R::PetrolLid, "petrol_lid", 350, 192, 44, 44, 4, false},
         }},
        {"vehicles/ship",
         900,
         420,
         glm::vec2{160, 242},
         {
             {A::Body, R::Part, "body", 0, 0, 900, 420, 2, true},
             {A::Light, R::Part, "light", 478, 12, 84, 34, 3, false},
             {A::Glasses, R::Part, "glasses", 420, 108, 238, 100, 3, false},
             {A::ControlPanel, R::Part, "control_panel", 206, 168, 90, 80, 3, false},
             {A::Ladder, R::Part, "ladder", 132, 236, 56, 140, 5, false},
             {A::LadderMachine, R::Part, "ladder_machine", 40, 84, 180, 166, 3, false},
             {A::WaterTool, R::Part, "water_tool", 720, 172, 100, 80, 3, false},
             {A::FireTool, R::Part, "fire_tool", 130, 190, 76, 58, 3, false},
             {A::MudGaurd, R::Part, "mud_gaurd", 230, 248, 560, 80, 4, false},
             {A::Seats, R::Part, "seats", 546, 116, 92, 38, 4, false},
         },
         {}},
        {"vehicles/boat",
         600,
         300,
         std::nullopt,
         {
             {A::Body, R::Part, "body", 0, 0, 600, 300, 2, true},
             {A::Light, R::Part, "light", 288, 20, 84, 34, 3, false},
             {A::Glasses, R::Part, "glasses", 240, 88, 196, 56, 3, false},
             {A::ControlPanel, R::Part, "control_panel", 124, 98, 90, 80, 3, false},
             {A::WaterTool, R::Part, "water_tool", 452, 96, 100, 80, 3, false},
             {A::FireTool, R::Part, "fire_tool", 36, 120, 76, 58, 3, false},
             {A::MudGaurd, R::Part, "mud_gaurd", 110, 176, 360, 66, 4, false},
             {A::Seats, R::Part, "seats", 310, 98, 96, 40, 4, false},
         },
         {}},
    });
    // to_array takes its size from the entries written, so a forgotten kind stops the build here;
    // a fixed-size array would accept too few and leave the last kinds with a null folder. The
    // check counts entries only: two kinds in swapped order would still compile and show each
    // other's art.
    static_assert(std::tuple_size_v<decltype(art)> == kVehicleKindCount, "one entry per kind");
    return art;
}

// The raw entry for a kind. A negative value becomes a huge number in the cast to size_t, so the
// single upper-bound test catches it too.
const KindArt& ArtOf(Vehicles kind) {
    auto i = static_cast<std::size_t>(kind);
    // An out-of-range kind falls back to the first truck rather than reading past the table.
    return Art()[i < Art().size() ? i : 0];
}

// A bare name gets the kind's folder and the extension: "front_wheel" becomes
// "vehicles/truck1/front_wheel.svg". A name with a slash, such as "stage/smoke.svg", is returned
// as it stands, so it must carry its own extension; that lets several kinds share one picture.
std::string SpritePath(const KindArt& art, const CanvasRect& r) {
    std::string name = r.name;
    if (name.find('/') != std::string::npos) return name;
    return std::string(art.folder) + "/" + name + ".svg";
}

// Converts one rectangle to world units, 100 SVG units to one. The first truck's front wheel, at
// 510, 240 and 100 by 100 on a 700 by 340 canvas, has its centre at 560, 290, so its offset is
// (2.1, -1.2) and its size 1 by 1.
PartPlacement Place(const KindArt& art, const CanvasRect& r) {
    glm::vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
    // The y subtraction runs the other way round from x because SVG y grows downwards and world y
    // upwards; with the same order the vehicle would be assembled upside down.
    glm::vec2 offset{(centre.x - art.width / 2) / 100, (art.height / 2 - centre.y) / 100};
    // The values follow the member order of PartPlacement. Offset and size have the same type, so
    // swapping them would compile and misplace the sprite. Size uses the same divisor as offset,
    // which keeps neighbouring parts touching.
    return {r.part, r.role, SpritePath(art, r), offset, glm::vec2{r.w, r.h} / 100.0f, r.order, r.painted};
}

// The converted counterpart of the two lists in KindArt, in the same order.
struct Placed {
    std::vector<PartPlacement> parts, extras;
};

// Converts every kind on the first call and returns the same table afterwards. Find() and
// FindExtra() hand out pointers into its vectors, so nothing may add to or rebuild them later.
const PerKind<Placed>& PlacedAll() {
    // Filling the table inside a lambda that runs at once lets the static itself be const.
    static const PerKind<Placed> placed = [] {
        PerKind<Placed> out;
        // Both tables are PerKind arrays of equal length, so k is valid for each.
        for (std::size_t k = 0; k < out.size(); ++k) {
            const KindArt& art = Art()[k];
            for (const auto& r : art.parts) out[k].parts.push_back(Place(art, r));
            for (const auto& r : art.extras) out[k].extras.push_back(Place(art, r));
        }
        return out;
    }();
    return placed;
}

// Uses the same fallback as ArtOf(), and the two must agree: otherwise an out-of-range kind would
// get the parts of one vehicle with the bounds and pivot of another.
const Placed& PlacedOf(Vehicles kind) {
    auto i = static_cast<std::size_t>(kind);
    return PlacedAll()[i < PlacedAll().size() ? i : 0];
}

}  // namespace

const std::vector<PartPlacement>& VehicleLayout::For(Vehicles kind) { return PlacedOf(kind).parts; }

// The list is empty for the ship and the boat, so a caller's loop simply does nothing there.
const std::vector<PartPlacement>& VehicleLayout::Extras(Vehicles kind) { return PlacedOf(kind).extras; }

// A linear scan returning the first match; each kind's list names a part at most once, so the
// match is unique. The pointer refers into the shared table and is not the caller's to free.
const PartPlacement* VehicleLayout::Find(Vehicles kind, TruckAssembly part) {
    for (const auto& p : For(kind))
        if (p.part == part) return &p;
    // Reached for example by BackWheel2 on the second truck, or Ladder on the helicopter.
    return nullptr;
}

// Role and owner must both match, since three shutters share one role and several extras belong to
// Body. Leaving part at its default therefore finds no shutter and no hook: those need their
// panel, or Ladder, passed in.
const PartPlacement* VehicleLayout::FindExtra(Vehicles kind, PartRole role, TruckAssembly part) {
    for (const auto& p : Extras(kind))
        if (p.role == role && p.part == part) return &p;
    return nullptr;
}

// Maps the pivot as Place() maps a centre, so it lines up with the ladder sprite's offset. For the
// first truck, 100, 86 on the 700 by 340 canvas gives (-2.5, 0.84).
std::optional<glm::vec2> VehicleLayout::LadderPivot(Vehicles kind) {
    const KindArt& art = ArtOf(kind);
    // Tested before the dereference below, which needs a value.
    if (!art.ladderPivot) return std::nullopt;
    return glm::vec2{art.ladderPivot->x - art.width / 2, art.height / 2 - art.ladderPivot->y} / 100.0f;
}

// The canvas size, not a box measured round the sprites. Extras may reach outside it: the trucks'
// smoke starts at x -96, left of the canvas.
glm::vec2 VehicleLayout::Bounds(Vehicles kind) {
    const KindArt& art = ArtOf(kind);
    return glm::vec2{art.width, art.height} / 100.0f;
}

// Half the canvas height below the centre. The first truck is 3.4 high, giving -1.7, which is also
// where its wheels end: centre -1.2 less a radius of 0.5.
float VehicleLayout::GroundOffset(Vehicles kind) { return -Bounds(kind).y / 2; }

std::string VehicleLayout::Folder(Vehicles kind) { return ArtOf(kind).folder; }

// The preview's file name is fixed and not in the table, so a new kind's folder needs a
// preview.svg as well.
std::string VehicleLayout::Preview(Vehicles kind) { return Folder(kind) + "/preview.svg"; }
