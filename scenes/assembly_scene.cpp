#include "scenes/assembly_scene.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "core/effect_presets.h"
#include "core/event_manager.h"
#include "core/scene_names.h"
#include "core/scroll_view_item.h"
#include "core/singleton.h"
#include "core/sound_bank.h"
#include "core/vehicle_catalogue.h"
#include "core/vehicle_layout.h"
#include "core/vehicle_look.h"
#include "engine/animator.h"
#include "engine/box_collider_2d.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/particle_system.h"
#include "engine/rigidbody_2d.h"
#include "engine/scroll_rect.h"
#include "engine/sprite_renderer.h"
#include "menus/load_scene.h"
#include "scenes/pieces/drop_reach.h"
#include "scenes/pieces/loading_pieces.h"
#include "scenes/pieces/stage_interface_piece.h"
#include "scenes/pieces/tray_piece.h"
#include "scenes/pieces/ui_pieces.h"
#include "scenes/services_piece.h"
#include "scenes/pieces/world_pieces.h"
#include "stages/assembly/detect_item.h"
#include "stages/assembly/drag_item_controller.h"
#include "stages/assembly/hint_on_card.h"
#include "stages/assembly/lifter.h"
#include "stages/assembly/part_look.h"
#include "stages/assembly/rotor_follower.h"
#include "stages/assembly/truck_items_controller.h"

namespace scenes {

namespace {
namespace assembly_layout {

using pieces::Sprite;

using engine::GameObject;
using engine::SpriteRenderer;
using engine::World;

// --- the workshop, in world units (camera size 5: the view is 10 units high) ---
// The camera looks a little right of the origin, so the hint's fixed goal lands on the
// front of the vehicle standing on the platform.
constexpr float kCameraX = 1.5f;
constexpr glm::vec2 kBackgroundSize{1920.0f / 108.0f, 10.0f};
constexpr engine::Color kWall = engine::Color::Hex(0xCFD6E0);
// The platform's raised centre; it starts at Lifter::groundPosY, on the pit stripes.
constexpr float kPlatformRaisedY = -0.36f;
// Top face of the platform art, above its centre.
constexpr float kPlatformTop = 0.29f;
constexpr float kLegFootY = -2.04f;
constexpr std::array<float, 4> kLegX{-3.1f, -1.05f, 1.05f, 3.1f};
constexpr float kShadowWidthShare = 0.9f;
constexpr float kShadowHeight = 0.34f;
constexpr glm::vec3 kIndicatorStart{-4.2f, -2.3f, 0.0f};
constexpr float kIndicatorSize = 1.1f;
// The fingertip of the hand art (120x150, tip at 40,10) from its centre, at that size.
constexpr glm::vec2 kFingertip = glm::vec2(-20.0f, 65.0f) * (kIndicatorSize / 120.0f);
// The beacon domes of every light sprite, from its centre.
constexpr std::array<glm::vec2, 2> kBeaconDomes{{{-0.16f, 0.01f}, {0.16f, 0.01f}}};
constexpr float kBeaconGlowSize = 0.55f;
constexpr float kDetectorBox = 0.5f;

// Draw order: background, legs, platform, shadow, then the vehicle's own orders on a base.
constexpr int kBackgroundOrder = 0;
constexpr int kLegOrder = 5;
constexpr int kPlatformOrder = 6;
constexpr int kShadowOrder = 7;
constexpr int kVehicleBase = 8;
constexpr int kGlowOrder = kVehicleBase + 4;
constexpr int kPuffOrder = 20;
constexpr int kConfettiOrder = 21;
constexpr int kHintOrder = 30;

// --- the interface, in canvas units (1920x1080) ---
constexpr int kCanvasOrder = 10;

// The tray: a still press of this long picks a part; rightward drift up to this speed
// (millimetres per second on the glass: a resting finger's creep, far below a swipe) still
// counts as still.
constexpr float kHoldingTime = 0.3f;
constexpr float kScrollSpeed = 10.0f;

constexpr const char* kNextScene = SceneNames::DressUp;

std::string NameOf(TruckAssembly part) { return std::string(PartName(part)); }

bool IsTruck(Vehicles kind) {
    return kind == Vehicles::Truck1 || kind == Vehicles::Truck2 || kind == Vehicles::Truck3 ||
           kind == Vehicles::TowTruck;
}

// Everything the builder hands from one piece to the next.
struct Workshop {
    const AssemblySceneData* data = nullptr;
    GameObject* plane = nullptr;
    GameObject* truck = nullptr;
    TruckItemsController* items = nullptr;
    Lifter* lifter = nullptr;
    DragItemController* drag = nullptr;
    GameObject* hint = nullptr;
    std::vector<TruckAssembly> trayParts;
    // The colours of the vehicle being built: the picked one's when this is its workshop.
    VehicleLook look;
};

VehicleLook LookOfRun(const AssemblySceneData& d) {
    const VehicleEntry* picked = VehicleCatalogue::Find(Singleton::SelectedLevel);
    return picked && picked->assemblyScene == d.name ? picked->look : VehicleLook{};
}

std::string SpriteOf(const Workshop& s, const PartPlacement& p) { return s.look.SpriteOf(p); }

void BuildRoom(World& w) {
    auto& camera = w.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.transform().SetLocalPosition({kCameraX, 0, engine::Camera::kDefaultZ});
    camera.AddComponent<engine::Camera>().backgroundColor = kWall;
    w.CreateObject("EventManager").AddComponent<EventManager>();

    auto& bg = Sprite(w, "Workshop", nullptr, "stage/workshop_bg.svg", {kCameraX, 0, 0}, kBackgroundOrder);
    bg.width = kBackgroundSize.x;
    bg.height = kBackgroundSize.y;
    bg.bleedToEdges = true;  // wall and floor carry on past the design's edges
}

void BuildPlatform(World& w, Workshop& s) {
    auto& plane =
        Sprite(w, "Plane", nullptr, "stage/lifter_platform.svg", {kCameraX, kPlatformRaisedY, 0}, kPlatformOrder);
    s.plane = &plane.gameObject();
    GameObject* pipes[4] = {};
    for (std::size_t i = 0; i < kLegX.size(); ++i) {
        auto& leg = Sprite(w, "Pipe" + std::to_string(i + 1), nullptr, "stage/lifter_leg.svg",
                           {kCameraX + kLegX[i], kLegFootY, 0}, kLegOrder);
        pipes[i] = &leg.gameObject();
    }
    s.lifter->Pipe1 = pipes[0];
    s.lifter->Pipe2 = pipes[1];
    s.lifter->Pipe3 = pipes[2];
    s.lifter->Pipe4 = pipes[3];
    s.lifter->Plane = s.plane;
}

glm::vec3 VehicleCentre(const AssemblySceneData& d) {
    return {0.0f, kPlatformTop + VehicleLayout::Bounds(d.kind).y / 2 * d.vehicleScale, 0.0f};
}

// A part's place: empty until its part is dropped on it, with the faint outline of the part
// breathing in a child until then.
SpriteRenderer& BuildTarget(World& w, Workshop& s, const PartPlacement& p) {
    const float k = s.data->vehicleScale;
    const glm::vec3 centre = VehicleCentre(*s.data);
    // Wheels stand on the platform beside the truck, so the truck can bounce on them.
    const bool wheel = p.role == PartRole::Wheel;
    GameObject* parent = wheel ? s.plane : s.truck;
    const glm::vec3 at = wheel ? centre + glm::vec3(p.offset * k, 0.0f) : glm::vec3(p.offset, 0.0f);
    auto& target = Sprite(w, NameOf(p.part), parent, "", at, kVehicleBase + p.sortingOrder);
    if (wheel) target.transform().SetLocalScale({k, k, 1.0f});
    auto& box = target.gameObject().AddComponent<engine::BoxCollider2D>();
    // The carried part is the detector, drawn at the vehicle's scale like its place.
    box.size = pieces::ForgivingBox(p.size, glm::vec2(kDetectorBox * k / 2), k);
    box.isTrigger = true;
    box.SetEnabled(false);

    auto& outline =
        Sprite(w, "Outline", &target.gameObject(), SpriteOf(s, p), {0, 0, 0}, kVehicleBase + p.sortingOrder);
    auto& look = target.gameObject().AddComponent<PartLook>();
    look.part = p.part;
    look.Missing = outline.gameObject();
    return target;
}

void BuildBeacons(World& w, Workshop& s, SpriteRenderer& light) {
    s.items->Hooter = light;
    GameObject* glows[2] = {};
    for (std::size_t i = 0; i < kBeaconDomes.size(); ++i) {
        auto& glow = Sprite(w, "Light" + std::to_string(i + 1), &light.gameObject(), "assembly/beacon_glow.svg",
                            {kBeaconDomes[i], 0}, kGlowOrder);
        glow.width = kBeaconGlowSize;
        glow.gameObject().SetActive(false);
        glows[i] = &glow.gameObject();
    }
    s.items->Light1 = glows[0];
    s.items->Light2 = glows[1];
}

void BuildVehicle(World& w, Workshop& s) {
    const AssemblySceneData& d = *s.data;
    auto& truck = w.CreateObject("Truck", s.plane);
    truck.transform().SetLocalPosition(VehicleCentre(d));
    truck.transform().SetLocalScale({d.vehicleScale, d.vehicleScale, 1.0f});
    s.truck = &truck;
    s.lifter->Truck = truck;
    s.items = &truck.AddComponent<TruckItemsController>();

    for (const PartPlacement& p : VehicleLayout::For(d.kind)) {
        if (p.part == TruckAssembly::Body) {
            // The vehicle stands on the platform as a bare body; everything else is fitted.
            Sprite(w, "Body", &truck, SpriteOf(s, p), {p.offset, 0}, kVehicleBase + p.sortingOrder);
            continue;
        }
        SpriteRenderer& target = BuildTarget(w, s, p);
        s.items->TargetSlot(p.part) = target;
        s.trayParts.push_back(p.part);
        if (p.part == TruckAssembly::FrontWheel) s.lifter->TruckFrontWheel = target.gameObject();
        if (p.part == TruckAssembly::BackWheel1) s.lifter->TruckBackWheel1 = target.gameObject();
        if (p.part == TruckAssembly::BackWheel2) s.lifter->TruckBackWheel2 = target.gameObject();
        if (p.part == TruckAssembly::Light && IsTruck(d.kind)) BuildBeacons(w, s, target);
    }
    s.items->LevelCompleteCount = static_cast<int>(s.trayParts.size());
}

void BuildExtras(World& w, Workshop& s) {
    const Vehicles kind = s.data->kind;
    GameObject* truck = s.truck;
    TruckItemsController& items = *s.items;
    GameObject* rotor = nullptr;
    for (const PartPlacement& p : VehicleLayout::Extras(kind)) {
        const int order = kVehicleBase + p.sortingOrder;
        switch (p.role) {
            case PartRole::Shutter: {
                // The sprite's centre is the shutter's top edge; rolled up until the truck leaves.
                const int bay = p.part == TruckAssembly::WaterPanel ? 1 : p.part == TruckAssembly::AxePanel ? 2 : 3;
                auto& shutter = Sprite(w, "Shutter" + std::to_string(bay), truck, p.sprite, {p.offset, 0}, order);
                shutter.transform().SetLocalScale({1, 0, 1});
                (bay == 1 ? items.Shutter1 : bay == 2 ? items.Shutter2 : items.Shutter3) = shutter.gameObject();
                break;
            }
            case PartRole::Smoke: {
                auto& smoke = Sprite(w, "Smoke", truck, p.sprite, {p.offset, 0}, order);
                smoke.gameObject().AddComponent<engine::Animator>().SetDefault(
                    engine::Motion::Pulse(0.15f, 0.4f).With(engine::Motion::Bob({0, 0.05f, 0}, 0.4f)));
                smoke.gameObject().SetActive(false);
                items.Smoke = smoke.gameObject();
                break;
            }
            case PartRole::Hook: {
                // The hook hangs from the crane boom once the boom is on.
                SpriteRenderer* boom = items.Ladder.get();
                const PartPlacement* boomPlace = VehicleLayout::Find(kind, TruckAssembly::Ladder);
                if (!boom || !boomPlace) break;
                auto& hook = Sprite(w, "Hook", &boom->gameObject(), p.sprite, {p.offset - boomPlace->offset, 0}, order);
                if (auto* look = boom->gameObject().GetComponent<PartLook>()) look->Assembled = hook.gameObject();
                break;
            }
            case PartRole::Rotor: {
                // The Lifter spins this hub; the blades, drawn edge-on, show the spin as a flutter.
                rotor = &w.CreateObject("Rotor", truck);
                rotor->transform().SetLocalPosition({p.offset, 0});
                s.lifter->Rotor = rotor;
                auto& blades = Sprite(w, "RotorBlades", truck, p.sprite, {p.offset, 0}, order);
                auto& flutter = blades.gameObject().AddComponent<RotorFollower>();
                flutter.leader = rotor->transform();
                flutter.look = RotorFollower::Look::Flutter;
                break;
            }
            case PartRole::TailFan: {
                auto& fan = Sprite(w, "TailFan", truck, SpriteOf(s, p), {p.offset, 0}, order);
                if (rotor) fan.gameObject().AddComponent<RotorFollower>().leader = rotor->transform();
                break;
            }
            // Filler caps only matter at the filling station.
            case PartRole::PetrolCap:
            case PartRole::PetrolLid:
            case PartRole::WaterCap:
            case PartRole::WaterLid:
            case PartRole::Part:
            case PartRole::Wheel:
            case PartRole::Count:
                break;
        }
    }
}

void BuildShadows(World& w, Workshop& s) {
    const float width = VehicleLayout::Bounds(s.data->kind).x * s.data->vehicleScale;
    auto& shadow = Sprite(w, "Shadow", s.plane, "stage/shadow.svg", {0, kPlatformTop, 0}, kShadowOrder);
    shadow.width = width * kShadowWidthShare;
    shadow.height = kShadowHeight;
    s.lifter->Shadow = shadow.gameObject();
    if (s.data->kind != Vehicles::Helicopter) return;
    // Under the rotor the shadow flutters; the helicopter's own contact shadow goes first.
    auto& flutter = shadow.gameObject().AddComponent<engine::Animator>();
    flutter.SetDefault(engine::Motion::Pulse(0.12f, 0.2f));
    flutter.SetEnabled(false);
    auto& contact = Sprite(w, "HeliShadow", s.plane, "stage/shadow.svg", {0, kPlatformTop, 0}, kShadowOrder);
    contact.width = width * kShadowWidthShare * 0.6f;
    contact.height = kShadowHeight * 0.7f;
    s.lifter->HeliShadow = contact.gameObject();
}

void BuildEffects(World& w, Workshop& s) {
    auto& puff = w.CreateObject("DropParticle");
    AddEffect(puff, Effect::DropPuff).sortingOrder = kPuffOrder;
    puff.SetActive(false);
    s.lifter->DropParticle = puff;

    const glm::vec2 bounds = VehicleLayout::Bounds(s.data->kind) * s.data->vehicleScale;
    auto& confetti = w.CreateObject("CompleteParticle");
    confetti.transform().SetPosition({kCameraX, kPlatformRaisedY + kPlatformTop + bounds.y, 0});
    auto& stars = AddEffect(confetti, Effect::Confetti);
    stars.shapeRadius = bounds.x / 3;  // over the whole vehicle
    stars.sortingOrder = kConfettiOrder;
    s.lifter->Particle = stars;

    auto& hint = Sprite(w, "Indicator", nullptr, "stage/hand.svg", kIndicatorStart, kHintOrder);
    hint.width = kIndicatorSize;
    hint.overUi = true;  // it starts on a tray card
    hint.gameObject().SetActive(false);
    s.hint = &hint.gameObject();
    s.lifter->Indicator = hint.gameObject();
    s.drag->Indicator = hint.gameObject();
}

void BuildDetector(World& w, Workshop& s) {
    auto& detector = w.CreateObject("Detector");
    detector.AddComponent<SpriteRenderer>().sortingOrder = DragItemController::kDetectorOrder;
    auto& box = detector.AddComponent<engine::BoxCollider2D>();
    box.size = {kDetectorBox, kDetectorBox};
    box.isTrigger = true;
    detector.AddComponent<engine::Rigidbody2D>().bodyType = engine::Rigidbody2D::BodyType::Kinematic;
    detector.AddComponent<DetectItem>();
    detector.SetActive(false);
    s.drag->Detector = detector;
}

void BuildTray(World& w, Workshop& s, GameObject& canvas) {
    const std::size_t count = s.trayParts.size();
    const tray::Tray t = tray::BuildTray(w, canvas, {.cards = count});
    s.drag->ScrollRect = *t.scroll;
    for (std::size_t i = 0; i < count; ++i) {
        const TruckAssembly part = s.trayParts[i];
        const PartPlacement* place = VehicleLayout::Find(s.data->kind, part);
        // The icon is the card's first child: picking and dropping look for it there.
        auto& card = tray::AddIconCard(w, t, t.content->gameObject(), "Tray" + NameOf(part),
                                       place ? SpriteOf(s, *place) : "", i, count);
        card.gameObject().AddComponent<ScrollViewItem>(part);
        if (i == 0 && s.hint) {
            auto& start = s.hint->AddComponent<HintOnCard>();
            start.card = card.gameObject().GetComponent<engine::RectTransform>();
            start.fingertip = kFingertip;
        }
    }
}

void BuildStageButtons(World& w, Workshop& s, GameObject& canvas) {
    auto& skip = stage_ui::BuildButtons(w, canvas, *s.lifter, &Lifter::Home, &Lifter::MainMenuHome, &Lifter::Skip);
    s.lifter->SkipButton = skip.gameObject();
}

}  // namespace assembly_layout
}  // namespace

const std::vector<AssemblySceneData>& AssemblyScenes() {
    using Departure = Lifter::Departure;
    static const std::vector<AssemblySceneData> scenes{
        {SceneNames::Truck1Assembling, Vehicles::Truck1, 1.0f, Departure::DriveOff},
        {SceneNames::Truck2Assembling, Vehicles::Truck2, 1.0f, Departure::DriveOff},
        {SceneNames::Truck3Assembling, Vehicles::Truck3, 1.0f, Departure::DriveOff},
        {SceneNames::HeliAssembling, Vehicles::Helicopter, 1.0f, Departure::FlyAway},
        {SceneNames::BoatAssembling, Vehicles::Boat, 1.15f, Departure::Stay},
        {SceneNames::ShipAssembling, Vehicles::Ship, 0.9f, Departure::Stay},
        // The tow truck's wheels turn the other way round.
        {SceneNames::TowTruckAssembling, Vehicles::TowTruck, 1.0f, Departure::DriveOff, true},
    };
    return scenes;
}

void BuildAssemblyScene(engine::World& w, const AssemblySceneData& data) {
    using namespace assembly_layout;
    BuildPersistentServices(w);
    BuildRoom(w);

    Workshop s;
    s.data = &data;
    s.look = LookOfRun(data);
    auto& director = w.CreateObject("Lifter");
    s.lifter = &director.AddComponent<Lifter>();
    s.lifter->Music1 = GameSoundBank().Get("StageMusic");
    s.lifter->TruckStartMove = GameSoundBank().Get("AmbulanceStartSound");
    s.lifter->departure = data.departure;
    s.lifter->reversedWheels = data.reversedWheels;
    s.drag = &w.CreateObject("DragItemController").AddComponent<DragItemController>();
    s.drag->holdingTime = kHoldingTime;
    s.drag->ScrollSpeed = kScrollSpeed;
    s.drag->LevelName = kNextScene;

    BuildPlatform(w, s);
    BuildShadows(w, s);
    BuildVehicle(w, s);
    BuildExtras(w, s);
    BuildEffects(w, s);
    BuildDetector(w, s);

    auto& canvas = ui::MakeCanvas(w, "AssemblyCanvas", kCanvasOrder).gameObject();
    BuildTray(w, s, canvas);
    BuildStageButtons(w, s, canvas);
    BuildLoadingOverlay(w);
}

void RegisterAssemblyScenes(engine::SceneRegistry& registry) {
    for (const AssemblySceneData& data : AssemblyScenes())
        registry.Register(data.name, [&data](engine::World& w) { BuildAssemblyScene(w, data); });
}

}  // namespace scenes
