/*
 * Lays out the car crash rescue: the road, two wrecks, an ambulance, a tow truck, a fire engine
 * and their controls. The ambulance, tow truck and fire stage are created up front but inactive,
 * and CarAcidentSceneManager receives references to them so that it can bring them in later. The
 * order of building matters: the fire stage lists the fires that BuildCars stored in the manager,
 * and the interface binds Back and Home to the FireSceneManager that BuildFireStage returns. The
 * wrecks and tow truck use the far lane, the ambulance and fire engine the near one.
 */
#include "scenes/level10_scene.h"

#include <string>

#include <glm/glm.hpp>

#include "core/click_item.h"
#include "core/effect_presets.h"
#include "core/event_manager.h"
#include "core/singleton.h"
#include "core/vehicle.h"
#include "core/vehicle_catalogue.h"
#include "core/vehicle_layout.h"
#include "engine/animator.h"
#include "engine/box_collider.h"
#include "engine/box_collider_2d.h"
#include "engine/button.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/particle_system.h"
#include "engine/sprite_renderer.h"
#include "engine/world.h"
#include "missions/fire/drag_pipe.h"
#include "missions/fire/fire.h"
#include "missions/fire/fire_scene_manager.h"
#include "missions/fire/fire_trigger.h"
#include "missions/fire/rescue_fire_level_manager.h"
#include "missions/rescue/car_acident_scene_manager.h"
#include "missions/rescue/drag_kid.h"
#include "missions/rescue/hook_car.h"
#include "scenes/pieces/drive_controls_layout.h"
#include "scenes/pieces/drop_reach.h"
#include "scenes/pieces/fire_fighting_piece.h"
#include "scenes/pieces/loading_pieces.h"
#include "scenes/pieces/stage_interface_piece.h"
#include "scenes/pieces/ui_pieces.h"
#include "scenes/pieces/vehicle_piece.h"
#include "scenes/pieces/world_pieces.h"
#include "scenes/services_piece.h"
#include "services/simple_ads_caller.h"

namespace scenes {

namespace {
namespace level10_layout {

using pieces::Empty;
using pieces::Sprite;

using engine::GameObject;
using engine::SpriteRenderer;
using engine::World;

using M = CarAcidentSceneManager;

constexpr engine::Color kSky = engine::Color::Hex(0x7EC8F0);
constexpr int kCanvasOrder = 10;

// --- the road: two lanes, the wrecks on the far one ---
constexpr float kRoadTop = -1.2f;
constexpr glm::vec2 kRoadTile{10.0f, 8.5f};
constexpr float kRoadFrom = 16.0f;
constexpr float kRoadTo = 146.0f;
constexpr float kFarLaneGround = -2.07f;
constexpr float kNearLaneGround = -3.6f;
constexpr int kRoadOrder = 0;
constexpr int kHouseOrder = 2;

// --- the two cars (their roots sit where the crash puts them) ---
constexpr glm::vec3 kGreenStart{36.0f, -0.87f, 0};
constexpr glm::vec3 kRedStart{100.0f, -0.87f, 0};
// Only the rear end: the door and the child stay free to tap.
constexpr glm::vec2 kCarBox{1.4f, 1.6f};
constexpr float kCarBoxX = -1.3f;
constexpr glm::vec3 kCarBodyAt{0, 0.1f, 0};
constexpr float kCarWheelX = 1.25f;
// This height goes with the car's root and the wheel size: -0.87 - 0.75 - 0.45 (half a wheel) =
// -2.07, which is kFarLaneGround. Change one and the wheels float or sink.
constexpr float kCarWheelY = -0.75f;
constexpr float kWheelSize = 0.9f;
constexpr int kCarOrder = 5;
constexpr int kCarFrontOrder = 6;
constexpr glm::vec3 kFireOnGreen{1.5f, 0.35f, 0};
constexpr glm::vec3 kFireOnRed{-1.5f, 0.35f, 0};
constexpr float kFireBox = 1.3f;
constexpr int kSmokeOrder = 30;
constexpr int kFlameOrder = 31;
constexpr glm::vec3 kDoorAt{0.25f, 0.2f, 0};
constexpr glm::vec3 kDoorBox{1.8f, 1.7f, 1.0f};
constexpr glm::vec3 kKidSeat{0.3f, 0.25f, 0};
// Over the car, under the fire engine that later stands in front of it on the near lane.
constexpr int kInteriorOrder = kCarFrontOrder + 1;
// Above the ambulance's orders of 20 to 22, so the child stays in view when moved across it, and
// above the smoke and flames at 30 and 31.
constexpr int kKidOrder = 40;
constexpr glm::vec3 kHandToStretcher{-0.9f, -1.6f, 0};
constexpr glm::vec3 kMarkerAbove{0, 2.0f, 0};

// --- the ambulance, on the near lane; its origin is where it stops ---
constexpr glm::vec3 kAmbulanceStart{56.0f, kNearLaneGround + 1.75f, 0};
constexpr glm::vec3 kAmbulanceBodyAt{1.0f, 0.15f, 0};
// As with the cars, this rests the wheels on the lane: the root is at -3.6 + 1.75 = -1.85, and
// -1.85 - 1.3 - 0.45 = -3.6.
constexpr float kAmbulanceWheelY = -1.3f;
constexpr float kAmbulanceFrontWheel = 3.0f;
constexpr float kAmbulanceBackWheel = -1.0f;
constexpr glm::vec3 kAmbulanceDoorAt{-2.35f, 0.25f, 0};
constexpr int kAmbulanceOrder = 20;
constexpr glm::vec3 kStretcherIn{-0.5f, -1.6f, 0};
constexpr float kStretcherScale = 0.5f;
constexpr glm::vec3 kStretcherBedAt{-1.35f, 0.8f, 0};
constexpr glm::vec2 kStretcherBox{4.4f, 2.2f};
// One below the ambulance's body, so the part of the stretcher that is still inside is covered by
// it.
constexpr int kStretcherOrder = 19;

// --- the tow truck: its origin is the hook, so the camera's lead shows the car ahead ---
constexpr float kTowStartX = 52.0f;
constexpr float kTowEndX = 126.0f;
constexpr float kTowSpeed = 4.0f;
constexpr float kTowSpotX = 61.0f;
constexpr glm::vec2 kTowSpotBox{0.6f, 4.0f};
constexpr int kTowBase = 6;
constexpr glm::vec2 kHookBox{0.6f, 0.9f};
constexpr glm::vec3 kHookBoxBelow{0, -0.2f, 0};
constexpr glm::vec3 kDragHintAt{0.2f, -0.4f, 0};
constexpr glm::vec3 kDragHintTo{3.0f, -0.4f, 0};

// --- the fire engine that comes after the ambulance ---
constexpr float kFireTruckStart = 56.0f;
constexpr float kFireTruckEnd = 64.5f;
// From the truck's outlet over the front of the green wreck to the red one.
constexpr float kHoseReach = 9.0f;
constexpr float kFireZoneX = 66.0f;
constexpr glm::vec2 kZoneBox{0.6f, 4.0f};
constexpr float kFireLookX = 70.27f;

// --- effects and interface ---
constexpr int kEffectOrder = 110;
constexpr int kHintOrder = 120;
constexpr float kHandSize = 1.2f;
constexpr glm::vec2 kFingertip{-0.2f, 0.65f};
constexpr glm::vec2 kReverseAt = drive_ui::FromLeft(0);
constexpr glm::vec2 kGoAt = drive_ui::FromRight(0);

void BuildRoad(World& w) {
    auto& road = w.CreateObject("Road");
    // The row's height is half a tile below kRoadTop: -1.2 - 4.25 = -5.45, which brings the upper
    // edge of the 8.5 high tiles to the top of the road.
    pieces::TileRow(w, road, "RoadTile", "rescue/road.svg", kRoadTile, kRoadFrom, kRoadTo, kRoadTop - kRoadTile.y / 2,
                    kRoadOrder);
    int i = 0;
    // With these limits x runs 20, 37, 54 and so on to 139, which makes eight houses. The tree
    // stands 6.5 further on, so the last one is at 145.5, just inside the road's end at 146. The
    // house raises the number and the tree reuses it, so pairs share a number.
    for (float x = kRoadFrom + 4.0f; x < kRoadTo; x += 17.0f) {
        auto& house =
            Sprite(w, "House" + std::to_string(++i), &road, "fire/house.svg", {x, kRoadTop + 2.6f, 0}, kHouseOrder);
        house.width = 4.6f;
        auto& tree = Sprite(w, "Tree" + std::to_string(i), &road, "fire/tree.svg", {x + 6.5f, kRoadTop + 1.5f, 0},
                            kHouseOrder + 1);
        tree.width = 2.2f;
    }
}

GameObject& Hand(World& w, const std::string& name, GameObject* parent, glm::vec3 at) {
    auto& hint = Empty(w, name, parent, at);
    // The picture is shifted by the opposite of kFingertip, so the fingertip, not the middle of
    // the hand, lies on the hint's origin. Callers can then place the hint right at the spot to
    // touch.
    auto& hand = Sprite(w, name + "Picture", &hint, "stage/hand.svg", {-kFingertip, -1.0f}, kHintOrder);
    hand.width = kHandSize;
    hint.AddComponent<engine::Animator>().SetDefault(engine::Motion::Bob({0, 0.22f, 0}, 0.8f));
    hint.SetActive(false);
    return hint;
}

GameObject& Marker(World& w, const std::string& name, glm::vec3 over) {
    auto& marker = Empty(w, name, nullptr, over + kMarkerAbove);
    auto& arrow = Sprite(w, name + "Picture", &marker, "rescue/marker.svg", {0, 0, 0}, kHintOrder);
    // The bob is on the arrow and not on the marker, so the marker's own position stays where it
    // was put while the arrow moves about it.
    arrow.gameObject().AddComponent<engine::Animator>().SetDefault(engine::Motion::Bob({0, 0.3f, 0}, 0.7f));
    marker.SetActive(false);
    return marker;
}

// Flames on the object, smoke as its first child, the "Fire" box the water meets.
GameObject& BuildWreckFire(World& w, GameObject& car, const std::string& name, glm::vec3 at) {
    auto& fire = Empty(w, name, &car, at);
    fire.AddComponent<Fire>();
    pieces::SetAlight(w, fire, name, {kSmokeOrder, kFlameOrder, kFireBox, Fire::kTag});
    // Only this object is switched off, and it hangs on the car, so the fire moves with the wreck
    // and can be shown without touching the car. BuildFireStage later lists the same object in its
    // trigger.
    fire.SetActive(false);
    return fire;
}

// Plain pointers to objects made through the World; a Car owns nothing. BuildCar sets root and
// body first by position, so the order of these fields matters, and leaves the others null until
// each part is made. The first wheel is the front one.
struct Car {
    GameObject* root;
    GameObject* body;
    GameObject* wheel1;
    GameObject* wheel2;
    GameObject* damage;
};

// A car's root is mirrored, and so is the crane's hook before the truck turns: a car taken
// onto the hook then keeps its pose with no mirror of its own, and the tilt it is given
// there lifts the hooked end. Pictures and offsets inside are drawn mirrored to match;
// wheels turn on mounts that undo the mirror, so their spin rolls the way the car goes.
constexpr glm::vec3 kMirror{0, 180, 0};
// A half turn about y negates x and z; here only x is changed, which is enough because the offsets
// passed in have z at 0. The door's x of 0.25 becomes -0.25 inside the car, and the root's turn
// brings it back to 0.25 on the road.
constexpr glm::vec3 Mirrored(glm::vec3 p) { return {-p.x, p.y, p.z}; }

// Body, wheels and dents come first among the car's pictures: a hooked car is drawn over
// the tow truck by their order.
Car BuildCar(World& w, const std::string& colour, const char* tag, glm::vec3 at, bool facingLeft) {
    auto& root = w.CreateObject(colour + "Car");
    root.SetTag(tag);
    root.transform().SetPosition(at);
    root.transform().SetLocalEulerAngles(kMirror);
    auto& box = root.AddComponent<engine::BoxCollider2D>();
    box.size = pieces::ForgivingBox(kCarBox, kHookBox / 2.0f);
    // The rear end, where the hook takes the car: the green car's left, the red car's right.
    box.offset = Mirrored({facingLeft ? -kCarBoxX : kCarBoxX, 0, 0});
    // Any colour other than "Green" picks the red pictures, while the object names still use the
    // colour as given.
    const std::string lower = colour == "Green" ? "green" : "red";
    auto& body = Sprite(w, colour + "Body", &root, "rescue/" + lower + "_car.svg", kCarBodyAt, kCarOrder);
    // The root's half turn already mirrors the picture. For the right-facing green car the flip
    // cancels that turn, and the left-facing red car keeps the turn alone. The dents below need
    // the same flip to stay on the dented end.
    body.flipX = !facingLeft;
    Car car{&root, &body.gameObject(), nullptr, nullptr, nullptr};
    // The sign follows the way the car faces: the green car's front wheel is at 1.25 and the red
    // car's at -1.25, before Mirrored converts them to the root's space. The back wheel takes the
    // opposite sign.
    const float front = facingLeft ? -kCarWheelX : kCarWheelX;
    auto wheel = [&](int n, float x) {
        auto& mount = Empty(w, colour + "CarWheelMount" + std::to_string(n), &root, Mirrored({x, kCarWheelY, 0}));
        mount.transform().SetLocalEulerAngles(kMirror);
        auto& s = Sprite(w, colour + "CarWheel" + std::to_string(n), &mount, "rescue/car_wheel.svg", {0, 0, 0},
                         kCarFrontOrder);
        s.width = kWheelSize;
        // The wheel picture is returned and not its mount, so whoever spins the wheel leaves alone
        // the half turn that undoes the car's mirror.
        return &s.gameObject();
    };
    car.wheel1 = wheel(1, front);
    car.wheel2 = wheel(2, -front);
    auto& dents = Sprite(w, colour + "Damage", &root, "rescue/dents.svg", kCarBodyAt, kCarFrontOrder);
    dents.flipX = !facingLeft;
    dents.gameObject().SetActive(false);
    car.damage = &dents.gameObject();
    return car;
}

void BuildGreenCarInside(World& w, M& m, Car& green) {
    // The door: tappable once the stretcher is out; its first child is the hint hand.
    GameObject& body = *green.body;
    auto& hint = Hand(w, "DoorHint", &body, {0, 0, 0});
    hint.transform().SetLocalEulerAngles(kMirror);
    auto& door = body.AddComponent<engine::BoxCollider>();
    door.size = kDoorBox;
    door.offset = Mirrored(kDoorAt);
    door.SetEnabled(false);
    body.AddComponent<ClickItem>(ClickItem::Buttons::CarDoor);
    // Converted like the door's offset because the hint hangs under the mirrored car: -0.9 is
    // stored as 0.9, and comes out on the road as 0.9 to the left.
    m.EndPosGreenCarindicator = Mirrored(kHandToStretcher);

    auto& inside = Sprite(w, "Interior", green.root, "rescue/car_interior.svg", Mirrored(kDoorAt), kInteriorOrder);
    // The flip and the root's half turn cancel, so the interior appears the way its picture is
    // drawn.
    inside.flipX = true;
    inside.gameObject().SetActive(false);
    m.Interior = inside.gameObject();

    // The seat undoes the car's mirror, so the child is drawn as it is wherever it goes.
    auto& seat = Empty(w, "KidSeat", green.root, Mirrored(kKidSeat));
    seat.transform().SetLocalEulerAngles(kMirror);
    auto& kid = Sprite(w, "Kid", &seat, "rescue/kid_sitting.svg", {0, 0, 0}, kKidOrder);
    kid.gameObject().transform().SetLocalScale(glm::vec3(DragKid::kSeatedScale));
    auto& box = kid.gameObject().AddComponent<engine::BoxCollider2D>();
    box.size = DragKid::kSeatedBox;
    // The box is switched off separately from the object below, so showing the child does not by
    // itself give it a working collider. Both have to be turned on before it can be met.
    box.SetEnabled(false);
    kid.gameObject().AddComponent<DragKid>().RescueKid = "rescue/kid_lying.svg";
    kid.gameObject().SetActive(false);
    m.Kid = kid.gameObject();
}

void BuildCars(World& w, M& m) {
    Car green = BuildCar(w, "Green", HookCar::kGreenTag, kGreenStart, false);
    Car red = BuildCar(w, "Red", HookCar::kRedTag, kRedStart, true);
    // The red wreck waits until the green one has been towed.
    red.root->GetComponent<engine::BoxCollider2D>()->SetEnabled(false);
    m.GreenCar = *green.root;
    m.RedCar = *red.root;
    m.GreenBody = *green.body;
    m.RedBody = *red.body;
    m.GreenCarWheel1 = *green.wheel1;
    m.GreenCarWheel2 = *green.wheel2;
    m.RedCarWheel1 = *red.wheel1;
    m.RedCarWheel2 = *red.wheel2;
    m.GreenDamage = *green.damage;
    m.RedDamage = *red.damage;
    // The fires sit at the fronts of the cars, the ends that face each other: at the starting
    // places the green one is at 36 + 1.5 = 37.5 and the red one at 100 - 1.5 = 98.5.
    m.GreenFire = BuildWreckFire(w, *green.root, "GreenFire", Mirrored(kFireOnGreen));
    m.RedFire = BuildWreckFire(w, *red.root, "RedFire", Mirrored(kFireOnRed));
    BuildGreenCarInside(w, m, green);
    m.GreencarIndicator = Marker(w, "GreencarIndicator", kGreenStart);
    // A marker has no parent and so does not follow its car. This one has an x of its own, 71.52,
    // and takes only the height from kRedStart.
    m.RedcarIndicator = Marker(w, "RedcarIndicator", {71.52f, kRedStart.y, 0});
}

void BuildAmbulance(World& w, M& m) {
    auto& ambulance = w.CreateObject("Ambulance");
    ambulance.transform().SetPosition(kAmbulanceStart);
    auto& body = Sprite(w, "AmbulanceBody", &ambulance, "rescue/ambulance.svg", kAmbulanceBodyAt, kAmbulanceOrder);
    auto wheel = [&](int n, float x) {
        auto& s = Sprite(w, "AmbulanceWheel" + std::to_string(n), &ambulance, "rescue/car_wheel.svg",
                         {x, kAmbulanceWheelY, 0}, kAmbulanceOrder + 1);
        s.width = kWheelSize;
        return &s.gameObject();
    };
    m.AmbulanceWheel1 = *wheel(1, kAmbulanceFrontWheel);
    m.AmbulanceWheel2 = *wheel(2, kAmbulanceBackWheel);
    auto& door = Sprite(w, "AmbulanceDoor", &ambulance, "rescue/ambulance_door.svg", kAmbulanceDoorAt,
                        kAmbulanceOrder + 2);
    door.gameObject().SetActive(false);

    auto& stretcher = Empty(w, "Strectcher", &ambulance, kStretcherIn);
    stretcher.SetTag(DragKid::kStretcherTag);
    stretcher.transform().SetLocalScale(glm::vec3(kStretcherScale));
    Sprite(w, "StretcherBed", &stretcher, "rescue/stretcher.svg", kStretcherBedAt, kStretcherOrder);
    auto& box = stretcher.AddComponent<engine::BoxCollider2D>();
    // The stretcher is drawn at half scale, so its collider's local numbers are halved on the road
    // as well. The scale is passed along with half the carried child's size, which is already in
    // road units, so that the two can be combined.
    box.size = pieces::ForgivingBox(kStretcherBox, DragKid::kCarriedBox * DragKid::kCarriedScale / 2.0f, kStretcherScale);
    box.offset = kStretcherBedAt;
    box.isTrigger = true;

    // The door was switched off on its own above, so it stays hidden when the ambulance as a whole
    // is turned on.
    ambulance.SetActive(false);
    m.Ambulance = ambulance;
    m.AmbulanceBody = body.gameObject();
    m.AmbulanceDoor = door.gameObject();
    m.Strectcher = stretcher;
}

// The crane arm turns about its root, where an odd number of mirrors above it makes a
// rising angle lift the arm whichever way the truck faces.
void BuildCrane(World& w, VehicleFigure& f) {
    GameObject* boom = f.ladder();
    GameObject* hookPicture = f.hook;
    const auto pivot = VehicleLayout::LadderPivot(Vehicles::TowTruck);
    // A figure without an arm, a hook or a known pivot is left as it is: it gets no hook collider
    // and no HookCar, so such a truck cannot take a car.
    if (!boom || !hookPicture || !pivot) return;
    auto& mount = Empty(w, "RodMount", f.chassis, {*pivot, 0});
    mount.transform().SetLocalEulerAngles({0, 180, 0});
    auto& rod = Empty(w, "Rod", &mount);
    rod.transform().SetLocalEulerAngles({0, 0, M::kRodRest});
    auto& tilt = Empty(w, "RodTilt", &rod);
    // This turn cancels the one on the rod, so at rest the arm looks as it was drawn although the
    // rod already reads kRodRest. With the rod at some other angle a, the arm is turned by a -
    // kRodRest.
    tilt.transform().SetLocalEulerAngles({0, 0, -M::kRodRest});
    // The arm keeps its place in the world while changing parents, which is why the mount, rod and
    // tilt have to be in their rest pose by now.
    boom->transform().SetParent(&tilt.transform(), true);
    auto& hook = Empty(w, "Hook", &tilt);
    hook.transform().SetLocalEulerAngles(kMirror);
    // The new hook is moved onto the picture before the picture is hung under it. The collider and
    // whatever the hook carries are then centred on the drawn hook.
    hook.transform().SetPosition(hookPicture->transform().position());
    hookPicture->transform().SetParent(&hook.transform(), true);
    hookPicture->SetName("HookPicture");
    auto& box = hook.AddComponent<engine::BoxCollider2D>();
    box.size = kHookBox;
    box.offset = kHookBoxBelow;
    box.isTrigger = true;
    // HookCar is given the outer rod, above the tilt, so turning it swings the arm, the hook and a
    // car hanging there together about the pivot.
    hook.AddComponent<HookCar>().Rod = rod;
}

void BuildTowTruck(World& w, M& m) {
    const VehicleEntry* run = VehicleCatalogue::Find(Singleton::SelectedLevel);
    int id = 9;
    // Id 9 stands when no entry is found for the selected level or the chosen vehicle is of
    // another kind, so the scene has a tow truck whatever was picked.
    if (run && run->kind == Vehicles::TowTruck) id = run->id;
    const glm::vec2 bounds = VehicleLayout::Bounds(Vehicles::TowTruck);
    const PartPlacement* hookAt = VehicleLayout::FindExtra(Vehicles::TowTruck, PartRole::Hook, TruckAssembly::Ladder);
    // Backing up to the wrecks: the figure faces left, its hook at the truck's origin.
    const float hookX = hookAt ? hookAt->offset.x : -bounds.x / 2;
    auto& truck = w.CreateObject("TowTruck");
    truck.SetTag("truck");
    truck.transform().SetPosition({kTowStartX, kFarLaneGround + bounds.y / 2, 0});
    // The holder is moved by hookX and then turned round, which brings the hook to the truck's
    // origin: a hook at -3 in the figure turns to 3 from the holder, and -3 + 3 = 0. With no hook
    // placement, half the figure's width is used and its edge lands there instead.
    auto& holder = Empty(w, "TowTruckFigure", &truck, {hookX, 0, 0});
    holder.transform().SetLocalEulerAngles({0, 180, 0});
    VehicleFigure f = BuildVehicleFigure(w, id, &holder, {.sortingBase = kTowBase});
    auto& rig = truck.AddComponent<Vehicle>();
    rig.PlayAnimationOnStart = false;
    MountWheelsMirrored(w, f, *f.root);
    WireRig(rig, f);
    auto& box = truck.AddComponent<engine::BoxCollider2D>();
    box.size = bounds;
    // The truck's origin is at the hook, so the box has to be shifted by hookX to cover the
    // figure.
    box.offset = {hookX, 0, 0};
    box.isTrigger = true;
    BuildCrane(w, f);

    auto& hint = Hand(w, "TowTruckDragIndicator", &truck, kDragHintAt);
    hint.GetComponent<engine::Animator>()->SetEnabled(false);
    truck.SetActive(false);
    m.TowTruck = truck;
    m.TowTruckBody = f.chassis;
    // The wheels are read back from the rig, so WireRig must have run before this.
    m.TowTruckWheel1 = rig.FontWheel;
    m.TowTruckWheel2 = rig.BackWheel1;
    m.TowTruckStartPoint = kTowStartX;
    m.TwoTruckEndPoint = kTowEndX;
    m.TowTruckSpeed = kTowSpeed;
    m.TowTruckDragIndicator = hint;
    // Same height as kDragHintAt and in the truck's space too, so from one point to the other is a
    // level move of 2.8 to the right.
    m.CarTowPos = kDragHintTo;

    auto& spot = w.CreateObject("towTrigger");
    // The position is the box's middle, so half its height is added to stand it on the lane: it
    // reaches from -2.07 up to 1.93.
    spot.transform().SetPosition({kTowSpotX, kFarLaneGround + kTowSpotBox.y / 2, 0});
    auto& spotBox = spot.AddComponent<engine::BoxCollider2D>();
    spotBox.size = kTowSpotBox;
    spotBox.isTrigger = true;
}

// The fire engine of the run and its controls, hidden in one group until the ambulance has gone.
FireSceneManager& BuildFireStage(World& w, M& m, GameObject& camera) {
    auto& group = w.CreateObject("FireScene");
    auto& director = Empty(w, "FireSceneManager", &group);
    auto& fire = director.AddComponent<FireSceneManager>();
    fire.Camera = camera;
    fire.StartupLoading = false;
    fire.startPosX = kFireLookX;
    // The same x as startPosX, so a pan between the two has no distance to cover and the view
    // stays on the wrecks.
    fire.CameraPanEndPoint = kFireLookX;
    fire.Duration = 1.0f;
    fire.PanBackSpeed = 1.5f;
    auto& canvas = ui::MakeCanvas(w, "FireCanvas", kCanvasOrder + 1).gameObject();
    // Hung under the group so that the group's one switch also hides and shows the fire engine's
    // controls.
    canvas.transform().SetParent(&group.transform(), false);
    BuildFireFighting(w, fire, canvas,
                      {.kind = Vehicles::Truck1, .groundY = kNearLaneGround, .startX = kFireTruckStart, .endX = kFireTruckEnd});
    // The pipe, the accelerate control and the reverse button are made by BuildFireFighting, so
    // these lines must follow it. If no object of that name is found, the reach is left alone.
    if (auto* pipe = w.Find("Pipe", true)) pipe->GetComponent<DragPipe>()->Reach = kHoseReach;
    m.Accerlate = fire.AccelerateControl;
    m.Reverse = w.Find("ReverseButton", true);

    auto& zone = Empty(w, "Trigger", &group, {kFireZoneX, kNearLaneGround + kZoneBox.y / 2, 0});
    auto& box = zone.AddComponent<engine::BoxCollider2D>();
    box.size = kZoneBox;
    box.isTrigger = true;
    auto& trigger = zone.AddComponent<FireTrigger>();
    trigger.Fire = {m.GreenFire, m.RedFire};
    // The target comes from the length of the list, 2 here, and is passed on to the counter below.
    // A fire added to the list raises both without further edits.
    fire.MaxLevelCount = static_cast<int>(trigger.Fire.size());
    auto& counter = Empty(w, "RescueFireLevelManager", &group).AddComponent<RescueFireLevelManager>();
    counter.LevelCompleteCount = fire.MaxLevelCount;

    auto& burst = Empty(w, "PArticles", &group, {69.3f, 0.5f, 0});
    auto& stars = AddEffect(burst, Effect::Confetti);
    stars.shapeRadius = 2.0f;
    stars.sortingOrder = kEffectOrder;
    fire.PArticles = stars;
    auto& finish = Empty(w, "LevelCompletedParticle", &group, {67.0f, 1.5f, 0});
    auto& big = AddEffect(finish, Effect::Confetti);
    big.shapeRadius = 5.0f;
    // Doubles the count that the preset has just set, so it has to come after AddEffect.
    big.burstCount *= 2;
    big.sortingOrder = kEffectOrder;
    fire.LevelCompletedParticle = big;

    // Switched off last, with the manager, canvas, trigger, counter and effects all beneath it.
    // The two fires hang on the cars instead, so this switch does not affect them.
    group.SetActive(false);
    m.FireScene = group;
    return fire;
}

// Skip, the tow truck's held drive controls, and the fire engine's Back and Home (its
// controller waits hidden in the fire group, but leaving needs nothing of it running).
void BuildInterface(World& w, M& m, FireSceneManager& fire) {
    auto& canvas = ui::MakeCanvas(w, "AccidentCanvas", kCanvasOrder).gameObject();
    // Back and Home share this panel so that the manager can show or hide the pair through
    // RoadButtons, apart from Skip and the drive controls.
    auto& leave = ui::Fill(w, "RoadButtons", canvas).gameObject();
    using stage_ui::CornerSlot;
    auto& back = stage_ui::CornerButton(w, leave, "RoadBackButton", "ui/button_back.svg", CornerSlot::TopLeft);
    pieces::OnClick(back, fire, &FireSceneManager::Back);
    auto& home =
        stage_ui::CornerButton(w, leave, "RoadHomeButton", "ui/button_home.svg", CornerSlot::BesideTopLeft, &back);
    pieces::OnClick(home, fire, &FireSceneManager::Home);
    m.RoadButtons = leave;
    auto& skip = stage_ui::CornerButton(w, canvas, "AccidentSkipButton", "ui/button_skip.svg", CornerSlot::TopRight);
    pieces::OnClick(skip, m, &M::Skip);
    m.SkipButton = skip.gameObject();
    const glm::vec2 size = drive_ui::kSize;
    auto& reverse =
        ui::MakeButton(w, "TowReverse", canvas, "fire/button_reverse.svg", kReverseAt, size, drive_ui::kBottomLeft);
    auto& go = ui::MakeButton(w, "TowAccerlate", canvas, "fire/button_go.svg", kGoAt, size, drive_ui::kBottomRight);
    // Held to drive: press goes, letting go stops.
    engine::Ref<M> ref(m);
    // The listeners hold a Ref and check it on each call, so a press or release that arrives after
    // the manager is gone does nothing.
    go.onPress.AddListener([ref] { if (M* s = ref.get()) s->AccerlateVehicle(); });
    reverse.onPress.AddListener([ref] { if (M* s = ref.get()) s->ReverseVehicle(); });
    // Both buttons call StopVehicle on release, even if the other one is still held. They start
    // hidden, and the manager receives them below to show when needed.
    for (engine::Button* b : {&go, &reverse}) {
        b->onRelease.AddListener([ref] { if (M* s = ref.get()) s->StopVehicle(); });
        b->gameObject().SetActive(false);
    }
    m.TowAccerlate = go.gameObject();
    m.TowReverse = reverse.gameObject();
}

void BuildCelebration(World& w, M& m, GameObject& camera) {
    // The burst hangs on the camera and so follows the view. Its z is the opposite of the camera's
    // default depth, which puts it back on the plane of the scene.
    auto& burst = Empty(w, "TowParticle", &camera, {0, 1.0f, -engine::Camera::kDefaultZ});
    auto& stars = AddEffect(burst, Effect::Confetti);
    stars.shapeRadius = 4.0f;
    stars.sortingOrder = kEffectOrder;
    m.particle = stars;
    auto& ads = w.CreateObject("AdsCaller").AddComponent<SimpleAdsCaller>();
    ads.preference = SimpleAdsCaller::ShowAds;
    m.adsCaller = ads;
}


void BuildScene(World& w) {
    BuildPersistentServices(w);
    // The view starts kCameraLead away from the green car, the same lead the manager defines, so
    // the opening picture agrees with the manager's own figure.
    GameObject& camera = pieces::SceneCamera(w, kGreenStart.x + M::kCameraLead, kSky);
    BuildRoad(w);
    auto& director = w.CreateObject("CarAcidentSceneManager");
    auto& m = director.AddComponent<M>();
    m.Camera = camera;
    BuildCars(w, m);
    BuildAmbulance(w, m);
    BuildTowTruck(w, m);
    FireSceneManager& fire = BuildFireStage(w, m, camera);
    BuildInterface(w, m, fire);
    BuildCelebration(w, m, camera);
    BuildLoadingOverlay(w);
}

}  // namespace level10_layout
}  // namespace

void BuildLevel10Scene(engine::World& w) { level10_layout::BuildScene(w); }

}  // namespace scenes
