/*
 * Builds a rescue flight with two views that share one helicopter: a burning tower with people on
 * its roof, and a lake where the tank is filled. BuildScene lays everything out once, hides what
 * is not needed at the start and hands the objects to HeliRescueSceneManager, whose methods the
 * buttons call. Each view hangs under a root object of its own, while the helicopter and the
 * interface stand outside both. Water and ladder meet the fires, the lake and the people through
 * trigger boxes. The interface has to be built before the tower, whose lever area takes the lever
 * button from the manager.
 */
#include "scenes/heli_rescue_scene.h"

#include <array>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/click_item.h"
#include "core/effect_presets.h"
#include "core/event_manager.h"
#include "core/singleton.h"
#include "engine/animator.h"
#include "engine/box_collider_2d.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/particle_system.h"
#include "engine/slider.h"
#include "engine/sprite_renderer.h"
#include "engine/world.h"
#include "missions/fire/rescue_fire_level_manager.h"
#include "missions/rescue/falling_water.h"
#include "missions/rescue/heli_rescue_scene_manager.h"
#include "missions/rescue/helilever_trigger.h"
#include "missions/rescue/rescue_detection.h"
#include "missions/rescue/water.h"
#include "scenes/pieces/drive_controls_layout.h"
#include "scenes/pieces/drop_reach.h"
#include "scenes/pieces/loading_pieces.h"
#include "scenes/pieces/stage_interface_piece.h"
#include "scenes/pieces/ui_pieces.h"
#include "scenes/pieces/helicopter_piece.h"
#include "scenes/pieces/world_pieces.h"
#include "scenes/services_piece.h"
#include "services/simple_ads_caller.h"

namespace scenes {

namespace {
namespace heli_rescue_layout {

using pieces::Empty;
using pieces::Sprite;

using engine::GameObject;
using engine::SpriteRenderer;
using engine::World;

constexpr engine::Color kSky = engine::Color::Hex(0x7EC8F0);
constexpr const char* kArt = "heli_rescue/";

// --- the flight ---
constexpr float kStartPoint = 0.0f;
constexpr float kMaxUp = 3.8f;
// Over the lake the helicopter may come down until its tank is in the water.
constexpr float kLakeMaxDown = -0.6f;
constexpr float kSpeed = 10.0f;
constexpr float kHeliScale = 0.5f;
constexpr glm::vec2 kHeliBox{3.6f, 1.5f};
constexpr int kHeliOrder = 20;
// Short enough that it hangs clear of the people's heads while the helicopter flies high.
constexpr float kLadderScale = 0.7f;
constexpr float kGrabScale = kHeliScale * kLadderScale;
constexpr int kClimberOrder = kHeliOrder + 10;

// --- the tank under the helicopter ---
constexpr glm::vec3 kTankBelow{0.2f, -2.3f, 0.0f};
constexpr glm::vec2 kTankSize{0.9f, 1.3f};
// At the lowest flight, -0.6, the tank's middle is at -2.9 and its box reaches down to -3.35,
// while the lake's box begins at -2.8 even before it is grown. Raising kLakeMaxDown or shortening
// the hang eats into that half unit of dip.
constexpr glm::vec2 kTankBox{0.8f, 0.9f};
// From the helicopter's belly down to the tank's ring.
constexpr glm::vec3 kRopeAt{0.0f, 1.15f, 0.0f};
constexpr glm::vec2 kRopeSize{0.12f, 1.1f};
constexpr int kTankOrder = 19;
constexpr int kFallOrder = 18;
// The falling water hangs from the tank's mouth down past the lowest burning windows.
constexpr glm::vec3 kFallAt{0.0f, -3.8f, 0.0f};
// Centred 3.8 below the tank, the picture runs from 0.6 to 7.0 under it. With the helicopter at
// its highest, 3.8, the tank is at 1.5 and the water reaches -5.5. The box is a little shorter and
// ends at -5.3, still past the lowest fires at -4.1.
constexpr glm::vec2 kFallSize{1.5f, 6.4f};
constexpr glm::vec2 kFallBox{1.2f, 6.0f};
// The pictures are tank_0 to tank_6. BuildLakeView makes its list from this count, so a higher
// number needs further pictures to go with it.
constexpr int kTankLevels = 7;

// --- the tower and the city below ---
constexpr float kTowerX = 104.0f;
constexpr float kTowerTop = 0.0f;
constexpr glm::vec2 kTowerPixels{1240.0f, 1000.0f};
constexpr float kRoofY = -0.4f;
// Burning windows in the tower picture's pixels (origin top left).
constexpr std::array<float, 6> kWindowColumns{120, 310, 500, 690, 880, 1070};
constexpr std::array<float, 3> kBurningRows{150, 280, 410};
constexpr float kFireBox = 0.9f;
constexpr glm::vec2 kCityTile{16.0f, 7.0f};
constexpr float kCityTop = -1.2f;
constexpr float kCityFrom = -24.0f;
constexpr float kCityTo = 140.0f;
constexpr float kTileOverlap = 0.05f;
constexpr float kGroundDepth = 6.0f;
// The lever comes out as the helicopter nears the tower.
constexpr glm::vec3 kLeverTriggerAt{93.0f, 1.0f, 0.0f};
// The area spans y -5 to 7, more than the flight's range of -0.6 to 3.8, so it can't be flown over
// or under. The helicopter's box reaches 1.8 to each side and first touches the area at about x
// 90.7, some seven units before the tower's wall at 97.8.
constexpr glm::vec2 kLeverTriggerBox{1.0f, 12.0f};

// People on the roof, left to right, with their pictures.
struct Person {
    float x;
    const char* who;
};
constexpr std::array<Person, 4> kPeople{{{99.6f, "boy"}, {102.6f, "girl"}, {105.4f, "kid"}, {108.4f, "lady"}}};
constexpr glm::vec2 kPersonSize{1.05f, 1.5f};
// Below their raised hands: the ladder hanging from high up passes over them.
constexpr glm::vec2 kPersonBox{0.9f, 1.1f};
constexpr glm::vec3 kPersonBoxAt{0.0f, -0.1f, 0.0f};
constexpr glm::vec3 kHelpAt{0.7f, 1.0f, 0.0f};
constexpr float kHelpWidth = 0.8f;

struct Cloud {
    float x, y, width;
};
constexpr std::array<Cloud, 14> kBuildingClouds{{{-6, 4.2f, 3.0f},
                                                 {5, 1.8f, 2.2f},
                                                 {14, 4.6f, 3.4f},
                                                 {24, 2.4f, 2.4f},
                                                 {33, 4.8f, 2.8f},
                                                 {43, 1.6f, 2.0f},
                                                 {52, 4.0f, 3.2f},
                                                 {61, 2.2f, 2.4f},
                                                 {70, 4.6f, 3.0f},
                                                 {79, 1.9f, 2.2f},
                                                 {88, 4.3f, 3.2f},
                                                 {97, 2.9f, 2.0f},
                                                 {112, 4.5f, 3.0f},
                                                 {121, 2.0f, 2.6f}}};
constexpr std::array<Cloud, 6> kLakeClouds{
    {{-8, 3.8f, 3.0f}, {0, 2.0f, 2.4f}, {8, 4.4f, 3.2f}, {16, 2.6f, 2.2f}, {25, 4.2f, 3.0f}, {33, 2.2f, 2.6f}}};

// --- the lake view ---
constexpr glm::vec2 kHillTile{16.0f, 6.0f};
constexpr float kHillTop = -1.4f;
constexpr float kLakeFrom = -24.0f;
constexpr float kLakeTo = 50.0f;
// Its near shore shows from where the helicopter arrives.
constexpr glm::vec3 kLakeAt{13.0f, -3.3f, 0.0f};
constexpr glm::vec2 kLakeSize{14.0f, 3.6f};
// The water that counts is narrower than the picture, 10 units of its 14: from x 8 to 18 before
// ForgivingBox grows it.
constexpr glm::vec2 kLakeBox{10.0f, 1.2f};
constexpr glm::vec3 kLakeBoxAt{0.0f, -0.1f, 0.0f};
constexpr std::array<float, 5> kLakeTrees{-6.0f, -0.5f, 3.5f, 23.5f, 30.0f};
// The hand points at the near end of the water.
constexpr glm::vec2 kLakeHintAt{-4.0f, 0.2f};

// --- draw orders ---
constexpr int kCityOrder = 0;
constexpr int kCloudOrder = 1;
constexpr int kTowerOrder = 4;
constexpr int kSmokeOrder = 5;
constexpr int kFlameOrder = 6;
constexpr int kPersonOrder = 7;
constexpr int kHelpOrder = 8;
constexpr int kLakeOrder = 3;
constexpr int kHintOrder = 120;
constexpr int kEffectOrder = 110;
constexpr int kCanvasOrder = 10;

// --- the interface, in canvas units ---
constexpr glm::vec2 kBarAt{-420, -100};
constexpr glm::vec2 kBarSize{640, 72};
constexpr glm::vec2 kBarFillInset{20, 18};
constexpr glm::vec2 kReverseAt = drive_ui::FromLeft(0);
constexpr glm::vec2 kForwardAt = drive_ui::FromLeft(1);
constexpr glm::vec2 kDownAt = drive_ui::FromRight(0);
constexpr glm::vec2 kUpAt = drive_ui::FromRight(0, 1);
constexpr glm::vec2 kLeverAt = drive_ui::FromRight(1);
constexpr glm::vec2 kStickAt{0, 40};
constexpr glm::vec2 kStickSize{140, 192};
constexpr glm::vec2 kHandSize{110, 138};
// The hand's fingertip sits at the top left of its picture: it points up at the control.
constexpr glm::vec2 kHandBelow{25, -110};
constexpr float kHandBob = 22.0f;
constexpr float kHandPeriod = 0.8f;
// The lake sign floats in the sky on the camera, left of the helicopter and clear of its tank.
constexpr glm::vec3 kLakeButtonOnCamera{-4.2f, 1.2f, 10.0f};
constexpr float kLakeButtonWidth = 1.5f;
constexpr glm::vec2 kLakeButtonBox{1.6f, 1.6f};
constexpr glm::vec2 kWorldHandBelow{0.25f, -0.95f};
constexpr float kWorldHand = 1.0f;

constexpr ui::Anchor kTopRightCorner{{1, 1}, {0.5f, 0.5f}};
constexpr ui::Anchor kBottomLeftCorner{{0, 0}, {0.5f, 0.5f}};
constexpr ui::Anchor kBottomRightCorner{{1, 0}, {0.5f, 0.5f}};
constexpr ui::Anchor kBottomMiddle{{0.5f, 0}, {0.5f, 0}};

std::string Art(const std::string& file) { return kArt + file; }

// A row of tiles laid edge to edge, their tops on `top`.
void Tiles(World& w, GameObject& parent, const std::string& name, const std::string& sprite, glm::vec2 tile, float from,
           float to, float top, int order) {
    // TileRow takes the middle of a row, so half the height comes off the top edge: the city's top
    // of -1.2 becomes -1.2 - 3.5 = -4.7.
    pieces::TileRow(w, parent, name, sprite, tile, from, to, top - tile.y / 2, order);
}

// Plain ground under a row of tiles, down past the bottom of the tallest screens.
void Ground(World& w, GameObject& parent, const std::string& sprite, float from, float to, float top) {
    // One stretched picture covers the whole length. Callers pass the bottom edge of their row as
    // top, and the patch is raised by the overlap so that no gap shows. The city's row ends at
    // -8.2, so its ground covers -8.15 down to -14.15.
    auto& ground =
        Sprite(w, "Ground", &parent, sprite, {(from + to) / 2, top - kGroundDepth / 2 + kTileOverlap, 0}, kCityOrder);
    ground.width = to - from;
    ground.height = kGroundDepth;
}

// N comes from the array, so the lists of 14 and 6 clouds share this code. The clouds are children
// of their view and come and go with it.
template <std::size_t N>
void Clouds(World& w, GameObject& parent, const std::array<Cloud, N>& clouds) {
    int i = 0;
    for (const Cloud& c : clouds) {
        auto& cloud = Sprite(w, "Cloud" + std::to_string(++i), &parent, Art("cloud.svg"), {c.x, c.y, 0}, kCloudOrder);
        cloud.width = c.width;
    }
}

// A burning window: flames on the object, smoke as its first child, the "Fire" box the water meets.
void BuildFire(World& w, GameObject& parent, const std::string& name, glm::vec3 at) {
    // The place is a world position, worked out by the caller from kTowerX, so it is set on the
    // finished child. Taken as a local place it would be added to the tower's own. The tag comes
    // from FallingWater itself, so the fire and the water that looks for it can't drift apart.
    auto& fire = w.CreateObject(name, &parent);
    fire.transform().SetPosition(at);
    pieces::SetAlight(w, fire, name, {kSmokeOrder, kFlameOrder, kFireBox, FallingWater::kFireTag, 0.5f});
}

// The target is given in the parent's units, and the picture's middle goes to the right of it and
// below, so that the fingertip lands on it. The hand comes back hidden; a caller that wants it
// from the start switches it on.
GameObject& WorldHand(World& w, const std::string& name, GameObject& parent, glm::vec2 pointAt) {
    auto& hand = Sprite(w, name, &parent, "stage/hand.svg", {pointAt + kWorldHandBelow, -1.0f}, kHintOrder);
    hand.width = kWorldHand;
    hand.gameObject().AddComponent<engine::Animator>().SetDefault(engine::Motion::Bob({0, 0.2f, 0}, kHandPeriod));
    hand.gameObject().SetActive(false);
    return hand.gameObject();
}

// A person on the roof, waving, with the back view that climbs the ladder.
void BuildPerson(World& w, GameObject& roof, const Person& p, int n) {
    const std::string name = "Person" + std::to_string(n);
    auto& person = w.CreateObject(name, &roof);
    // The person is placed by the middle, so half the height of 1.5 is added to the roof line:
    // -0.4 + 0.75 = 0.35 puts the feet on the roof.
    person.transform().SetPosition({p.x, kRoofY + kPersonSize.y / 2, 0});
    auto& figure =
        Sprite(w, name + "Figure", &person, Art(std::string("person_") + p.who + ".svg"), {0, 0, 0}, kPersonOrder);
    figure.width = kPersonSize.x;
    figure.height = kPersonSize.y;
    figure.gameObject().AddComponent<engine::Animator>().SetDefault(
        engine::Motion::Sway({0, 0, 6}, 1.2f + 0.15f * static_cast<float>(n)));
    auto& help = Sprite(w, name + "Help", &person, Art("help.svg"), kHelpAt, kHelpOrder);
    help.width = kHelpWidth;
    help.gameObject().AddComponent<engine::Animator>().SetDefault(engine::Motion::Pulse(0.12f, 0.9f));
    // The growth is taken from half the ladder's grab box, brought to world size by kGrabScale, so
    // a change to the ladder's scale changes the people's boxes too.
    auto& box = person.AddComponent<engine::BoxCollider2D>();
    // The people stand well apart, so their grown boxes never meet.
    box.size = pieces::ForgivingBox(kPersonBox, kLadderGrabBox * kGrabScale / 2.0f);
    box.offset = kPersonBoxAt;
    box.isTrigger = true;
    auto& detection = person.AddComponent<RescueDetection>();
    // The ladder hangs inside the scaled helicopter, so its scale in the world is 0.5 * 0.7 =
    // 0.35. Divided by that, the climber is 3.0 wide and about 4.3 high, and on the ladder it is
    // drawn at the person's own 1.05 by 1.5. Under the unscaled person it would look nearly three
    // times too large, so it has to stay hidden until it is moved there.
    auto& climber =
        Sprite(w, name + "Climber", &person, Art(std::string("climber_") + p.who + ".svg"), {0, 0, 0}, kClimberOrder);
    // Climbs on a grab area of the ladder, in the ladder's units.
    climber.width = kPersonSize.x / kGrabScale;
    climber.height = kPersonSize.y / kGrabScale;
    climber.gameObject().SetActive(false);
    detection.BackPose = climber.gameObject();
}

void BuildTowerView(World& w, HeliRescueSceneManager& m, GameObject& view) {
    Clouds(w, view, kBuildingClouds);
    auto& city = Empty(w, "City", &view);
    Tiles(w, city, "Block", Art("city.svg"), kCityTile, kCityFrom, kCityTo, kCityTop, kCityOrder);
    Ground(w, city, Art("ground_street.svg"), kCityFrom, kCityTo, kCityTop - kCityTile.y);

    const glm::vec2 size = kTowerPixels / 100.0f;
    const glm::vec3 centre{kTowerX, kTowerTop - size.y / 2, 0};
    auto& tower = Sprite(w, "Tower", &view, Art("tower.svg"), centre, kTowerOrder);
    tower.width = size.x;
    tower.height = size.y;
    int n = 0;
    for (float row : kBurningRows)
        for (float column : kWindowColumns) {
            // Picture pixels run down from the top while world y runs up, hence the minus; 100
            // pixels make a unit. Column 120 in row 150 gives x 104 - 6.2 + 1.2 = 99.0 and y -1.5.
            // The last fire, column 1070 in row 410, is at 108.5, -4.1.
            const glm::vec3 at{kTowerX - size.x / 2 + column / 100.0f, kTowerTop - row / 100.0f, 0};
            BuildFire(w, tower.gameObject(), "Fire" + std::to_string(++n), at);
        }

    auto& roof = Empty(w, "Roof", &view);
    n = 0;
    for (const Person& p : kPeople) BuildPerson(w, roof, p, ++n);

    auto& area = Empty(w, "HelileverTrigger", &view, kLeverTriggerAt);
    auto& box = area.AddComponent<engine::BoxCollider2D>();
    box.size = kLeverTriggerBox;
    box.isTrigger = true;
    // This copies the reference as it stands now; an m.Lever filled in later would not reach the
    // trigger.
    area.AddComponent<HelileverTrigger>().Lever = m.Lever;
}

void BuildLakeView(World& w, GameObject& view) {
    Clouds(w, view, kLakeClouds);
    auto& hills = Empty(w, "Hills", &view);
    Tiles(w, hills, "Hill", Art("hills.svg"), kHillTile, kLakeFrom, kLakeTo, kHillTop, kCityOrder);
    Ground(w, hills, Art("ground_grass.svg"), kLakeFrom, kLakeTo, kHillTop - kHillTile.y);
    int i = 0;
    for (float x : kLakeTrees) {
        auto& tree = Sprite(w, "Tree" + std::to_string(++i), &view, "fire/tree.svg", {x, -2.2f, 0}, kLakeOrder - 1);
        tree.width = 2.0f;
    }
    auto& lake = Sprite(w, "Lake", &view, Art("lake.svg"), kLakeAt, kLakeOrder);
    lake.width = kLakeSize.x;
    lake.height = kLakeSize.y;
    // The near half of the water over the tank, so the tank dips into it.
    auto& front = Sprite(w, "LakeFront", &lake.gameObject(), Art("lake_front.svg"), {0, 0, 0}, kTankOrder + 1);
    front.width = kLakeSize.x;
    front.height = kLakeSize.y;
    auto& box = lake.gameObject().AddComponent<engine::BoxCollider2D>();
    box.size = pieces::ForgivingBox(kLakeBox, kTankBox / 2.0f);
    box.offset = kLakeBoxAt;
    box.isTrigger = true;
    auto& water = lake.gameObject().AddComponent<Water>();
    // The order of the list matters: entry 0 is the picture BuildHelicopter first gives the tank,
    // and the fuller ones follow up to tank_6.
    for (int level = 0; level < kTankLevels; ++level)
        water.WaterFillSprite.push_back(Art("tank_" + std::to_string(level) + ".svg"));
    water.WaterIndicator = WorldHand(w, "LakeIndicator", lake.gameObject(), kLakeHintAt);
    // The lake view as a whole is inactive at first, so the hand can be switched on already and
    // appears together with the water.
    water.WaterIndicator->SetActive(true);
}

// The helicopter of the run on its rig, with what this mission hangs on it: the box the
// lever area knows it by, the tank and its water, and the burst it makes.
GameObject& BuildHelicopter(World& w, HeliRescueSceneManager& m) {
    // The figure has no parent, so it stays when tower and lake are switched. Places and sizes
    // below are world units divided by kHeliScale, because the root is scaled: the tank's -2.3
    // becomes -4.6. The tank's children are divided just once as well, since the tank gets a
    // picture size and no scale of its own.
    HelicopterFigure f = BuildHelicopterFigure(w, Singleton::SelectedLevel, nullptr,
                                               {.position = {kStartPoint, kMaxUp, 0.0f},
                                                .scale = kHeliScale,
                                                .sortingBase = kHeliOrder,
                                                .ladderScale = kLadderScale});
    GameObject& heli = *f.root;
    auto& box = heli.AddComponent<engine::BoxCollider2D>();
    box.size = kHeliBox / kHeliScale;
    box.isTrigger = true;

    auto& tank = Sprite(w, "WaterTank", &heli, Art("tank_0.svg"), kTankBelow / kHeliScale, kTankOrder);
    tank.width = kTankSize.x / kHeliScale;
    tank.height = kTankSize.y / kHeliScale;
    // The tag marks the tank for Water, so that it can be told from the helicopter's own box,
    // which is a trigger too.
    tank.gameObject().SetTag(Water::kTankTag);
    auto& tankBox = tank.gameObject().AddComponent<engine::BoxCollider2D>();
    tankBox.size = kTankBox / kHeliScale;
    tankBox.isTrigger = true;
    auto& rope = Sprite(w, "TankRope", &tank.gameObject(), Art("tank_rope.svg"), kRopeAt / kHeliScale, kTankOrder - 1);
    rope.width = kRopeSize.x / kHeliScale;
    rope.height = kRopeSize.y / kHeliScale;
    // Rope and falling water are children of the tank and can't be seen while it is off. The water
    // has a switch of its own besides, so a visible tank need not be pouring.
    tank.gameObject().SetActive(false);
    m.WaterObject = tank.gameObject();

    auto& fall =
        Sprite(w, "WaterParticles", &tank.gameObject(), Art("water_fall.svg"), kFallAt / kHeliScale, kFallOrder);
    fall.width = kFallSize.x / kHeliScale;
    fall.height = kFallSize.y / kHeliScale;
    // Spray, picture and box sit on one object, so a single switch starts and stops both the water
    // that is seen and the water that meets the fires.
    auto& spray = AddEffect(fall.gameObject(), Effect::WaterSpray);
    spray.sortingOrder = kFallOrder + 1;
    auto& fallBox = fall.gameObject().AddComponent<engine::BoxCollider2D>();
    fallBox.size = kFallBox / kHeliScale;
    fallBox.isTrigger = true;
    fall.gameObject().AddComponent<FallingWater>();
    fall.gameObject().SetActive(false);
    m.WaterParticles = fall.gameObject();

    auto& burstAt = Empty(w, "Particle", &heli);
    auto& burst = AddEffect(burstAt, Effect::Confetti);
    burst.shapeRadius = 1.5f;
    burst.sortingOrder = kEffectOrder;
    m.Particle = burst;
    m.Helicopter = heli;
    m.LadderObject = f.ladder;
    return heli;
}

// A hand under a control of the interface, bobbing, hidden until its moment.
GameObject& UiHand(World& w, const std::string& name, GameObject& control) {
    // As a child of its button the hand moves with it and disappears with it. It takes no touches,
    // since it could otherwise catch a finger meant for a button it overlaps.
    auto& hand = ui::MakeImage(w, name, control, "stage/hand.svg", kHandBelow, kHandSize);
    hand.raycastTarget = false;
    hand.gameObject().AddComponent<engine::Animator>().SetDefault(engine::Motion::Bob({0, kHandBob, 0}, kHandPeriod));
    hand.gameObject().SetActive(false);
    return hand.gameObject();
}

// Three pieces are nested: the frame, an area inset by 20 and 18 so the fill stays within the
// frame's border, and the fill that the slider sizes. The bar only displays: the slider is not
// interactable and both pictures let touches through.
engine::Slider& Bar(World& w, const std::string& name, GameObject& canvas, const char* fillSprite) {
    auto& frame = ui::MakeImage(w, name, canvas, "ui/loading_bar_frame.svg", kBarAt, kBarSize, kTopRightCorner);
    frame.raycastTarget = false;
    auto& area = ui::Fill(w, "FillArea", frame.gameObject());
    area.Stretch(kBarFillInset, kBarFillInset);
    auto& fill = ui::Fill(w, "Fill", area.gameObject());
    auto& fillImage = fill.gameObject().AddComponent<engine::Image>();
    fillImage.sprite = fillSprite;
    fillImage.raycastTarget = false;
    auto& bar = frame.gameObject().AddComponent<engine::Slider>();
    bar.fillRect = fill;
    bar.interactable = false;
    return bar;
}

// Wires a button that is held down: pressing calls one method of the manager and letting go calls
// the other, so a movement needs its matching stop here. The listeners keep a Ref and test it at
// each event, so a button that outlives the manager does nothing instead of calling into a dead
// object.
template <class A, class B>
void Held(engine::Button& button, HeliRescueSceneManager& m, A press, B release) {
    engine::Ref<HeliRescueSceneManager> ref(m);
    button.onPress.AddListener([ref, press] {
        if (auto* s = ref.get()) (s->*press)();
    });
    button.onRelease.AddListener([ref, release] {
        if (auto* s = ref.get()) (s->*release)();
    });
}

void BuildInterface(World& w, HeliRescueSceneManager& m, GameObject& canvas) {
    auto& home =
        stage_ui::CornerButton(w, canvas, "HomeButton", "ui/button_home.svg", stage_ui::CornerSlot::TopLeft);
    pieces::OnClick(home, m, &HeliRescueSceneManager::Home);

    m.LevelProgressBar = Bar(w, "LevelProgressBar", canvas, "ui/loading_bar_fill.svg").gameObject();
    auto& waterBar = Bar(w, "WaterProgressBar", canvas, "ui/loading_bar_fill.svg");
    // Both bars are made by Bar with the same place and size, so the water bar covers the level's
    // bar as soon as it is shown.
    waterBar.gameObject().SetActive(false);
    m.WaterProgressBar = waterBar.gameObject();

    auto& stick = ui::MakeImage(w, "Steering", canvas, Art("stick.svg"), kStickAt, kStickSize, kBottomMiddle);
    stick.raycastTarget = false;
    m.Steering = stick.gameObject();

    const glm::vec2 size = drive_ui::kSize;
    using M = HeliRescueSceneManager;
    auto& reverse =
        ui::MakeButton(w, "ReverseButton", canvas, "fire/button_reverse.svg", kReverseAt, size, kBottomLeftCorner);
    Held(reverse, m, &M::ReverseVehicle, &M::StopVehicle);
    auto& forward =
        ui::MakeButton(w, "ForwardButton", canvas, "fire/button_go.svg", kForwardAt, size, kBottomLeftCorner);
    Held(forward, m, &M::AccerlateVehicle, &M::StopVehicle);
    auto& up = ui::MakeButton(w, "UpButton", canvas, Art("button_up.svg"), kUpAt, size, kBottomRightCorner);
    Held(up, m, &M::MoveUp, &M::ResumeIdle);
    auto& down = ui::MakeButton(w, "DownButton", canvas, Art("button_down.svg"), kDownAt, size, kBottomRightCorner);
    Held(down, m, &M::MoveDown, &M::ResumeIdle);
    // Go by the parent given here when showing a hand: DownIndicator hangs under the forward
    // button and UpIndicator under the down button.
    m.DownIndicator = UiHand(w, "DownIndicator", forward.gameObject());
    m.UpIndicator = UiHand(w, "UpIndicator", down.gameObject());

    auto& lever = ui::MakeButton(w, "Lever", canvas, Art("button_lever.svg"), kLeverAt, size, kBottomRightCorner);
    pieces::OnClick(lever, m, &M::DownLadder);
    m.LeverIndicator = UiHand(w, "LeverIndicator", lever.gameObject());
    lever.gameObject().SetActive(false);
    m.Lever = lever.gameObject();

    auto& drop =
        ui::MakeButton(w, "WaterThrowButton", canvas, Art("button_drop.svg"), kLeverAt, size, kBottomRightCorner);
    Held(drop, m, &M::DropWater, &M::StopWater);
    // This button stands in the lever's own place. Both begin hidden, and with both switched on
    // they would lie on top of each other.
    drop.gameObject().SetActive(false);
    m.WaterThrowButton = drop.gameObject();
}

// The sign is a sprite on the camera and not part of the canvas, so it follows the flight but
// needs a collider and a ClickItem to be tapped. Its order of 119 puts it just behind the pointing
// hands.
void BuildLakeButton(World& w, HeliRescueSceneManager& m, GameObject& camera) {
    auto& sign = Sprite(w, "WaterSceneButton", &camera, Art("lake_sign.svg"), kLakeButtonOnCamera, kHintOrder - 1);
    sign.width = kLakeButtonWidth;
    sign.gameObject().AddComponent<engine::BoxCollider2D>().size = kLakeButtonBox;
    sign.gameObject().AddComponent<ClickItem>(ClickItem::Buttons::WaterScene);
    sign.gameObject().SetActive(false);
    m.WaterSceneButton = sign.gameObject();
}


void BuildScene(World& w) {
    BuildPersistentServices(w);
    GameObject& camera = pieces::SceneCamera(w, kStartPoint, kSky);

    auto& tower = w.CreateObject("RescueScene");
    auto& lake = w.CreateObject("WaterScene");
    auto& canvas = ui::MakeCanvas(w, "HeliCanvas", kCanvasOrder).gameObject();

    auto& director = w.CreateObject("HeliRescueSceneManager");
    auto& m = director.AddComponent<HeliRescueSceneManager>();
    m.camera = camera;
    m.Speed = kSpeed;
    m.StartPoint = kStartPoint;
    m.MaxUp = kMaxUp;
    m.MaxDown = kLakeMaxDown;
    m.RescueSceneObject = tower;
    m.WaterSceneObject = lake;
    // The lake is switched off before it is filled, so what BuildLakeView adds belongs to an
    // inactive view from the beginning. The tower stays on and is the view the level opens with.
    lake.SetActive(false);
    auto& ads = w.CreateObject("AdsCaller").AddComponent<SimpleAdsCaller>();
    ads.preference = SimpleAdsCaller::ShowAds;
    m.adsCaller = ads;

    BuildInterface(w, m, canvas);
    BuildLakeButton(w, m, camera);
    BuildTowerView(w, m, tower);
    BuildLakeView(w, lake);
    BuildHelicopter(w, m);

    // Four people and 6 * 3 fires make 22 steps, counted from the same arrays that build them, so
    // a new person or row of windows is included by itself. The manager and the counter share this
    // total, while RescueLevelCompleteCount holds the people alone.
    const int steps = static_cast<int>(kPeople.size() + kWindowColumns.size() * kBurningRows.size());
    m.RescueLevelCompleteCount = static_cast<int>(kPeople.size());
    m.MaxLevelCount = steps;
    w.CreateObject("RescueFireLevelManager").AddComponent<RescueFireLevelManager>().LevelCompleteCount = steps;
    BuildLoadingOverlay(w);
}

}  // namespace heli_rescue_layout
}  // namespace

void BuildLevel5Scene(engine::World& w) { heli_rescue_layout::BuildScene(w); }

}  // namespace scenes
