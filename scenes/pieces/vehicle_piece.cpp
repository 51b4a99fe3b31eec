/*
 * Assembles a finished vehicle from the catalogue's look and the layout's part placements.
 * BuildVehicleFigure makes the main parts first and then the extras, because hooks and lids hang
 * on objects made before them; a fire engine's ladder is moved onto its pivoting arm last. The
 * returned VehicleFigure holds plain pointers to the objects in the world. MountWheelsMirrored and
 * WireRig then work from that figure, and since mounting moves the same wheel objects without
 * replacing them, the two can run in either order.
 */
#include "scenes/pieces/vehicle_piece.h"

#include <string>

#include "core/vehicle.h"
#include "core/vehicle_catalogue.h"
#include "core/vehicle_layout.h"
#include "core/vehicle_look.h"
#include "engine/game_object.h"
#include "engine/sprite_renderer.h"
#include "engine/world.h"

namespace scenes {

namespace {

engine::GameObject& Picture(engine::World& w, const std::string& name, engine::GameObject& parent,
                            const std::string& sprite, glm::vec2 at, int order) {
    engine::GameObject& go = w.CreateObject(name, &parent);
    go.transform().SetLocalPosition({at, 0.0f});
    auto& r = go.AddComponent<engine::SpriteRenderer>();
    r.sprite = sprite;
    r.sortingOrder = order;
    return go;
}

// Index into VehicleFigure::shutters: water 0, axe 1, and whatever else is passed counts as the
// third bay, 2.
std::size_t BayOf(TruckAssembly panel) {
    return panel == TruckAssembly::WaterPanel ? 0 : panel == TruckAssembly::AxePanel ? 1 : 2;
}

bool IsFillerCap(PartRole role) {
    return role == PartRole::PetrolCap || role == PartRole::PetrolLid || role == PartRole::WaterCap ||
           role == PartRole::WaterLid;
}

bool IsFireEngine(Vehicles kind) {
    return kind == Vehicles::Truck1 || kind == Vehicles::Truck2 || kind == Vehicles::Truck3;
}

void HangLadderOnArm(engine::World& w, VehicleFigure& f) {
    engine::GameObject* ladder = f.ladder();
    const PartPlacement* p = VehicleLayout::Find(f.kind, TruckAssembly::Ladder);
    // Leaves ladderArm and ladderTip null when there is no ladder to hang; a width of zero would
    // also make the divisions by unit below meaningless.
    if (!ladder || !p || p->size.x <= 0.0f) return;
    const glm::vec2 front = p->offset + glm::vec2{p->size.x / 2, 0.0f};
    // The arm is scaled so that kLadderReach of its units span the ladder. A ladder 5.8 wide at
    // {2, 1} gives a front of {4.9, 1} and a unit of 0.5.
    const float unit = p->size.x / VehicleFigure::kLadderReach;
    f.ladderArm = &w.CreateObject("LadderArm", f.chassis);
    f.ladderArm->transform().SetLocalPosition({front, 0.0f});
    f.ladderArm->transform().SetLocalScale({unit, unit, 1.0f});
    ladder->transform().SetParent(&f.ladderArm->transform(), false);
    // Undoes the arm's offset and scale so the picture stays where it was: in the same example
    // local x is (2 - 4.9) / 0.5 = -5.8, which the arm turns back into 4.9 - 2.9 = 2. The inverse
    // scale on the next line keeps its drawn size.
    ladder->transform().SetLocalPosition({(p->offset - front) / unit, 0.0f});
    ladder->transform().SetLocalScale({1.0f / unit, 1.0f / unit, 1.0f});
    f.ladderTip = &w.CreateObject("LadderTip", f.ladderArm);
    f.ladderTip->transform().SetLocalPosition({-VehicleFigure::kLadderReach, 0.0f, 0.0f});
}

}  // namespace

engine::GameObject* VehicleFigure::Part(TruckAssembly part) const {
    const auto i = static_cast<std::size_t>(part);
    // An index past the table, such as a count value, gives null just like a part the kind lacks.
    return i < parts.size() ? parts[i] : nullptr;
}

VehicleFigure BuildVehicleFigure(engine::World& w, int vehicleId, engine::GameObject* parent,
                                 const VehicleFigureOptions& options) {
    const VehicleEntry* entry = VehicleCatalogue::Find(vehicleId);
    if (!entry) {
        w.log().Info("Vehicle figure: no vehicle ", vehicleId, "; showing vehicle 0");
        // Vehicle 0 has to stay in the catalogue, since the entry is used from here on without
        // another check.
        entry = VehicleCatalogue::Find(0);
    }
    VehicleFigure f;
    f.kind = entry->kind;
    const VehicleLook& look = entry->look;

    f.root = &w.CreateObject("Vehicle", parent);
    f.root->transform().SetLocalPosition(options.position);
    f.root->transform().SetLocalScale({options.scale, options.scale, 1.0f});
    f.chassis = &w.CreateObject("Chassis", f.root);

    for (const PartPlacement& p : VehicleLayout::For(f.kind)) {
        // Wheels hang on the root and the rest on the chassis. The chassis sits at the root's
        // origin, unscaled, so layout offsets mean the same under either.
        engine::GameObject& holder = p.role == PartRole::Wheel ? *f.root : *f.chassis;
        engine::GameObject& part = Picture(w, std::string(PartName(p.part)), holder, look.SpriteOf(p), p.offset,
                                           options.sortingBase + p.sortingOrder);
        f.parts[static_cast<std::size_t>(p.part)] = &part;
        // Wheels are listed in layout order, so the front wheel comes first only as long as the
        // layout puts it first.
        if (p.role == PartRole::Wheel) f.wheels.push_back(&part);
    }
    const PartPlacement* boom = VehicleLayout::Find(f.kind, TruckAssembly::Ladder);
    for (const PartPlacement& p : VehicleLayout::Extras(f.kind)) {
        const int order = options.sortingBase + p.sortingOrder;
        if (IsFillerCap(p.role) && !options.fillerCaps) continue;
        switch (p.role) {
            case PartRole::Shutter: {
                const std::size_t bay = BayOf(p.part);
                f.shutters[bay] =
                    &Picture(w, "Shutter" + std::to_string(bay + 1), *f.chassis, look.SpriteOf(p), p.offset, order);
                break;
            }
            case PartRole::Smoke:
                f.smoke = &Picture(w, "Smoke", *f.chassis, look.SpriteOf(p), p.offset, order);
                f.smoke->SetActive(false);
                break;
            case PartRole::Hook:
                // The hook is the ladder's child, so its chassis offset is made relative to the
                // ladder: a boom at {1, 2} and a hook at {3, 1} give {2, -1}. It then moves with
                // the boom.
                if (engine::GameObject* ladder = f.ladder(); ladder && boom)
                    f.hook = &Picture(w, "Hook", *ladder, look.SpriteOf(p), p.offset - boom->offset, order);
                break;
            case PartRole::Rotor:
                f.rotor = &Picture(w, "Rotor", *f.chassis, look.SpriteOf(p), p.offset, order);
                break;
            case PartRole::TailFan:
                f.tailFan = &Picture(w, "TailFan", *f.chassis, look.SpriteOf(p), p.offset, order);
                break;
            case PartRole::PetrolCap:
                f.petrolCap = &Picture(w, "PetrolCap", *f.chassis, look.SpriteOf(p), p.offset, order);
                break;
            case PartRole::WaterCap:
                f.waterCap = &Picture(w, "WaterCap", *f.chassis, look.SpriteOf(p), p.offset, order);
                break;
            // A lid is its cap's first child (each cap comes before its lid in the layout).
            case PartRole::PetrolLid:
            case PartRole::WaterLid:
                // The lid's offset is also given from the chassis, so the cap's position is taken
                // off. If the cap has not been made yet, the lid is skipped.
                if (engine::GameObject* cap = p.role == PartRole::PetrolLid ? f.petrolCap : f.waterCap)
                    Picture(w, "Lid", *cap, look.SpriteOf(p), p.offset - glm::vec2(cap->transform().localPosition()),
                            order);
                break;
            // The loop above builds parts and wheels, so such roles add nothing here.
            case PartRole::Part:
            case PartRole::Wheel:
            case PartRole::Count:
                break;
        }
    }
    // Runs after the loops because it needs the ladder object. The kind is checked since other
    // vehicles can use the Ladder part too, as the tow truck does for its boom.
    if (IsFireEngine(f.kind)) HangLadderOnArm(w, f);
    return f;
}

void MountWheelsMirrored(engine::World& w, const VehicleFigure& figure, engine::GameObject& mountParent) {
    for (engine::GameObject* wheel : figure.wheels) {
        auto& mount = w.CreateObject(wheel->name() + "Mount", &mountParent);
        // The wheel's position under its old parent is reused under mountParent, so the two
        // parents need the same placement for the wheels to stay put. It is read before the wheel
        // is moved and zeroed.
        mount.transform().SetLocalPosition(wheel->transform().localPosition());
        // Half a turn about y shows the wheel from behind, so a turn of +30 degrees about its own
        // z looks like -30 from the front.
        mount.transform().SetLocalEulerAngles({0, 180, 0});
        wheel->transform().SetParent(&mount.transform(), false);
        wheel->transform().SetLocalPosition(glm::vec3(0.0f));
    }
}

void WireRig(::Vehicle& rig, const VehicleFigure& figure) {
    // Body is the chassis and not the root, so moving it leaves the wheels where they are. Parts
    // the kind lacks are handed over as null.
    rig.Body = figure.chassis;
    rig.FontWheel = figure.Part(TruckAssembly::FrontWheel);
    rig.BackWheel1 = figure.Part(TruckAssembly::BackWheel1);
    rig.BackWheel2 = figure.Part(TruckAssembly::BackWheel2);
    rig.ControlPanel = figure.Part(TruckAssembly::ControlPanel);
}

}  // namespace scenes
