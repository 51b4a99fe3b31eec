/*
 * Builds two sea rescue scenes from one recipe, with a SeaRescue record choosing the opening, the
 * fires, the fallback vessel and the place of the people. BuildSeaRescue creates a
 * ShipSceneManager early and passes it through the builders, which make their objects and store
 * them in its fields. StartPos and EndPos must be set before the vessels are built, because those
 * builders read them. The bolt, the fire boat, its spray and the hinting hand are built inactive.
 * At the end a RescueFireLevelManager gets one goal that counts people and fires together.
 */
#include "scenes/sea_scene.h"

#include <algorithm>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/audio_manager.h"
#include "core/effect_presets.h"
#include "core/event_manager.h"
#include "core/scene_names.h"
#include "core/singleton.h"
#include "core/vehicle_catalogue.h"
#include "core/vehicle_layout.h"
#include "engine/animator.h"
#include "engine/box_collider_2d.h"
#include "engine/camera.h"
#include "engine/circle_collider_2d.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/particle_system.h"
#include "engine/slider.h"
#include "engine/sprite_renderer.h"
#include "engine/world.h"
#include "menus/main_menu.h"
#include "missions/fire/rescue_fire_level_manager.h"
#include "missions/rescue/fire_extinguish_ship_scene.h"
#include "missions/rescue/ship_scene_manager.h"
#include "missions/rescue/tube_drag_drop.h"
#include "missions/rescue/tube_indicator_trigger.h"
#include "scenes/pieces/drive_controls_layout.h"
#include "scenes/pieces/drop_reach.h"
#include "scenes/pieces/level_complete_piece.h"
#include "scenes/pieces/loading_pieces.h"
#include "scenes/pieces/stage_interface_piece.h"
#include "scenes/pieces/ui_pieces.h"
#include "scenes/pieces/vehicle_piece.h"
#include "scenes/pieces/world_pieces.h"
#include "scenes/services_piece.h"
#include "services/analytics_report.h"

namespace scenes {

namespace {
namespace sea_layout {

using pieces::Empty;
using pieces::Sprite;

using engine::GameObject;
using engine::World;

constexpr engine::Color kSky = engine::Color::Hex(0x7EC8F0);

// One sea rescue: whose mission it is, how it opens, and the fires on the cruise ship.
struct SeaRescue {
    // The vessel shown when the run's own vehicle is not one (a scene opened on its own).
    int vehicleId;
    // The lightning strikes while the child watches; otherwise the ship is burning already.
    bool lightning;
    // World positions. Each entry becomes one burning object and also adds one step to the
    // mission's goal.
    std::vector<glm::vec3> fires;
    // Where the hints point: the middle of the people in the water.
    glm::vec3 peopleAt;
};

const SeaRescue kLevel8{7, true, {{1.8f, -0.2f, 0}, {4.6f, 0.9f, 0}, {7.4f, 0.3f, 0}}, {2.5f, -2.8f, 0}};
const SeaRescue kLevel9{6, false, {{2.6f, 0.2f, 0}, {6.2f, 0.9f, 0}}, {2.5f, -3.5f, 0}};

// --- the sea ---
constexpr float kHorizonY = -0.6f;
constexpr glm::vec2 kSeaTile{10.0f, 14.0f};
// The water must begin well left of StartPos, where both vessels are placed: from -33.7 there are
// still 26.3 units of sea behind them.
constexpr float kSeaFrom = -60.0f;
constexpr float kSeaTo = 30.0f;
constexpr float kWaveWidth = 2.2f;
constexpr float kCloudWidth = 3.0f;
// Low enough to stay clear of the bar and the corner buttons on every screen shape.
const std::vector<glm::vec2> kClouds{{-44, 2.2f}, {-36, 1.4f}, {-27, 2.6f}, {-18, 1.6f},
                                     {-9, 2.4f},  {-1, 1.5f},  {11, 2.5f},  {20, 1.7f}};

// --- the cruise ship: its waterline is kCruiseWaterline, its low stern deck on the left ---
constexpr glm::vec3 kCruiseAt{4.5f, 0.6f, 0};
constexpr float kCruiseWidth = 11.0f;
constexpr glm::vec3 kBoltAt{5.6f, 4.2f, 0};
constexpr float kBoltWidth = 1.6f;
constexpr float kFireBox = 1.4f;

// --- the people: their origin is the waist; the upper body stands on it, the legs hang ---
constexpr glm::vec3 kPassengersAt{0.85f, 0.45f, 0};
// The offsets and boxes of a person are in the person's own space and shrink with this scale. On
// deck the upper body's offset of 4.0 is 0.6 in the world, and the box of 8 is 1.2 wide.
constexpr float kOnDeckScale = 0.15f;
constexpr glm::vec3 kUpperAt{0, 4.0f, 0};
constexpr glm::vec3 kLegsAt{0, -2.5f, 0};
constexpr glm::vec3 kBubbleAt{4.6f, 9.6f, 0};
constexpr glm::vec2 kKidBox{8.0f, 8.0f};
constexpr glm::vec2 kKidBoxAt{0, 2.0f};
constexpr float kRippleWidth = 10.0f;
// The sprite is the upper body alone; BuildPerson gives everybody the same legs picture.
struct Person {
    const char* name;
    const char* sprite;
    glm::vec3 onDeck;  // in kPassengersAt's space
};
// The name comes from TubeDragDrop, so the object built here and the name used there cannot drift
// apart.
const Person kBoy{TubeDragDrop::kBoyName, "sea/person_boy.svg", {-1.0f, -1.4f, 0}};
const Person kGirl1{"Girl1", "sea/person_girl1.svg", {-0.3f, -1.45f, 0}};
const Person kGirl2{"Girl2", "sea/person_girl2.svg", {0.3f, -1.4f, 0}};

// --- the rescue ship: its origin is the waterline ---
constexpr float kRescueShipStartY = -3.57f;
constexpr glm::vec3 kRescueShipPicture{0, 0.8f, 0};
constexpr glm::vec2 kRescueShipBox{4.6f, 2.4f};
// With this offset the box spans y from -0.2 to 2.2 around the waterline and x from -2.3 to 2.3.
constexpr glm::vec2 kRescueShipBoxAt{0, 1.0f};
constexpr glm::vec3 kRingAt{-0.6f, 0.5f, 0};
// Wider than the ring itself, for a fingertip on a phone; it catches a person as it lands.
constexpr float kRingRadius = 0.85f;
// Three places one unit apart, in the rescue ship's space, as the ship is the Parent given to
// TubeDragDrop.
constexpr glm::vec3 kSpot1{-1.85f, 0, 0}, kSpot2{-0.85f, 0, 0}, kSpot3{0.15f, 0, 0};
constexpr glm::vec3 kCabinWindow{1.26f, 1.45f, 0};
constexpr float kDriverScale = 0.42f;
constexpr glm::vec2 kFoamAt{0.2f, 0.05f};
constexpr float kFoamWidth = 5.2f;
constexpr float kHandSize = 1.2f;
// Where the fingertip lies from the middle of the hand picture. Hand subtracts it, so that the tip
// and not the middle meets the target.
constexpr glm::vec2 kFingertip{-0.2f, 0.65f};
// Wide enough to meet the rescue ship before it reaches EndPos. Around x = 2.5 the box starts at
// -1.5, and the ship's box reaches 2.3 to its right, so they touch from x = -3.8 on, while EndPos
// is -2.
constexpr glm::vec2 kPeopleBox{8.0f, 5.0f};

// --- the fire boat (the vehicle of the run): its origin is the waterline too ---
constexpr float kFireBoatStartY = -2.44f;
constexpr float kSink = 0.25f;
// Half of kSpraySize, which puts the picture's lower left corner on the nozzle.
constexpr glm::vec3 kSprayPicture{4.5f, 2.0f, 0};
constexpr glm::vec2 kSpraySize{9.0f, 4.0f};
// Where the arc comes down on the cruise ship, from the cannon.
constexpr glm::vec3 kSprayEnd{8.8f, 2.3f, 0};
constexpr glm::vec2 kSprayBox{8.0f, 2.8f};
// From the nozzle the box covers x from 1.8 to 9.8 and y from 0.2 to 3.0, so it leaves out the
// first stretch of the arc and takes in the splash at kSprayEnd.
constexpr glm::vec2 kSprayBoxAt{5.8f, 1.6f};

// Draw orders, back to front.
constexpr int kSeaOrder = 0;
constexpr int kCloudOrder = 1;
constexpr int kWaveOrder = 2;
constexpr int kCruiseOrder = 3;
constexpr int kSmokeOrder = 5;
constexpr int kFlameOrder = 6;
constexpr int kBoltOrder = 7;
constexpr int kLegsOrder = 8;
constexpr int kUpperOrder = 9;
constexpr int kRippleOrder = 10;
constexpr int kBubbleOrder = 11;
constexpr int kRescueShipOrder = 12;
constexpr int kDriverOrder = 13;
constexpr int kFoamOrder = 14;
constexpr int kRingOrder = 15;
// The vehicle figure starts its orders here. BuildFireBoat puts the drivers 10 above it, at 21,
// and the foam 20 above it, at 31, all below the effects and hints.
constexpr int kFireBoatBase = 11;
constexpr int kSprayOrder = 30;
constexpr int kEffectOrder = 110;
constexpr int kHintOrder = 120;

// --- the interface, in canvas units ---
constexpr int kCanvasOrder = 10;
constexpr ui::Anchor kBottomLeftCorner{{0, 0}, {0.5f, 0.5f}};
constexpr ui::Anchor kBottomRightCorner{{1, 0}, {0.5f, 0.5f}};
constexpr glm::vec2 kBarAt{0, -110};
constexpr glm::vec2 kReverseAt = drive_ui::FromLeft(0);
constexpr glm::vec2 kGoAt = drive_ui::FromRight(0);
constexpr glm::vec2 kWaterAt = drive_ui::FromRight(1);

constexpr int kPeople = TubeDragDrop::kPeople;
constexpr float kPanelDelay = 3.0f;

// Of the run when it is a vessel, else the scene's own.
int VesselId(const SeaRescue& s) {
    const VehicleEntry* run = VehicleCatalogue::Find(Singleton::SelectedLevel);
    // An id the catalogue does not know and a vehicle that is neither boat nor ship both fall
    // through to the scene's own vessel.
    if (run && (run->kind == Vehicles::Boat || run->kind == Vehicles::Ship)) return run->id;
    return s.vehicleId;
}

float FireBoatScale(Vehicles kind) { return kind == Vehicles::Ship ? 0.6f : 0.8f; }

GameObject& Hand(World& w, const std::string& name, GameObject* parent, glm::vec3 pointAt) {
    // With kRingAt as the target the hand lands at (-0.6 + 0.2, 0.5 - 0.65) = (-0.4, -0.15) in the
    // parent's space, with its tip on the ring. It stays hidden until something activates it.
    auto& hand = Sprite(w, name, parent, "stage/hand.svg", {glm::vec2(pointAt) - kFingertip, -1.0f}, kHintOrder);
    hand.width = kHandSize;
    hand.gameObject().SetActive(false);
    return hand.gameObject();
}

GameObject& BuildCamera(World& w, const SeaRescue& s) {
    // The lightning opening watches the cruise ship; the calm one pans in from the left.
    const float x = s.lightning ? kCruiseAt.x - 1.5f : -11.28f;
    return pieces::SceneCamera(w, x, kSky);
}

void BuildSea(World& w) {
    auto& sea = w.CreateObject("Sea");
    // The row is placed by its middle: -0.6 - 14 / 2 = -7.6, so the top edge of the water lies on
    // the horizon.
    pieces::TileRow(w, sea, "Water", "sea/sea.svg", kSeaTile, kSeaFrom, kSeaTo, kHorizonY - kSeaTile.y / 2, kSeaOrder);
    // Crests scattered over the swell, each rocking to its own beat.
    int i = 0;
    for (float x = kSeaFrom + 2.0f; x < kSeaTo; x += 3.7f) {
        // Four rows in turn, at y = -1.5, -2.8, -4.1 and -5.4. The value of i is read here before
        // the name raises it.
        const float y = kHorizonY - 0.9f - static_cast<float>(i % 4) * 1.3f;
        auto& wave = Sprite(w, "Wave" + std::to_string(++i), &sea, "sea/wave.svg", {x, y, 0}, kWaveOrder);
        wave.width = kWaveWidth;
        // By now i is one higher than it was for y, so the first wave gets 1.6 + 0.2 = 1.8. Rows
        // repeat after four waves and beats after three, so the same pair comes back only after
        // twelve.
        wave.gameObject().AddComponent<engine::Animator>().SetDefault(
            engine::Motion::Bob({0.25f, 0.08f, 0}, 1.6f + 0.2f * static_cast<float>(i % 3)));
    }
    i = 0;
    for (glm::vec2 at : kClouds) {
        auto& cloud = Sprite(w, "Cloud" + std::to_string(++i), &sea, "sea/cloud.svg", {at, 0}, kCloudOrder);
        cloud.width = kCloudWidth;
    }
}

// A burning window: flames on the object, smoke as its first child, the "Fire" box the spray meets.
void BuildFire(World& w, GameObject& parent, const std::string& name, glm::vec3 at) {
    auto& fire = w.CreateObject(name, &parent);
    fire.transform().SetPosition(at);
    pieces::SetAlight(w, fire, name, {kSmokeOrder, kFlameOrder, kFireBox, FireExtinguishShipScene::kFireTag});
}

void BuildCruiseShip(World& w, ShipSceneManager& m, const SeaRescue& s) {
    // With lightning the ship starts whole, and the manager gets the damaged picture below to swap
    // in. In the calm opening it is damaged from the start.
    auto& ship = Sprite(w, "Cruze", nullptr, s.lightning ? "sea/cruise_ship.svg" : "sea/cruise_ship_damaged.svg",
                        kCruiseAt, kCruiseOrder);
    ship.width = kCruiseWidth;
    m.Cruze = ship.gameObject();
    m.cruzeSprite = ship;
    m.CruzeDamageSprite = "sea/cruise_ship_damaged.svg";
    auto& bolt = Sprite(w, "ThunderBolt", nullptr, "sea/thunderbolt.svg", kBoltAt, kBoltOrder);
    bolt.width = kBoltWidth;
    bolt.gameObject().SetActive(false);
    m.ThunderBolt = bolt.gameObject();

    auto& fires = w.CreateObject("Fire");
    int i = 0;
    for (glm::vec3 at : s.fires) BuildFire(w, fires, "ShipFire" + std::to_string(++i), at);
    // Struck by lightning, the ship catches fire in front of the child; otherwise it burns already.
    fires.SetActive(!s.lightning);
    m.Fire = fires;
}

// Carries the three objects of one person from BuildPerson to BuildPeople, which copies them into
// the manager's separate fields.
struct PersonParts {
    GameObject* person;
    GameObject* bottom;
    GameObject* wave;
};

PersonParts BuildPerson(World& w, GameObject& passengers, const Person& p) {
    auto& person = Empty(w, p.name, &passengers, p.onDeck);
    person.transform().SetLocalScale(glm::vec3(kOnDeckScale));
    person.SetTag(TubeDragDrop::kKidTag);
    auto& box = person.AddComponent<engine::BoxCollider2D>();
    // The ring finds them in the water, where they are smallest in the storm.
    const float inWater = std::min(ShipSceneManager::kLightningWaterScale, ShipSceneManager::kCalmWaterScale);
    box.size = pieces::ForgivingBox(kKidBox, glm::vec2(kRingRadius), inWater);
    box.offset = {kKidBoxAt, 0.0f};
    box.isTrigger = true;
    // The first child is the call for help, put away once the ring is caught.
    auto& bubble = Sprite(w, std::string(p.name) + "Help", &person, "sea/help_bubble.svg", kBubbleAt, kBubbleOrder);
    bubble.gameObject().AddComponent<engine::Animator>().SetDefault(engine::Motion::Pulse(0.08f, 0.9f));
    Sprite(w, std::string(p.name) + "Upper", &person, p.sprite, kUpperAt, kUpperOrder)
        .gameObject()
        .AddComponent<engine::Animator>()
        .SetDefault(engine::Motion::Sway({0, 0, 6}, 1.2f));
    auto& legs = Sprite(w, std::string(p.name) + "Bttom", &person, "sea/person_legs.svg", kLegsAt, kLegsOrder);
    auto& ripple = Sprite(w, std::string(p.name) + "Wave", &person, "sea/water_ring.svg", {0, 0, 0}, kRippleOrder);
    ripple.width = kRippleWidth;
    ripple.gameObject().AddComponent<engine::Animator>().SetDefault(engine::Motion::Pulse(0.06f, 1.4f));
    // The ripple starts hidden because the people begin on deck; the manager receives it through
    // BuildPeople.
    ripple.gameObject().SetActive(false);
    return {&person, &legs.gameObject(), &ripple.gameObject()};
}

void BuildPeople(World& w, ShipSceneManager& m, const SeaRescue& s) {
    auto& passengers = Empty(w, "Passengers", nullptr, kPassengersAt);
    const PersonParts boy = BuildPerson(w, passengers, kBoy);
    const PersonParts girl1 = BuildPerson(w, passengers, kGirl1);
    const PersonParts girl2 = BuildPerson(w, passengers, kGirl2);
    m.Boy = *boy.person;
    m.BoyBttom = *boy.bottom;
    m.BoyWave = *boy.wave;
    m.Girl1 = *girl1.person;
    m.Girl1Bttom = *girl1.bottom;
    m.Girl1Wave = *girl1.wave;
    m.Girl2 = *girl2.person;
    m.Girl2Bttom = *girl2.bottom;
    m.Gilr2Wave = *girl2.wave;

    // BuildSeaRescue looks this object up by name to reach its component, so the name must be the
    // same in both places.
    auto& area = Empty(w, "TubeIndicatorTrigger", nullptr, s.peopleAt);
    auto& box = area.AddComponent<engine::BoxCollider2D>();
    box.size = kPeopleBox;
    box.isTrigger = true;
    area.AddComponent<TubeIndicatorTrigger>().PointAt = s.peopleAt;
}

GameObject& Driver(World& w, const std::string& name, GameObject& parent, const char* head, glm::vec3 at) {
    auto& driver = Sprite(w, name, &parent, head, at, kDriverOrder);
    driver.gameObject().transform().SetLocalScale(glm::vec3(kDriverScale));
    return driver.gameObject();
}

// The order is a parameter because the two vessels use different ranges: 14 for the rescue ship
// and 31 for the fire boat.
void Foam(World& w, GameObject& vessel, int order) {
    auto& foam = Sprite(w, vessel.name() + "Foam", &vessel, "sea/wave.svg", {kFoamAt, 0}, order);
    foam.width = kFoamWidth;
}

void BuildRescueShip(World& w, ShipSceneManager& m, TubeIndicatorTrigger& area, const SeaRescue& s) {
    // The name comes from TubeIndicatorTrigger, which shares it, so keep using the constant
    // instead of a text of its own.
    auto& ship = Empty(w, TubeIndicatorTrigger::kRescueShipName, nullptr, {m.StartPos, kRescueShipStartY, 0});
    Sprite(w, "RescueShipPicture", &ship, "sea/rescue_ship.svg", kRescueShipPicture, kRescueShipOrder);
    Foam(w, ship, kFoamOrder);
    auto& box = ship.AddComponent<engine::BoxCollider2D>();
    box.size = kRescueShipBox;
    box.offset = {kRescueShipBoxAt, 0.0f};
    box.isTrigger = true;
    m.RescueShip = ship;
    // Both drivers are built at the same window, and the manager receives both.
    m.YellowBoatBoy = Driver(w, "YellowBoatBoy", ship, "dressup/boy_side_head.svg", kCabinWindow);
    m.YellowBoatGirld = Driver(w, "YellowBoatGirld", ship, "dressup/girl_side_head.svg", kCabinWindow);

    auto& ring = Sprite(w, "Tube", &ship, "sea/ring.svg", kRingAt, kRingOrder);
    // A child of the ring, so the glow moves along when the ring does, one order behind it.
    auto& glow = Sprite(w, "TubeGlow", &ring.gameObject(), "sea/ring_glow.svg", {0, 0, 0}, kRingOrder - 1);
    glow.gameObject().AddComponent<engine::Animator>().SetDefault(engine::Motion::Pulse(0.15f, 0.8f));
    auto& circle = ring.gameObject().AddComponent<engine::CircleCollider2D>();
    circle.radius = kRingRadius;
    circle.isTrigger = true;
    auto& tube = ring.gameObject().AddComponent<TubeDragDrop>();
    tube.Parent = ship;
    tube.spot1 = kSpot1;
    tube.spot2 = kSpot2;
    tube.spot3 = kSpot3;

    // The hand rests on the ring and slides from it towards the people.
    GameObject& hint = Hand(w, "Indicator", &ship, kRingAt);
    m.Indicator = hint;
    // The hand's end point in the ship's space, worked out for a ship standing at EndPos. For
    // kLevel8, x = 2.5 + 2.0 + 0.2 = 4.7 and y = -2.8 + 3.57 - 0.65 = 0.12, which brings the
    // fingertip to the people. A change to EndPos after this line would make the hand miss.
    m.IndicatorSlide =
        s.peopleAt - glm::vec3(m.EndPos, kRescueShipStartY, 0) - glm::vec3(kFingertip, 0) + glm::vec3(0, 0, -1.0f);
    // The trigger area and the manager share this one hand.
    area.Indicator = hint;
}

void BuildFireBoat(World& w, ShipSceneManager& m, const SeaRescue& s) {
    auto& boat = Empty(w, "FireBoat", nullptr, {m.StartPos, kFireBoatStartY, 0});
    const int id = VesselId(s);
    // The result is used without a null check, so the vehicleId of each SeaRescue must be an id in
    // the catalogue.
    const Vehicles kind = VehicleCatalogue::Find(id)->kind;
    const float scale = FireBoatScale(kind);
    // Lifts the figure's middle by half its scaled height, less kSink, so that its bottom lies
    // 0.25 under the waterline. A height of 5 at scale 0.8, for example, would give 2.0 - 0.25 =
    // 1.75.
    const float up = VehicleLayout::Bounds(kind).y / 2 * scale - kSink;
    VehicleFigure f =
        BuildVehicleFigure(w, id, &boat, {.position = {0, up, 0}, .scale = scale, .sortingBase = kFireBoatBase});
    Foam(w, boat, kFireBoatBase + 20);

    GameObject* glasses = f.Part(TruckAssembly::Glasses);
    // The part sits inside a scaled and lifted figure, while the drivers are children of the boat,
    // so its world position is turned into the boat's space. A vessel without this part gets the
    // figure's middle instead.
    const glm::vec3 cabin =
        glasses ? boat.transform().InverseTransformPoint(glasses->transform().position()) : glm::vec3(0, up, 0);
    m.ShipBoy = Driver(w, "ShipBoy", boat, "dressup/boy_side_head.svg", cabin);
    m.ShipGirl = Driver(w, "ShipGirl", boat, "dressup/girl_side_head.svg", cabin);
    // Driver gave both heads the order meant for the rescue ship, 13, which would fall among the
    // orders of this figure, starting at 11.
    for (GameObject* d : {m.ShipBoy.get(), m.ShipGirl.get()})
        d->GetComponent<engine::SpriteRenderer>()->sortingOrder = kFireBoatBase + 10;

    // The spray leaves from the water cannon, up over the cruise ship.
    GameObject* cannon = f.Part(TruckAssembly::WaterTool);
    // The same conversion as for the cabin, with a point one unit right of the middle when the
    // vessel has no water tool. The picture, the splash and the box all hang from this point, so
    // they follow it together.
    const glm::vec3 nozzle =
        cannon ? boat.transform().InverseTransformPoint(cannon->transform().position()) : glm::vec3(1.0f, up, 0);
    auto& spray = Empty(w, "WaterParticle", &boat, nozzle);
    auto& arc = Sprite(w, "Spray", &spray, "sea/spray.svg", kSprayPicture, kSprayOrder);
    arc.width = kSpraySize.x;
    arc.height = kSpraySize.y;
    arc.gameObject().AddComponent<engine::Animator>().SetDefault(engine::Motion::Pulse(0.03f, 0.3f));
    auto& splashAt = Empty(w, "Splash", &spray, kSprayEnd);
    auto& splash = AddEffect(splashAt, Effect::WaterSpray);
    splash.sortingOrder = kSprayOrder + 1;
    auto& box = spray.AddComponent<engine::BoxCollider2D>();
    box.size = kSprayBox;
    box.offset = {kSprayBoxAt, 0.0f};
    box.isTrigger = true;
    spray.AddComponent<FireExtinguishShipScene>();
    spray.SetActive(false);
    m.WaterParticle = spray;

    boat.SetActive(false);
    m.FireBoat = boat;
}

void BuildEffects(World& w, ShipSceneManager& m) {
    // Two bursts whose names differ only in the first letter's case: "Particle" is the small one,
    // and "particle" the large one over the cruise ship. Each goes to the manager's field of the
    // same spelling, so take care not to swap them.
    auto& burst = w.CreateObject("Particle");
    auto& stars = AddEffect(burst, Effect::Confetti);
    stars.shapeRadius = 1.0f;
    stars.sortingOrder = kEffectOrder;
    m.Particle = stars;
    auto& finish = w.CreateObject("particle");
    finish.transform().SetPosition({kCruiseAt.x, kCruiseAt.y + 1.0f, 0});
    auto& big = AddEffect(finish, Effect::Confetti);
    big.shapeRadius = 5.0f;
    // Doubles the preset's own count, so a change to the Confetti preset carries through here.
    big.burstCount *= 2;
    big.sortingOrder = kEffectOrder;
    m.particle = big;
}

void ReportUsers(Events value) {
    AnalyticsReport::ReportCustomEvent(Events::Users, Singleton::GetLevelNumber(), ToString(value));
}

// Skip on a replay: one step short of the goal, then one step, so the mission ends the
// normal way, saved and with its panel.
void SkipMission(engine::Ref<GameObject> button) {
    if (GameObject* b = button.get()) b->SetActive(false);
    if (auto* audio = AudioManager::instance.get()) audio->PlaySingleSFX(audio->completedSound, 0.5f);
    ReportUsers(Events::Skip);
    RescueFireLevelManager* counter = RescueFireLevelManager::Instance.get();
    // With the goal already reached, setting the count back would let the mission finish a second
    // time.
    if (!counter || counter->tempcount >= counter->LevelCompleteCount) return;
    // The count itself stops one short; the event below has to supply the last step, so that
    // whatever listens for the end hears it in the usual way. With a goal of 6 the count would be
    // set to 5.
    counter->tempcount = counter->LevelCompleteCount - 1;
    if (auto* events = EventManager::Instance.get()) events->OnSingleFireExtinguish.Invoke();
}

void GoHome(World& w) {
    ReportUsers(Events::Home);
    // Set before the load, so the flag is already in place when the menu scene is built.
    MainMenu::isHome = true;
    if (auto* audio = AudioManager::instance.get()) audio->PlaySingleSFX(audio->ButtonClick, 1.0f);
    w.LoadScene(SceneNames::MainMenu);
}

// Makes a button that calls a manager method when pressed. The release is left to the caller, who
// adds it to the returned button, because driving and water stop through different methods. The
// Ref makes a press harmless once the manager is gone.
template <class Action>
engine::Button& HeldButton(World& w, const std::string& name, GameObject& parent, const std::string& sprite,
                           glm::vec2 at, ui::Anchor where, ShipSceneManager& m, Action press) {
    auto& button = ui::MakeButton(w, name, parent, sprite, at, drive_ui::kSize, where);
    engine::Ref<ShipSceneManager> ref(m);
    button.onPress.AddListener([ref, press] {
        if (auto* s = ref.get()) (s->*press)();
    });
    return button;
}

void BuildInterface(World& w, ShipSceneManager& m) {
    auto& canvas = ui::MakeCanvas(w, "SeaCanvas", kCanvasOrder).gameObject();
    using stage_ui::CornerSlot;
    auto& back = stage_ui::CornerButton(w, canvas, "BackButton", "ui/button_back.svg", CornerSlot::TopLeft);
    pieces::OnClick(back, m, &ShipSceneManager::Back);
    auto& home = stage_ui::CornerButton(w, canvas, "HomeButton", "ui/button_home.svg", CornerSlot::BesideTopLeft, &back);
    home.onClick.AddListener([&w] { GoHome(w); });
    auto& skip = stage_ui::CornerButton(w, canvas, "SkipButton", "ui/button_skip.svg", CornerSlot::TopRight);
    // The handler takes a Ref to its own button, so SkipMission can hide it and can also cope with
    // its being gone.
    engine::Ref<GameObject> skipRef(skip.gameObject());
    skip.onClick.AddListener([skipRef] { SkipMission(skipRef); });
    m.SkipButton = skip.gameObject();

    m.ProgressBar = stage_ui::BuildBar(w, canvas, "ProgressBar", kBarAt).gameObject();

    engine::Ref<ShipSceneManager> ref(m);
    // Shared by the reverse and go buttons: letting go of either one stops the vessel.
    auto stop = [ref] {
        if (auto* s = ref.get()) s->StopVehicle();
    };
    auto& reverse = HeldButton(w, "ReverseButton", canvas, "fire/button_reverse.svg", kReverseAt, kBottomLeftCorner, m,
                               &ShipSceneManager::ReverseVehicle);
    reverse.onRelease.AddListener(stop);
    m.DeAccerlate = reverse.gameObject();
    auto& go = HeldButton(w, "AccelerateButton", canvas, "fire/button_go.svg", kGoAt, kBottomRightCorner, m,
                          &ShipSceneManager::AccerlateVehicle);
    go.onRelease.AddListener(stop);
    m.Accerlate = go.gameObject();
    auto& water = HeldButton(w, "WaterButton", canvas, "sea/button_water.svg", kWaterAt, kBottomRightCorner, m,
                             &ShipSceneManager::Water);
    water.onRelease.AddListener([ref] {
        if (auto* s = ref.get()) s->StopWater();
    });
    m.WaterButton = water.gameObject();
}

void BuildSeaRescue(World& w, const SeaRescue& s) {
    BuildPersistentServices(w);
    GameObject& camera = BuildCamera(w, s);
    BuildSea(w);

    auto& director = w.CreateObject("ShipSceneManager");
    auto& m = director.AddComponent<ShipSceneManager>();
    m.Camera = camera;
    m.StartLevel = s.lightning;
    // These values must be set before the vessels are built: both are placed at StartPos, and the
    // slide of the hand is worked out from EndPos.
    m.Speed = 5.0f;
    m.StartPos = -33.7f;
    m.EndPos = -2.0f;

    BuildCruiseShip(w, m, s);
    BuildPeople(w, m, s);
    // BuildPeople creates this object, so it must run first; the lookup result is used without a
    // check.
    auto* area = w.Find("TubeIndicatorTrigger")->GetComponent<TubeIndicatorTrigger>();
    BuildRescueShip(w, m, *area, s);
    BuildFireBoat(w, m, s);
    BuildEffects(w, m);
    BuildInterface(w, m);

    m.LevelCompleted = BuildLevelCompletePanel(w).gameObject();
    auto& counter = w.CreateObject("RescueFireLevelManager").AddComponent<RescueFireLevelManager>();
    // One step for each person and one for each fire: kPeople + 3 for kLevel8 and kPeople + 2 for
    // kLevel9. The sum follows the fires list, so adding a fire there raises the goal by itself.
    counter.LevelCompleteCount = kPeople + static_cast<int>(s.fires.size());
    counter.IsLoadWashingScene = false;
    counter.Time = kPanelDelay;
    // The same panel the scene manager holds, so it must be built and stored in LevelCompleted
    // before this line.
    counter.CompletionPanel = m.LevelCompleted;
    BuildLoadingOverlay(w);
}

}  // namespace sea_layout
}  // namespace

void BuildLevel8Scene(engine::World& w) { sea_layout::BuildSeaRescue(w, sea_layout::kLevel8); }
void BuildLevel9Scene(engine::World& w) { sea_layout::BuildSeaRescue(w, sea_layout::kLevel9); }

}  // namespace scenes
