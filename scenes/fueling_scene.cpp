#include "scenes/fueling_scene.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include <glm/glm.hpp>

#include "core/click_item.h"
#include "core/effect_presets.h"
#include "core/event_manager.h"
#include "core/gesture_presets.h"
#include "core/scene_names.h"
#include "core/singleton.h"
#include "core/sound_bank.h"
#include "core/vehicle_catalogue.h"
#include "core/vehicle_layout.h"
#include "core/vehicle.h"
#include "engine/animator.h"
#include "engine/box_collider_2d.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/particle_system.h"
#include "engine/rope.h"
#include "engine/sprite_renderer.h"
#include "scenes/pieces/drop_reach.h"
#include "scenes/pieces/loading_pieces.h"
#include "scenes/pieces/stage_interface_piece.h"
#include "scenes/pieces/vehicle_piece.h"
#include "scenes/pieces/ui_pieces.h"
#include "scenes/services_piece.h"
#include "scenes/pieces/world_pieces.h"
#include "stages/fueling/fuel_scene_manager.h"
#include "stages/fueling/item_drag.h"

namespace scenes {

namespace {
namespace fueling_layout {

using pieces::Sprite;

using engine::GameObject;
using engine::SpriteRenderer;
using engine::World;

// --- the forecourt, in world units (camera size 5) ---
constexpr engine::Color kSky = engine::Color::Hex(0x7EC8F0);
constexpr glm::vec2 kBackgroundSize{26.0f, 14.0f};
// Vehicles stand on the kerb line of the background.
constexpr float kGroundY = -2.2f;
// Trucks are drawn a little larger than in the workshop: here they are the whole picture.
constexpr float kTruckScale = 1.15f;
// Arrivals start off screen even at 21:9.
constexpr float kTruckStartX = -16.0f;
constexpr glm::vec3 kHeliStart{-15.0f, 4.0f, 0.0f};

constexpr glm::vec3 kWaterPumpAt{-7.1f, kGroundY + 1.5f, 0.0f};
constexpr glm::vec2 kWaterPumpTouch{1.9f, 2.8f};
constexpr glm::vec3 kCrankAt{-7.1f, 0.35f, 0.0f};
constexpr float kCrankSize = 1.1f;
// A fingertip on the small tablet, whatever the crank's picture.
constexpr float kCrankTouch = 1.9f;
constexpr glm::vec3 kWaterOutlet{-6.45f, -0.8f, 0.0f};
constexpr glm::vec3 kWaterNozzleRest{-5.9f, -0.35f, 0.0f};
constexpr float kWaterNozzleTurn = 90.0f;  // hangs spout down at rest

constexpr glm::vec3 kPetrolPumpAt{6.8f, kGroundY + 1.9f, 0.0f};
constexpr glm::vec3 kMeterAt{6.8f, 0.1f, 0.0f};
constexpr float kMeterScale = 0.68f;
constexpr glm::vec3 kNeedleHub{0.0f, -0.05f, 0.0f};  // on the gauge, unscaled
constexpr std::array<glm::vec2, 3> kLampsAt{{{-0.4f, -0.58f}, {0.0f, -0.58f}, {0.4f, -0.58f}}};
constexpr glm::vec3 kPumpButtonAt{6.8f, -1.15f, 0.0f};
constexpr float kPumpButtonScale = 0.8f;
constexpr glm::vec2 kPumpButtonTouch{2.3f, 2.2f};  // before the button's scale
constexpr glm::vec3 kHolsterAt{5.35f, -0.1f, 0.0f};
constexpr glm::vec3 kPetrolNozzleRest{5.45f, 0.3f, 0.0f};
constexpr glm::vec3 kPetrolOutletRest{5.75f, -1.7f, 0.0f};
constexpr glm::vec3 kPetrolOutletWorking{5.75f, -1.2f, 0.0f};
constexpr glm::vec3 kFlowLightAt{7.78f, -0.3f, 0.0f};

// The nozzles: their touch areas, and where their spouts and hose ends are on the sprite.
// The touch area is a fingertip on the small tablet, more than the picture; it is also what
// meets the cap, so the caps' own boxes need grow less.
constexpr glm::vec2 kNozzleTouch{1.9f, 1.8f};
constexpr glm::vec2 kPetrolSpoutTip{-0.65f, -0.08f};
constexpr glm::vec3 kPetrolHoseEnd{0.7f, 0.08f, 0.0f};
constexpr glm::vec2 kWaterSpoutTip{-0.62f, 0.0f};
constexpr glm::vec3 kWaterHoseEnd{0.66f, 0.0f, 0.0f};
constexpr float kHoseLength = 3.0f;
constexpr float kHoseWidth = 0.18f;
constexpr engine::Color kPetrolHose = engine::Color::Hex(0x2B2B3A);
constexpr engine::Color kWaterHose = engine::Color::Hex(0x2D6FB7);

// The hand's fingertip, from the sprite's centre.
constexpr glm::vec2 kFingertip{-0.2f, 0.65f};
constexpr float kHandSize = 1.2f;
// Hands point from just below what they show, so they do not cover it.
constexpr glm::vec2 kHintBelow{0.1f, -0.5f};
constexpr float kRingSize = 1.9f;

// Draw order: background, station, vehicle (its own orders on a base), hose, nozzles, hints.
constexpr int kBackgroundOrder = 0;
constexpr int kStationOrder = 4;
constexpr int kVehicleBase = 10;
constexpr int kStationFrontOrder = 30;
constexpr int kHoseOrder = ItemDrag::kRestOrder - 1;
constexpr int kEffectOrder = 110;
constexpr int kHintOrder = 120;

// --- the interface, in canvas units ---
constexpr int kCanvasOrder = 10;
// The bar sits a little right of the middle, leaving room for the job's icon.
constexpr glm::vec2 kBarAt{60, -110};
constexpr glm::vec2 kIconAt{-400, -110};
constexpr glm::vec2 kIconSize{130, 130};

constexpr const char* kPictureNames[FuelSceneManager::kKinds] = {"Truck1", "Truck2", "Truck3", "TowTruck", "Heli"};

glm::vec3 At(glm::vec2 p) { return {p, 0.0f}; }

// Where each kind stands once it has arrived.
glm::vec3 ParkedAt(const FuelSceneManager& m, Vehicles kind) {
    if (kind == Vehicles::Helicopter) return m.HeliStopAt;
    return {m.EndPosX, kGroundY + VehicleLayout::Bounds(kind).y / 2 * kTruckScale, 0.0f};
}

float ScaleOf(Vehicles kind) { return kind == Vehicles::Helicopter ? 1.0f : kTruckScale; }

glm::vec2 CapOffset(Vehicles kind, PartRole cap) {
    const PartPlacement* p = VehicleLayout::FindExtra(kind, cap);
    return p ? p->offset : glm::vec2(0.0f);
}

GameObject& Hand(World& w, const std::string& name, glm::vec2 pointAt, bool shown) {
    auto& hand = Sprite(w, name, nullptr, "stage/hand.svg", {pointAt - kFingertip, -1.0f}, kHintOrder);
    hand.width = kHandSize;
    hand.gameObject().AddComponent<engine::Animator>().SetDefault(engine::Motion::Bob({0, 0.22f, 0}, 0.8f));
    hand.gameObject().SetActive(shown);
    return hand.gameObject();
}

GameObject& Ring(World& w, const std::string& name, glm::vec3 at, bool shown) {
    auto& ring = Sprite(w, name, nullptr, "fueling/hint_ring.svg", at, kHintOrder - 1);
    ring.width = kRingSize;
    PlayGesture(ring.transform(), Gesture::Pulse);
    ring.gameObject().SetActive(shown);
    return ring.gameObject();
}

// The pump's splash: a puff's burst, but of drops that fall.
engine::ParticleSystem& Splash(World& w, GameObject& parent, glm::vec3 at) {
    auto& o = w.CreateObject("Splash", &parent);
    o.transform().SetLocalPosition(at);
    auto& drops = AddEffect(o, Effect::DropPuff);
    drops.sprite = "fueling/drop.svg";
    drops.burstCount = 10;
    drops.startSpeed = {2.0f, 4.0f};
    drops.startSize = {0.2f, 0.35f};
    drops.endSize = 0.8f;
    drops.coneAngle = 60.0f;
    drops.acceleration = {0, -7.0f, 0};
    drops.sortingOrder = kEffectOrder;
    return drops;
}

// --- the vehicles -------------------------------------------------------------------------

// The kind of the run is built for the run's vehicle, in its own colours; the other kinds,
// never shown, for the first vehicle of theirs.
int VehicleIdFor(Vehicles kind) {
    const VehicleEntry* run = VehicleCatalogue::Find(Singleton::SelectedLevel);
    if (run && run->fuelingKind == kind) return run->id;
    for (const VehicleEntry& e : VehicleCatalogue::All())
        if (e.fuelingKind == kind) return e.id;
    return 0;
}

// Beacon glows blink over the light: the rig's Light1 and Light2.
void Beacons(World& w, Vehicle& rig, GameObject& light) {
    rig.Hooter = light;
    const int order = light.GetComponent<SpriteRenderer>()->sortingOrder + 1;
    constexpr std::array<glm::vec2, 2> kDomes{{{-0.16f, 0.01f}, {0.16f, 0.01f}}};
    GameObject* glows[2] = {};
    for (std::size_t i = 0; i < kDomes.size(); ++i) {
        auto& glow =
            Sprite(w, "Light" + std::to_string(i + 1), &light, "assembly/beacon_glow.svg", At(kDomes[i]), order);
        glow.width = 0.55f;
        glows[i] = &glow.gameObject();
    }
    rig.Light1 = glows[0];
    rig.Light2 = glows[1];
}

// A nozzle of the same tag opens the cap: its box is what the nozzle meets.
void MakeCap(GameObject* cap, Vehicles kind, PartRole role, const char* tag) {
    const PartPlacement* place = VehicleLayout::FindExtra(kind, role);
    if (!cap || !place) return;
    cap->SetTag(tag);
    // The nozzle may come at the cap turned either way: count on its narrower side.
    const float nozzleHalf = std::min(kNozzleTouch.x, kNozzleTouch.y) / 2;
    const float scale = std::abs(cap->transform().lossyScale().y);
    cap->AddComponent<engine::BoxCollider2D>().size = pieces::ForgivingBox(place->size, glm::vec2(nozzleHalf), scale);
}

// A truck as it left the workshop, on a rig: the body bounces on the wheels. The fire
// trucks' wheels hang on mirrored mounts, so the rig's forward spin turns them the way they roll.
GameObject& BuildTruck(World& w, FuelSceneManager& m, Vehicles kind, const std::string& name) {
    VehicleFigure f = BuildVehicleFigure(
        w, VehicleIdFor(kind), nullptr,
        {.position = {kTruckStartX, ParkedAt(m, kind).y, 0.0f},
         .scale = kTruckScale,
         .sortingBase = kVehicleBase,
         .fillerCaps = true});
    GameObject& truck = *f.root;
    truck.SetName(name);
    auto& rig = truck.AddComponent<Vehicle>();
    if (kind != Vehicles::TowTruck) MountWheelsMirrored(w, f, truck);
    WireRig(rig, f);
    rig.Ladder = f.ladder();
    if (GameObject* light = f.Part(TruckAssembly::Light)) Beacons(w, rig, *light);
    MakeCap(f.waterCap, kind, PartRole::WaterCap, ItemDrag::kWaterTag);
    MakeCap(f.petrolCap, kind, PartRole::PetrolCap, ItemDrag::kPetrolTag);
    rig.WaterCap = f.waterCap;
    rig.PetrolCap = f.petrolCap;
    truck.SetActive(false);
    return truck;
}

// The helicopter carries no rig: its parts under its first child, the petrol cap (with the
// lid as its first child) as its second. Its rotor flutters and its tail fan turns.
GameObject& BuildHeli(World& w) {
    VehicleFigure f = BuildVehicleFigure(w, VehicleIdFor(Vehicles::Helicopter), nullptr,
                                         {.position = kHeliStart, .sortingBase = kVehicleBase, .fillerCaps = true});
    GameObject& heli = *f.root;
    heli.SetName("Heli");
    if (f.rotor) {
        engine::MotionTrack blades;
        blades.kind = engine::MotionTrack::Kind::Pulse;
        blades.amount = {-0.55f, 0.0f, 0.0f};
        blades.period = 0.16f;
        engine::Motion flutter;
        flutter.tracks.push_back(blades);
        f.rotor->AddComponent<engine::Animator>().SetDefault(flutter);
    }
    if (f.tailFan) f.tailFan->AddComponent<engine::Animator>().SetDefault(engine::Motion::Spin({0, 0, -900.0f}));
    MakeCap(f.petrolCap, Vehicles::Helicopter, PartRole::PetrolCap, ItemDrag::kPetrolTag);
    if (f.petrolCap) f.petrolCap->transform().SetParent(&heli.transform());
    heli.SetActive(false);
    return heli;
}

void BuildVehicles(World& w, FuelSceneManager& m) {
    constexpr Vehicles kTrucks[] = {Vehicles::Truck1, Vehicles::Truck2, Vehicles::Truck3, Vehicles::TowTruck};
    engine::Ref<GameObject>* slots[] = {&m.Truck1, &m.Truck2, &m.Truck3, &m.TowTruck};
    for (std::size_t i = 0; i < 4; ++i) *slots[i] = BuildTruck(w, m, kTrucks[i], kPictureNames[i]);
    m.Heli = BuildHeli(w);
}

// Seats and hints follow from where each kind's caps are once it has arrived.
void PlaceSeatsAndHints(FuelSceneManager& m, ItemDrag& petrol, ItemDrag& water) {
    for (int k = 0; k < FuelSceneManager::kKinds; ++k) {
        const auto kind = static_cast<Vehicles>(k);
        const auto i = static_cast<std::size_t>(k);
        const glm::vec2 parked = ParkedAt(m, kind);
        const glm::vec2 petrolCap = CapOffset(kind, PartRole::PetrolCap);
        // The helicopter's nozzle sits in its cap's own space, a truck's in its body's.
        const glm::vec2 petrolSeat = (kind == Vehicles::Helicopter ? glm::vec2(0.0f) : petrolCap) - kPetrolSpoutTip;
        m.PetrolSeats[i] = {glm::vec3(0.0f), At(petrolSeat)};
        petrol.CapHints[i] = parked + petrolCap * ScaleOf(kind) + kHintBelow - kFingertip;
        const glm::vec2 waterCap = CapOffset(kind, PartRole::WaterCap);
        m.WaterSeats[i] = {glm::vec3(0.0f), At(waterCap - kWaterSpoutTip)};
        water.CapHints[i] = parked + waterCap * ScaleOf(kind) + kHintBelow - kFingertip;
    }
}

// --- the station --------------------------------------------------------------------------

void BuildRoom(World& w) {
    auto& camera = w.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.transform().SetLocalPosition({0, 0, engine::Camera::kDefaultZ});
    camera.AddComponent<engine::Camera>().backgroundColor = kSky;
    w.CreateObject("EventManager").AddComponent<EventManager>();
    auto& bg = Sprite(w, "Station", nullptr, "fueling/station_bg.svg", {0, 0, 0}, kBackgroundOrder);
    bg.width = kBackgroundSize.x;
    bg.height = kBackgroundSize.y;
    // Sky above and forecourt below run on to the edges of tall and wide screens.
    bg.bleedToEdges = true;
}

ItemDrag& Nozzle(World& w, const std::string& name, GameObject* parent, const char* tag, const std::string& sprite,
                 glm::vec3 rest) {
    auto& nozzle = w.CreateObject(name, parent);
    nozzle.SetTag(tag);
    auto& box = nozzle.AddComponent<engine::BoxCollider2D>();
    box.isTrigger = true;
    box.size = kNozzleTouch;
    auto& drag = nozzle.AddComponent<ItemDrag>();
    drag.StartPos = rest;
    nozzle.transform().SetLocalPosition(rest);
    // The picture is the nozzle's first child.
    Sprite(w, name + "Gun", &nozzle, sprite, {0, 0, 0}, ItemDrag::kRestOrder);
    return drag;
}

engine::Rope& Hose(GameObject& on, engine::Rope::Anchor from, engine::Transform& nozzle, glm::vec3 end,
                   engine::Color colour) {
    auto& rope = on.AddComponent<engine::Rope>();
    rope.length = kHoseLength;
    rope.width = kHoseWidth;
    rope.color = colour;
    rope.sortingOrder = kHoseOrder;
    rope.SetAnchors(from, engine::Rope::Anchor::On(nozzle, end));
    return rope;
}

ItemDrag& BuildWaterPump(World& w, FuelSceneManager& m) {
    auto& pump = Sprite(w, "WaterPump", nullptr, "fueling/water_pump.svg", kWaterPumpAt, kStationOrder);
    auto& tap = pump.gameObject().AddComponent<engine::BoxCollider2D>();
    tap.size = kWaterPumpTouch;
    pump.gameObject().AddComponent<ClickItem>(ClickItem::Buttons::waterpump);
    m.hydrant = pump.gameObject();
    m.FireHydrant = tap;

    auto& crank = Sprite(w, "Lever", nullptr, "fueling/pump_crank.svg", kCrankAt, kStationFrontOrder);
    crank.width = kCrankSize;
    auto& crankTouch = crank.gameObject().AddComponent<engine::BoxCollider2D>();
    crankTouch.size = glm::vec2(kCrankTouch);
    crank.gameObject().AddComponent<ClickItem>(ClickItem::Buttons::FillWater);
    crank.gameObject().SetActive(false);
    m.Lever = crank.gameObject();

    // The hose and its nozzle come out when the pump is tapped.
    auto& pipe = w.CreateObject("WaterPipe");
    ItemDrag& nozzle =
        Nozzle(w, "WaterNozzle", &pipe, ItemDrag::kWaterTag, "fueling/water_nozzle.svg", kWaterNozzleRest);
    nozzle.transform().SetLocalEulerAngles({0, 0, kWaterNozzleTurn});
    Hose(pipe, engine::Rope::Anchor::At(kWaterOutlet), nozzle.transform(), kWaterHoseEnd, kWaterHose);
    pipe.SetActive(false);
    m.WaterPipe = pipe;
    m.WaterGun = nozzle.transform().GetChild(0)->gameObject();
    m.GunIndicator = nozzle;
    return nozzle;
}

ItemDrag& BuildPetrolPump(World& w, FuelSceneManager& m) {
    Sprite(w, "PetrolStation", nullptr, "fueling/petrol_pump.svg", kPetrolPumpAt, kStationOrder);

    auto& meter = Sprite(w, "Meter", nullptr, "fueling/gauge.svg", kMeterAt, kStationOrder + 1);
    meter.transform().SetLocalScale({kMeterScale, kMeterScale, 1});
    auto& needle = Sprite(w, "Needle", &meter.gameObject(), "fueling/gauge_needle.svg", kNeedleHub, kStationOrder + 3);
    m.Needle = needle.gameObject();
    engine::Ref<SpriteRenderer>* lamps[] = {&m.Light1, &m.Light2, &m.Light3};
    for (std::size_t i = 0; i < kLampsAt.size(); ++i)
        *lamps[i] = Sprite(w, "Lamp" + std::to_string(i + 1), &meter.gameObject(), "fueling/lamp_off.svg",
                           At(kLampsAt[i]), kStationOrder + 2);
    m.red = "fueling/lamp_red.svg";
    m.yellow = "fueling/lamp_yellow.svg";
    m.Green = "fueling/lamp_green.svg";
    meter.gameObject().SetActive(false);
    m.Meter = meter.gameObject();

    // The push button: a splash of drops as its first child, the hand on it as its second.
    auto& button = Sprite(w, "PetrolPump", nullptr, "fueling/pump_button.svg", kPumpButtonAt, kStationOrder + 1);
    button.transform().SetLocalScale({kPumpButtonScale, kPumpButtonScale, 1});
    auto& press = button.gameObject().AddComponent<engine::BoxCollider2D>();
    press.size = kPumpButtonTouch;
    button.gameObject().AddComponent<ClickItem>(ClickItem::Buttons::Petrol);
    auto& pressed = button.gameObject().AddComponent<engine::Animator>();
    pressed.BindTrigger("on", "Press", engine::Motion::Pulse(-0.12f, 0.3f).Hop().Once());
    Splash(w, button.gameObject(), {0, 0.4f, 0});
    auto& buttonHand = Sprite(w, "ButtonHand", &button.gameObject(), "stage/hand.svg",
                              At((glm::vec2(0.0f, 0.1f) - kFingertip) / kPumpButtonScale), kHintOrder);
    buttonHand.width = kHandSize;
    buttonHand.gameObject().AddComponent<engine::Animator>().SetDefault(engine::Motion::Bob({0, 0.2f, 0}, 0.8f));
    button.gameObject().SetActive(false);
    m.PetrolPump = button.gameObject();

    auto& flow = Sprite(w, "PetrolFlow", nullptr, "fueling/flow_light.svg", kFlowLightAt, kStationOrder + 1);
    flow.gameObject().AddComponent<engine::Animator>().SetDefault(engine::Motion::Pulse(0.06f, 0.4f));
    flow.gameObject().SetActive(false);
    m.petrolPumpPipe = flow.gameObject();

    auto& holster = Sprite(w, "Holster", nullptr, "fueling/holster.svg", kHolsterAt, kStationOrder + 1);
    m.PetrolPipeObject = holster.gameObject();
    auto& outlet = Sprite(w, "PumpPipe", nullptr, "fueling/hose_outlet.svg", kPetrolOutletRest, kStationOrder + 2);
    m.PumpPipe = outlet.gameObject();
    m.PumpPipePosition = kPetrolOutletWorking;

    auto& hose = w.CreateObject("PetrolPipe");
    ItemDrag& nozzle =
        Nozzle(w, "PetrolNozzle", nullptr, ItemDrag::kPetrolTag, "fueling/petrol_nozzle.svg", kPetrolNozzleRest);
    Hose(hose, engine::Rope::Anchor::On(outlet.transform()), nozzle.transform(), kPetrolHoseEnd, kPetrolHose);
    m.PetrolPipe = hose;
    m.PetrolGun = nozzle.transform().GetChild(0)->gameObject();
    m.Petrol = nozzle;
    m.petrolIndicator = nozzle;
    return nozzle;
}

void BuildHints(World& w, FuelSceneManager& m, ItemDrag& petrol, ItemDrag& water) {
    // One hand serves the water pump before the tap and the water nozzle after it.
    GameObject& pumpHand = Hand(w, "Indicator", glm::vec2(kWaterPumpAt) + kHintBelow, false);
    m.Indicator = pumpHand;
    water.Indicator = pumpHand;
    m.HydrantIndicator = Ring(w, "HydrantIndicator", kWaterPumpAt, true);
    petrol.Indicator = Hand(w, "PetrolHint", glm::vec2(kPetrolNozzleRest) + kHintBelow, true);
    m.PetrolGunIndicator = Ring(w, "PetrolGunIndicator", kPetrolNozzleRest, true);
    m.WaterpumpIndicator = Hand(w, "WaterpumpIndicator", glm::vec2(kCrankAt) + kHintBelow, false);
    auto& burst = w.CreateObject("PArticles");
    burst.transform().SetLocalPosition({m.EndPosX, 1.5f, 0});
    auto& stars = AddEffect(burst, Effect::Confetti);
    stars.shapeRadius = 2.0f;
    stars.sortingOrder = kEffectOrder;
    m.PArticles = stars;
}

void BuildInterface(World& w, FuelSceneManager& m) {
    auto& canvas = ui::MakeCanvas(w, "FuelingCanvas", kCanvasOrder).gameObject();
    m.SkipButton =
        stage_ui::BuildButtons(w, canvas, m, &FuelSceneManager::Back, &FuelSceneManager::Home, &FuelSceneManager::Skip)
            .gameObject();
    m.ProgressBar = stage_ui::BuildBar(w, canvas, "ProgressBar", kBarAt);
    auto& icon = ui::MakeImage(w, "Icon", canvas, "fueling/icon_water.svg", kIconAt, kIconSize, stage_ui::kTopMiddle);
    icon.raycastTarget = false;
    m.Icon = icon;
    m.watericon = "fueling/icon_water.svg";
    m.petrolicon = "fueling/icon_petrol.svg";
}


void BuildScene(World& w) {
    BuildPersistentServices(w);
    BuildRoom(w);
    auto& director = w.CreateObject("FuelSceneManager");
    auto& m = director.AddComponent<FuelSceneManager>();
    const SoundBank& sounds = GameSoundBank();
    m.Music1 = sounds.Get("StageMusic");
    m.PumpSound = sounds.Get("PumpSound");
    m.LiquidSound = sounds.Get("LiquidSound");
    m.MeterSound = sounds.Get("MeterSound");

    BuildVehicles(w, m);
    ItemDrag& water = BuildWaterPump(w, m);
    ItemDrag& petrol = BuildPetrolPump(w, m);
    PlaceSeatsAndHints(m, petrol, water);
    BuildHints(w, m, petrol, water);
    BuildInterface(w, m);
    BuildLoadingOverlay(w);
}

}  // namespace fueling_layout
}  // namespace

void BuildFuelingScene(engine::World& w) { fueling_layout::BuildScene(w); }

}  // namespace scenes
