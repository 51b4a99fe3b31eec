/*
 * Assembles the mission helicopter: the painted body, a cabin with its sliding door, a ladder of
 * hidden rungs, and the Helicopter rig that works them. Each step stores what it built in the
 * HelicopterFigure and later steps read it from there, so the order matters: the cabin hangs on
 * the body, and WireRig needs the door, the ladder and the grab areas to exist before it hands
 * them to the rig.
 */
#include "scenes/pieces/helicopter_piece.h"

#include <string>

#include "core/sound_bank.h"
#include "core/vehicle_catalogue.h"
#include "engine/animator.h"
#include "engine/box_collider_2d.h"
#include "engine/game_object.h"
#include "engine/sprite_paint.h"
#include "engine/sprite_renderer.h"
#include "engine/world.h"
#include "missions/rescue/helicopter.h"
#include "scenes/pieces/world_pieces.h"
#include "scenes/services_piece.h"

namespace scenes {

namespace {

using engine::GameObject;
using engine::World;
using pieces::Empty;
using pieces::Sprite;

// The door drawn on the workshop body: x 404..542, y 104..244 of its 760x320 picture.
constexpr glm::vec3 kDoorPlace{0.93f, -0.14f, 0.0f};
constexpr glm::vec2 kDoorSize{1.38f, 1.40f};
// The opening's lower edge, -0.14 - 1.40 / 2. It is written out by hand, so it must follow any
// change to the door's place or height.
constexpr float kDoorSill = -0.84f;
// The door runs on a track turned to face the tail, so the rig's slide from its closed x to
// its open x uncovers the whole opening.
constexpr float kTrackScale = kDoorSize.x / (Helicopter::kDoorOpenX - Helicopter::kDoorClosedX);
// The half turn mirrors x, so a door at local kDoorClosedX lands at the track's x minus
// kDoorClosedX * kTrackScale, which is exactly kDoorPlace.x. Fully open, it sits one door width
// further left, at 0.93 - 1.38 = -0.45.
constexpr glm::vec3 kTrackAt{kDoorPlace.x + Helicopter::kDoorClosedX * kTrackScale, kDoorPlace.y, 0.0f};
// The lever stands at the back wall of the cabin.
constexpr glm::vec3 kLeverAt{-0.38f, 0.12f, 0.0f};
constexpr float kLeverSize = 0.5f;

constexpr float kRungSpacing = kLadderSection / kRungsPerSection;
// Rungs are 0.45 apart and drawn 0.46 tall, so they overlap slightly and the ladder shows no gaps.
constexpr glm::vec2 kRungSize{0.9f, kRungSpacing + 0.01f};

// Added to the caller's sortingBase. The door must stay above the interior to cover it, and the
// ladder is drawn over both.
constexpr int kInteriorOrder = 5;
constexpr int kDoorOrder = 6;
constexpr int kLadderOrder = 8;

// The rotor's blades blur as they beat, seen edge-on.
constexpr float kRotorFlutter = -0.55f;
constexpr float kRotorBeat = 0.16f;

// Keeps the id if it is a helicopter, otherwise takes the catalogue's first one. If the catalogue
// holds none, the id comes back unchanged.
int HelicopterId(int vehicleId) {
    const VehicleEntry* run = VehicleCatalogue::Find(vehicleId);
    if (run && run->kind == Vehicles::Helicopter) return run->id;
    for (const VehicleEntry& e : VehicleCatalogue::All())
        if (e.kind == Vehicles::Helicopter) return e.id;
    return vehicleId;
}

std::string Painted(int vehicleId, const char* sprite) {
    const VehicleEntry* entry = VehicleCatalogue::Find(vehicleId);
    return entry ? engine::PaintedSprite(sprite, entry->look.swaps()) : sprite;
}

void Flutter(GameObject& rotor) {
    engine::MotionTrack blades;
    blades.kind = engine::MotionTrack::Kind::Pulse;
    blades.amount = {kRotorFlutter, 0.0f, 0.0f};
    blades.period = kRotorBeat;
    engine::Motion flutter;
    flutter.tracks.push_back(blades);
    rotor.AddComponent<engine::Animator>().SetDefault(flutter);
}

void BuildCabin(World& w, HelicopterFigure& f, int id, const HelicopterFigureOptions& o) {
    GameObject& body = *f.body.root;
    auto& interior =
        Sprite(w, "Interior", &body, "rescue/heli_interior.svg", kDoorPlace, o.sortingBase + kInteriorOrder);
    interior.width = kDoorSize.x;
    interior.height = kDoorSize.y;
    f.interior = &interior.gameObject();
    // Without a lever f.lever stays null, and WireRig passes that null on to the rig.
    if (o.lever) {
        auto& lever =
            Sprite(w, "LadderLever", f.interior, "rescue/heli_lever.svg", kLeverAt, o.sortingBase + kDoorOrder);
        lever.width = kLeverSize;
        f.lever = &lever.gameObject();
    }
    // The lever is the interior's child, so it is hidden along with it.
    f.interior->SetActive(false);

    auto& track = Empty(w, "DoorTrack", &body, kTrackAt);
    track.transform().SetLocalEulerAngles({0, 180, 0});
    track.transform().SetLocalScale({kTrackScale, 1, 1});
    auto& door = Sprite(w, "Door", &track, Painted(id, "rescue/heli_door.svg"), {Helicopter::kDoorClosedX, 0, 0},
                        o.sortingBase + kDoorOrder);
    // Drawn through the track's scale, so it is widened by as much.
    door.width = kDoorSize.x / kTrackScale;
    // The track stretches x only, so the height needs no correction.
    door.height = kDoorSize.y;
    f.door = &door.gameObject();
}

// The box is in ladder units and scales with ladderScale, as the rungs do.
GameObject& GrabArea(World& w, GameObject& ladder, const char* name, const char* tag, float y) {
    auto& area = Empty(w, name, &ladder, {0, y, 0});
    area.SetTag(tag);
    auto& box = area.AddComponent<engine::BoxCollider2D>();
    box.size = kLadderGrabBox;
    box.isTrigger = true;
    area.SetActive(false);
    return area;
}

void BuildLadder(World& w, HelicopterFigure& f, const HelicopterFigureOptions& o) {
    auto& ladder = Empty(w, "Ladder", f.root, {kDoorPlace.x, kDoorSill, 0});
    ladder.transform().SetLocalScale({o.ladderScale, o.ladderScale, 1});
    f.ladder = &ladder;
    int n = 0;
    // n runs on across the sections, so the rungs form one unbroken ladder. The first sits at
    // -0.225, the sixth, which opens the second section, at -2.475, and the fifteenth ends at
    // -6.75.
    for (std::size_t s = 0; s < f.sections.size(); ++s) {
        for (int r = 0; r < kRungsPerSection; ++r, ++n) {
            const float y = -(static_cast<float>(n) + 0.5f) * kRungSpacing;
            auto& rung = Sprite(w, "Rung" + std::to_string(n + 1), &ladder, "rescue/heli_rung.svg", {0, y, 0},
                                o.sortingBase + kLadderOrder);
            rung.width = kRungSize.x;
            rung.height = kRungSize.y;
            rung.gameObject().SetActive(false);
            f.sections[s].push_back(&rung.gameObject());
        }
    }
    // One and a half sections down is the middle of the second section: -3.375, with the box
    // covering -2.25 to -4.5. The third section's middle is at -5.625.
    f.col1 = &GrabArea(w, ladder, "Col1", kLadderGrabTag1, -1.5f * kLadderSection);
    f.col2 = &GrabArea(w, ladder, "Col2", kLadderGrabTag2, -2.5f * kLadderSection);
}

void WireRig(HelicopterFigure& f) {
    Helicopter& rig = *f.rig;
    rig.Fan = f.body.rotor;
    rig.TailFan = f.body.tailFan;
    rig.Door = f.door;
    rig.Interior = f.interior;
    rig.LadderLever = f.lever;
    rig.Ladder = f.ladder;
    rig.LadderPosForwrd = f.ladder->transform().localPosition();
    // The same spot mirrored in x, 0.93 to -0.93, with height and depth kept.
    rig.LadderPosbackward = {-rig.LadderPosForwrd.x, rig.LadderPosForwrd.y, rig.LadderPosForwrd.z};
    // One entry for each of f.sections, in the same order. Adding a section needs an entry here
    // too, or the loop reads past the end.
    Helicopter::Rungs* steps[] = {&rig.Step1, &rig.Step2, &rig.Step3};
    for (std::size_t s = 0; s < f.sections.size(); ++s)
        for (GameObject* rung : f.sections[s]) steps[s]->push_back(*rung);
    rig.Col1 = f.col1;
    rig.Col2 = f.col2;
    rig.LeverSound = GameSoundBank().Get("Switch");
}

}  // namespace

HelicopterFigure BuildHelicopterFigure(World& w, int vehicleId, GameObject* parent,
                                       const HelicopterFigureOptions& options) {
    // Settled once, so that the body and the door are painted from the same catalogue entry.
    const int id = HelicopterId(vehicleId);
    HelicopterFigure f;
    f.root = &Empty(w, "Heli", parent, options.position);
    f.root->transform().SetLocalScale({options.scale, options.scale, 1});
    // Created first, so the body is the rig's first child.
    f.body = BuildVehicleFigure(w, id, f.root, {.sortingBase = options.sortingBase});
    f.body.root->SetName("Body");
    // The rotor may be null, in which case there is nothing to animate.
    if (f.body.rotor) Flutter(*f.body.rotor);
    BuildCabin(w, f, id, options);
    BuildLadder(w, f, options);
    f.rig = &f.root->AddComponent<Helicopter>();
    WireRig(f);
    return f;
}

}  // namespace scenes
