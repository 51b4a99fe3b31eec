#include "scenes/wash_scene.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/effect_presets.h"
#include "core/event_manager.h"
#include "core/singleton.h"
#include "core/sound_bank.h"
#include "core/vehicle_catalogue.h"
#include "engine/animator.h"
#include "engine/box_collider_2d.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/particle_system.h"
#include "engine/scroll_rect.h"
#include "engine/slider.h"
#include "engine/sprite_renderer.h"
#include "scenes/pieces/drop_reach.h"
#include "scenes/pieces/level_complete_piece.h"
#include "scenes/pieces/loading_pieces.h"
#include "scenes/pieces/stage_interface_piece.h"
#include "scenes/pieces/tray_piece.h"
#include "scenes/pieces/vehicle_piece.h"
#include "scenes/pieces/ui_pieces.h"
#include "scenes/services_piece.h"
#include "scenes/pieces/world_pieces.h"
#include "core/vehicle_layout.h"
#include "stages/washing/drag_item.h"
#include "stages/washing/item.h"
#include "stages/washing/items_working.h"
#include "stages/washing/soap.h"
#include "stages/washing/vehicle_shine.h"
#include "stages/washing/washing_scene_items.h"
#include "stages/washing/washing_scene_manager.h"

namespace scenes {

namespace {
namespace wash_layout {

using pieces::Sprite;

using engine::GameObject;
using engine::SpriteRenderer;
using engine::World;
using Object = WashingSceneManager::Object;

// --- the bay, in world units (camera size 5: the view is 10 units high) ---
constexpr engine::Color kWall = engine::Color::Hex(0xCFD6E0);
// The bay art covers a 21:9 screen and a 4:3 one; its middle 1920x1080 is the design area.
constexpr glm::vec2 kBaySize{2600.0f / 108.0f, 1440.0f / 108.0f};
// Where the wheels stand.
constexpr float kGroundY = -0.75f;
constexpr float kVehicleScale = 1.2f;
constexpr float kShadowHeight = 0.34f;
constexpr float kShadowWidthShare = 0.9f;
// Tools rest on the hook at the right of the bay between strokes.
constexpr glm::vec3 kToolRest{7.0f, 0.7f, DragItem::kRestZ};
constexpr float kToolScale = 1.25f;
constexpr float kIndicatorSize = 1.1f;
// Rinse water falls from the nozzles of the bay's pipe, this high in the world.
constexpr float kRinsePipeY = 4.15f;
constexpr float kRinseSpread = 0.25f;

// Draw order: the bay, the shadow, the vehicle, its dirt, the water, the tools, the hint.
constexpr int kBayOrder = 0;
constexpr int kShadowOrder = 4;
constexpr int kVehicleOrder = 10;
constexpr int kDirtOrder = 20;
constexpr int kFoamOrder = 22;
constexpr int kRinseOrder = 24;
constexpr int kToolOrder = 40;
constexpr int kSprayOrder = 39;
// The blower's gusts, from its centre, and how fast they puff.
constexpr glm::vec2 kBlowerAirAt{-1.36f, -0.27f};
constexpr const char* kBlowerAir = "washing/blower_air.svg";
constexpr float kGustSeconds = 0.2f;
// The far end of the water jet, from its centre.
constexpr float kJetEnd = -0.7f;
constexpr int kSparkleOrder = 45;
constexpr int kHintOrder = 60;
constexpr int kSparkleCount = 24;

// --- the interface, in canvas units (1920x1080) ---
constexpr int kCanvasOrder = 10;
// The tray shows every card at once, so none is ever half under its edge. The gap keeps a
// finger's width beside the current card while it stands enlarged; the cards are smaller
// than the other trays' so that seven of them and those gaps fit the 4:3 screen.
constexpr std::size_t kToolCount = 7;
const tray::TraySpec kTray{.cards = kToolCount,
                          .cardSize = {180, 180},
                          .cardGap = 74.0f,
                          .cardsInView = kToolCount,
                          .cardGrowth = 1.0f + WashingSceneManager::kGrow};
constexpr ui::Anchor kTopMiddle{{0.5f, 1}, {0.5f, 0.5f}};
constexpr glm::vec2 kBarAt{40, -110};
constexpr glm::vec2 kBarSize{1000, 110};
constexpr float kBarScale = 0.68f;
constexpr glm::vec2 kBarFillInset{30, 27};
constexpr glm::vec2 kBadgeAt{-380, 0};
constexpr glm::vec2 kBadgeSize{170, 170};
constexpr glm::vec2 kBarIconSize{104, 104};

// The tray: a still press of this long picks a tool; rightward drift up to this speed
// (millimetres per second on the glass: a resting finger's creep, far below a swipe) still
// counts as still.
constexpr float kHoldingTime = 0.3f;
constexpr float kScrollSpeed = 10.0f;

// One washing tool: its button, picture, working head and what it shows while it works.
struct ToolLook {
    WashingItems item;
    const char* name;
    const char* sprite;
    // The trigger box on the working head, from the sprite centre.
    glm::vec2 headAt;
    glm::vec2 headSize;
    // The spray or jet shown while working (first child), its centre from the tool's.
    const char* spray = nullptr;
    glm::vec2 sprayAt{0.0f};
};

// The order the child washes in: leaves off, paint off, mud wet, soap on, scrub, wax on, shine.
const std::array<ToolLook, kToolCount>& Tools() {
    static const std::array<ToolLook, kToolCount> tools{{
        {WashingItems::Blur, "Blur", "washing/blower.svg", {-1.1f, -0.27f}, {1.1f, 0.9f}},
        {WashingItems::PaintGun,
         "PaintGun",
         "washing/paint_gun.svg",
         {-1.3f, 0.13f},
         {1.2f, 0.9f},
         "washing/paint_spray.svg",
         {-1.48f, 0.13f}},
        {WashingItems::WaterGun,
         "WaterGun",
         "washing/water_gun.svg",
         {-1.85f, 0.3f},
         {1.1f, 0.9f},
         "washing/water_jet.svg",
         {-1.7f, 0.3f}},
        {WashingItems::Sponge, "Sponge", "washing/sponge.svg", {0.0f, -0.1f}, {1.3f, 0.8f}},
        {WashingItems::Brush, "Brush", "washing/brush.svg", {0.0f, -0.25f}, {1.4f, 0.8f}},
        {WashingItems::Cream, "Cream", "washing/cream.svg", {0.0f, -0.5f}, {0.9f, 0.6f}},
        {WashingItems::Buff, "Buff", "washing/buffer.svg", {0.0f, -0.4f}, {1.5f, 0.6f}},
    }};
    return tools;
}

// Where dirt can sit on a vehicle: rectangles of its body, in the pixels of its picture
// (origin top left), and how the dirt of each group is spread over them.
struct DirtLook {
    std::vector<glm::vec4> surfaces;  // x0, y0, x1, y1
};

DirtLook DirtOf(Vehicles kind) {
    switch (kind) {
        case Vehicles::Truck1:
            return {{{40, 125, 455, 250}, {485, 115, 615, 250}}};
        case Vehicles::Truck2:
            return {{{30, 150, 430, 270}, {455, 115, 625, 270}}};
        case Vehicles::Truck3:
            return {{{40, 135, 560, 240}, {590, 140, 725, 250}}};
        case Vehicles::TowTruck:
            return {{{30, 195, 400, 255}, {425, 120, 590, 250}}};
        case Vehicles::Helicopter:
            return {{{100, 150, 340, 195}, {370, 115, 700, 240}}};
        case Vehicles::Boat:
            return {{{60, 185, 540, 270}}};
        case Vehicles::Ship:
            return {{{80, 270, 820, 370}}};
    }
    return {{{0, 0, 100, 100}}};
}

// One dirt group: its pieces' pictures (taken in turn), size and spread.
struct GroupLook {
    const char* name;
    const char* tag;
    std::vector<const char*> sprites;
    int count;
    float size;
    // Where along the surfaces the first piece sits, as a share of one step.
    float phase;
    // Heights within a surface (0 top, 1 bottom), taken in turn.
    glm::vec2 bands;
};

const GroupLook kSoapLook{"SoapSpots", "Soap", {"washing/soap_foam.svg"}, 6, 0.95f, 0.3f, {0.35f, 0.65f}};
const GroupLook kLeafLook{"Leaves", "Leaf",       {"washing/leaf_green.svg", "washing/leaf_orange.svg"}, 6, 0.7f,
                          0.5f,     {0.2f, 0.75f}};
const GroupLook kDustLook{"Dust", "Dust", {"washing/dust.svg"}, 5, 0.95f, 0.1f, {0.65f, 0.35f}};
const GroupLook kPaintLook{"PaintSpots", "Paint",      {"washing/paint_purple.svg", "washing/paint_blue.svg"}, 4, 0.8f,
                           0.75f,        {0.45f, 0.3f}};
const GroupLook kWaxLook{"WaxSpots", "Wax", {"washing/wax_spot.svg"}, 4, 0.85f, 0.55f, {0.4f, 0.6f}};

// Soap spots wait small and hidden until the sponge lays them; wax spots show faintly.
constexpr float kSoapStartScale = 0.4f;
constexpr float kWaxStartAlpha = 0.3f;
constexpr float kPieceBoxShare = 0.8f;

// The dirt each tool works on.
const GroupLook& WorksOn(WashingItems item) {
    switch (item) {
        case WashingItems::Blur:
            return kLeafLook;
        case WashingItems::PaintGun:
            return kPaintLook;
        case WashingItems::WaterGun:
            return kDustLook;
        case WashingItems::Sponge:
        case WashingItems::Brush:
            return kSoapLook;
        case WashingItems::Cream:
        case WashingItems::Buff:
            break;
    }
    return kWaxLook;
}

// A tool's working head, grown so that it finds a piece of its dirt anywhere within the drop
// reach of the piece (the sponge meets the soap spots before they have grown). A bigger head
// may rest on two pieces at once and work on both, as a wide sponge would.
glm::vec2 ForgivingHead(World& w, const ToolLook& look) {
    const GroupLook& dirt = WorksOn(look.item);
    GameObject* group = w.Find(dirt.name, true);
    const float onVehicle = group ? std::abs(group->transform().lossyScale().x) : 1.0f;
    const float grown = look.item == WashingItems::Sponge ? kSoapStartScale : 1.0f;
    const float pieceHalf = dirt.size * kPieceBoxShare * onVehicle * grown / 2.0f;
    return pieces::ForgivingBox(look.headSize, glm::vec2(pieceHalf), kToolScale);
}

int RunVehicle() {
    const int id = Singleton::SelectedLevel;
    return id >= 0 && id < VehicleCatalogue::Count ? id : 0;
}

// Everything the builder hands from one piece to the next.
struct Bay {
    WashingSceneManager* manager = nullptr;
    DragItem* drag = nullptr;
    Vehicles kind = Vehicles::Truck1;
    GameObject* vehicle = nullptr;
    glm::vec2 bounds{0.0f};  // of the vehicle as drawn, in world units
    std::vector<Object> groups;
};

void BuildRoom(World& w) {
    auto& camera = w.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.transform().SetLocalPosition({0, 0, engine::Camera::kDefaultZ});
    camera.AddComponent<engine::Camera>().backgroundColor = kWall;
    w.CreateObject("EventManager").AddComponent<EventManager>();
    auto& bay = Sprite(w, "WashBay", nullptr, "washing/wash_bay.svg", {0, 0, 0}, kBayOrder);
    bay.width = kBaySize.x;
    bay.height = kBaySize.y;
    bay.bleedToEdges = true;
}

// A point of the vehicle's picture (pixels, origin top left) in the vehicle's own units.
glm::vec2 OnPicture(Vehicles kind, glm::vec2 px) {
    const glm::vec2 size = VehicleLayout::Bounds(kind) * 100.0f;
    return {(px.x - size.x / 2) / 100.0f, (size.y / 2 - px.y) / 100.0f};
}

std::vector<glm::vec2> Spread(Vehicles kind, const GroupLook& look) {
    const DirtLook dirt = DirtOf(kind);
    float total = 0.0f;
    for (const glm::vec4& s : dirt.surfaces) total += s.z - s.x;
    std::vector<glm::vec2> out;
    for (int i = 0; i < look.count; ++i) {
        float along = (static_cast<float>(i) + look.phase) / static_cast<float>(look.count) * total;
        std::size_t k = 0;
        while (k + 1 < dirt.surfaces.size() && along > dirt.surfaces[k].z - dirt.surfaces[k].x) {
            along -= dirt.surfaces[k].z - dirt.surfaces[k].x;
            ++k;
        }
        const glm::vec4& s = dirt.surfaces[k];
        const float band = i % 2 == 0 ? look.bands.x : look.bands.y;
        out.push_back(OnPicture(kind, {s.x + along, s.y + (s.w - s.y) * band}));
    }
    return out;
}

GameObject& BuildGroup(World& w, Bay& s, GameObject& parent, const GroupLook& look, int order) {
    GameObject& group = w.CreateObject(look.name, &parent);
    const auto places = Spread(s.kind, look);
    for (std::size_t i = 0; i < places.size(); ++i) {
        auto& piece = Sprite(w, std::string(look.tag) + std::to_string(i + 1), &group,
                             look.sprites[i % look.sprites.size()], {places[i], 0}, order);
        piece.width = look.size;
        piece.gameObject().SetTag(look.tag);
        auto& box = piece.gameObject().AddComponent<engine::BoxCollider2D>();
        box.size = glm::vec2(look.size * kPieceBoxShare);
        box.isTrigger = true;
    }
    group.SetActive(false);
    return group;
}

void BuildVehicle(World& w, Bay& s) {
    const int id = RunVehicle();
    s.kind = WashingSceneManager::VehicleKindOf(id);
    s.bounds = VehicleLayout::Bounds(s.kind) * kVehicleScale;

    auto& shadow = Sprite(w, "Shadow", nullptr, "stage/shadow.svg", {0, kGroundY, 0}, kShadowOrder);
    shadow.width = s.bounds.x * kShadowWidthShare;
    shadow.height = kShadowHeight;

    VehicleFigureOptions place;
    place.position = {0, kGroundY + s.bounds.y / 2, 0};
    place.scale = kVehicleScale;
    place.sortingBase = kVehicleOrder;
    GameObject& vehicle = *BuildVehicleFigure(w, id, nullptr, place).root;
    // Its own pictures only: the dirt laid on it below keeps its colours.
    auto& shine = vehicle.AddComponent<VehicleShine>();
    shine.Jobs = static_cast<int>(Tools().size());
    for (SpriteRenderer* picture : vehicle.GetComponentsInChildren<SpriteRenderer>(true))
        shine.Paint.push_back(*picture);
    s.vehicle = &vehicle;

    WashingSceneManager& m = *s.manager;
    Object* picture = &m.Truck1;
    Object* soapObject = &m.TruckSoap;
    std::vector<Object>* items = &m.TruckItems;
    switch (s.kind) {
        case Vehicles::Truck1:
            break;
        case Vehicles::Truck2:
            picture = &m.Truck2;
            break;
        case Vehicles::Truck3:
            picture = &m.Truck3;
            break;
        case Vehicles::TowTruck:
            picture = &m.TowTruck;
            soapObject = &m.TowTruckSoap;
            items = &m.TowTruckItems;
            break;
        case Vehicles::Helicopter:
            picture = &m.Helicopter;
            soapObject = &m.HeliSoap;
            items = &m.HeliItems;
            break;
        case Vehicles::Ship:
            picture = &m.Ship;
            soapObject = &m.ShipSoap;
            items = &m.ShipItems;
            break;
        case Vehicles::Boat:
            picture = &m.Boat;
            soapObject = &m.BoatSoap;
            items = &m.BoatItems;
            break;
    }
    *picture = vehicle;

    GameObject& soapLayer = w.CreateObject("VehicleSoap", &vehicle);
    *soapObject = soapLayer;
    GameObject& soapSpots = BuildGroup(w, s, soapLayer, kSoapLook, kFoamOrder);
    for (engine::Transform* spot : soapSpots.transform().children()) {
        spot->SetLocalScale(glm::vec3(kSoapStartScale));
        spot->gameObject().AddComponent<Soap>();
        spot->gameObject().GetComponent<SpriteRenderer>()->SetEnabled(false);
    }
    GameObject& leaves = BuildGroup(w, s, vehicle, kLeafLook, kDirtOrder + 1);
    GameObject& dust = BuildGroup(w, s, vehicle, kDustLook, kDirtOrder);
    GameObject& paint = BuildGroup(w, s, vehicle, kPaintLook, kDirtOrder);
    for (GameObject* group : {&dust, &paint})
        for (engine::Transform* spot : group->transform().children()) spot->gameObject().AddComponent<Item>();

    GameObject& rinse = w.CreateObject("Rinse", &vehicle);
    const float top = (kRinsePipeY - place.position.y) / kVehicleScale;
    for (int i = 0; i < 2; ++i) {
        const float x = VehicleLayout::Bounds(s.kind).x * kRinseSpread * (i == 0 ? -1.0f : 1.0f);
        auto& stream =
            Sprite(w, "Stream" + std::to_string(i + 1), &rinse, "washing/rinse_stream.svg", {x, top, 0}, kRinseOrder);
        stream.transform().SetLocalScale({1, 0, 1});
    }
    rinse.SetActive(false);

    GameObject& wax = BuildGroup(w, s, vehicle, kWaxLook, kDirtOrder);
    for (engine::Transform* spot : wax.transform().children()) {
        spot->gameObject().AddComponent<Item>(kWaxStartAlpha);
        spot->gameObject().GetComponent<SpriteRenderer>()->color = {1, 1, 1, kWaxStartAlpha};
    }

    *items = {soapSpots, leaves, dust, paint, rinse, wax};
    vehicle.SetActive(false);
    soapLayer.SetActive(false);
}

void BuildTools(World& w, Bay& s) {
    WashingSceneManager& m = *s.manager;
    for (const ToolLook& look : Tools()) {
        GameObject& tool = w.CreateObject(look.name);
        tool.transform().SetLocalPosition(kToolRest);
        tool.transform().SetLocalScale({kToolScale, kToolScale, 1});
        if (look.spray) {
            // The spray must stay the tool's first child: working shows it.
            auto& spray =
                Sprite(w, std::string(look.name) + "Spray", &tool, look.spray, {look.sprayAt, 0}, kSprayOrder);
            spray.gameObject().SetActive(false);
            if (look.item == WashingItems::PaintGun) m.paintSpray = spray.gameObject();
            if (look.item == WashingItems::WaterGun) {
                m.waterSpray = spray.gameObject();
                // Drops fly off the far end of the jet while it runs.
                GameObject& drops = w.CreateObject("Drops", &spray.gameObject());
                drops.transform().SetLocalPosition({kJetEnd, 0, 0});
                auto& jet = AddEffect(drops, Effect::WaterSpray);
                jet.direction = {-1, 0, 0};
                jet.startSpeed = {1.0f, 2.5f};
                jet.coneAngle = 35.0f;
                jet.acceleration = {0, -6.0f, 0};
                jet.sortingOrder = kSprayOrder;
            }
        }
        auto& sprite = tool.AddComponent<SpriteRenderer>();
        sprite.sprite = look.sprite;
        sprite.sortingOrder = kToolOrder;
        auto& head = tool.AddComponent<engine::BoxCollider2D>();
        head.offset = {look.headAt, 0};
        head.size = ForgivingHead(w, look);
        head.isTrigger = true;
        tool.AddComponent<ItemsWorking>(WorkingKindOf(look.item));
        auto& animator = tool.AddComponent<engine::Animator>();
        switch (look.item) {
            case WashingItems::Blur: {
                // Gusts show out of the nozzle while it blows.
                GameObject& air = w.CreateObject("Air", &tool);
                air.transform().SetLocalPosition({kBlowerAirAt, 0});
                air.AddComponent<SpriteRenderer>().sortingOrder = kSprayOrder;
                engine::Motion blowing = engine::Motion::Bob({0.03f, 0.03f, 0}, 0.08f);
                blowing.With(engine::Motion::Sprites({kBlowerAir, kBlowerAir}, kGustSeconds, "Air"))
                    .With(engine::Motion::Pulse(0.15f, kGustSeconds, "Air"));
                animator.BindBool("on", true, "Working", blowing);
                break;
            }
            case WashingItems::PaintGun:
            case WashingItems::WaterGun:
                animator.BindBool("on", true, "Working", engine::Motion::Bob({0.03f, 0.03f, 0}, 0.08f));
                break;
            case WashingItems::Buff:
                animator.BindBool("on", true, "Working", engine::Motion::Sway({0, 0, 6}, 0.1f));
                break;
            case WashingItems::Cream:
                animator.BindBool("on", true, "Working", engine::Motion::Sway({0, 0, 10}, 0.3f));
                break;
            case WashingItems::Sponge:
                animator.BindTrigger("on", "Squeeze", engine::Motion::Pulse(-0.12f, 0.25f).Hop().Once());
                break;
            case WashingItems::Brush:
                break;
        }
        if (look.item == WashingItems::Sponge) {
            // A soapy sponge trails bubbles wherever it goes.
            GameObject& foam = w.CreateObject("Bubbles", &tool);
            auto& bubbles = AddEffect(foam, Effect::Bubbles);
            bubbles.sprite = "washing/bubble.svg";
            bubbles.startColor = engine::Color::White();
            bubbles.sortingOrder = kToolOrder + 1;
        }
        tool.SetActive(false);
        Object* field = nullptr;
        switch (look.item) {
            case WashingItems::PaintGun:
                field = &m.PaintGun;
                break;
            case WashingItems::Buff:
                field = &m.Buff;
                break;
            case WashingItems::Blur:
                field = &m.Blur;
                break;
            case WashingItems::Sponge:
                field = &m.Sponge;
                break;
            case WashingItems::Cream:
                field = &m.Cream;
                break;
            case WashingItems::Brush:
                field = &m.Brush;
                break;
            case WashingItems::WaterGun:
                field = &m.WaterGun;
                break;
        }
        *field = tool;
    }
}

void BuildEffects(World& w, Bay& s) {
    // The shine of a finished job: one burst of twinkles all over the vehicle.
    auto& sparkle = w.CreateObject("Sparkle");
    sparkle.transform().SetPosition({0, kGroundY + s.bounds.y / 2, 0});
    auto& stars = AddEffect(sparkle, Effect::Sparkle);
    stars.sprite = "washing/sparkle.svg";
    stars.startColor = engine::Color::White();
    stars.looping = false;
    stars.playOnAwake = false;
    stars.duration = 1.0f;
    stars.emissionRate = 0.0f;
    stars.burstCount = kSparkleCount;
    stars.startSize = {0.55f, 0.95f};
    stars.coneAngle = 180.0f;
    stars.shapeRadius = s.bounds.x / 2;
    stars.acceleration = glm::vec3(0.0f);
    stars.endSize = 0.5f;
    stars.sortingOrder = kSparkleOrder;
    s.manager->Particle = stars;

    auto& hint = Sprite(w, "Indicator", nullptr, "stage/hand.svg", {0, 0, 0}, kHintOrder);
    hint.width = kIndicatorSize;
    hint.gameObject().SetActive(false);
    s.manager->Indicator = hint.gameObject();
}

void BuildTray(World& w, Bay& s, GameObject& canvas) {
    const auto& tools = Tools();
    const tray::Tray t = tray::BuildTray(w, canvas, kTray);
    s.drag->ScrollRect = *t.scroll;
    s.drag->Content = t.content->gameObject();
    for (std::size_t i = 0; i < tools.size(); ++i) {
        const ToolLook& look = tools[i];
        auto& card =
            tray::AddIconCard(w, t, t.content->gameObject(), std::string("Tray") + look.name, look.sprite, i, kToolCount);
        // The water gun's button is the mirrored one: it points the other way in the tray.
        if (look.item == WashingItems::WaterGun) card.transform().SetLocalScale({-1, 1, 1});
        card.interactable = i == 0;
        card.gameObject().AddComponent<WashingSceneItems>(look.item);
        s.manager->ScrollViewItems.push_back(card.gameObject());
    }
}

void BuildProgressBar(World& w, const Bay& s, GameObject& canvas) {
    auto& frame = ui::MakeImage(w, "Progresbar", canvas, "ui/loading_bar_frame.svg", kBarAt, kBarSize, kTopMiddle);
    frame.raycastTarget = false;
    frame.transform().SetLocalScale({kBarScale, kBarScale, 1});
    auto& area = ui::Fill(w, "FillArea", frame.gameObject());
    area.Stretch(kBarFillInset, kBarFillInset);
    auto& fill = ui::Fill(w, "Fill", area.gameObject());
    auto& fillImage = fill.gameObject().AddComponent<engine::Image>();
    fillImage.sprite = "ui/loading_bar_fill.svg";
    fillImage.raycastTarget = false;
    auto& bar = frame.gameObject().AddComponent<engine::Slider>();
    bar.fillRect = fill;
    s.manager->Progresbar = bar;

    auto& badge = ui::MakeImage(w, "BarBadge", frame.gameObject(), "washing/bar_badge.svg", kBadgeAt / kBarScale,
                                kBadgeSize / kBarScale);
    badge.raycastTarget = false;
    // On the badge, so it goes with the bar when the bar hides.
    auto& icon = ui::MakeImage(w, "barIcon", badge.gameObject(), "", {0, 0}, kBarIconSize / kBarScale);
    icon.preserveAspect = true;
    icon.raycastTarget = false;
    s.manager->barIcon = icon;
}

void BuildStageButtons(World& w, Bay& s, GameObject& canvas) {
    auto& skip = stage_ui::BuildButtons(w, canvas, *s.manager, &WashingSceneManager::Back, &WashingSceneManager::Home,
                                        &WashingSceneManager::Skip);
    s.manager->SkipButton = skip.gameObject();
}


void BuildScene(World& w) {
    BuildPersistentServices(w);
    BuildRoom(w);

    Bay s;
    auto& director = w.CreateObject("WashingSceneManager");
    s.manager = &director.AddComponent<WashingSceneManager>();
    const SoundBank& sounds = GameSoundBank();
    s.manager->Music1 = sounds.Get("WashMusic");
    s.manager->BlurSound = sounds.Get("DryerSound");
    s.manager->paintSound = sounds.Get("SpraySound");
    s.manager->soap = sounds.Get("FoamSound");
    s.manager->wax = sounds.Get("WaxSound");
    s.manager->waterGun = sounds.Get("WaterSound");
    s.manager->buff = sounds.Get("BuffSound");

    auto& dragger = w.CreateObject("DragItem");
    s.drag = &dragger.AddComponent<DragItem>();
    s.drag->holdingTime = kHoldingTime;
    s.drag->ScrollSpeed = kScrollSpeed;
    s.drag->StartPosition = kToolRest;
    s.manager->DragController = dragger;

    BuildVehicle(w, s);
    BuildTools(w, s);
    BuildEffects(w, s);

    auto& canvas = ui::MakeCanvas(w, "WashCanvas", kCanvasOrder);
    s.manager->UICanvas = canvas;
    BuildTray(w, s, canvas.gameObject());
    BuildProgressBar(w, s, canvas.gameObject());
    BuildStageButtons(w, s, canvas.gameObject());
    s.manager->LevelCompleted = BuildLevelCompletePanel(w, &canvas.gameObject()).gameObject();
    BuildLoadingOverlay(w);
}

}  // namespace wash_layout
}  // namespace

void BuildWashScene(engine::World& w) { wash_layout::BuildScene(w); }

}  // namespace scenes
