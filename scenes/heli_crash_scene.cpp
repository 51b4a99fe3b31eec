/*
 * Builds one level's world in a single pass: the burning land, a helicopter with its wreck and
 * fires, three climbers, and a second stage with a fire engine. The code only creates objects,
 * hides those that belong to later moments and hands references to HeliCrashSceneManager and
 * FireSceneManager, which run the action. The wreck's fires join the two halves: BuildHelicopter
 * makes them under the helicopter, a Crash carries them along, and BuildFireScene lists them for
 * its trigger and counts them as the work to be done. For that reason the helicopter must be built
 * before the fire stage.
 */
#include "scenes/heli_crash_scene.h"

#include <string>

#include <glm/glm.hpp>

#include "core/effect_presets.h"
#include "core/event_manager.h"
#include "core/singleton.h"
#include "core/sound_bank.h"
#include "core/vehicle_catalogue.h"
#include "core/vehicle_layout.h"
#include "engine/animator.h"
#include "engine/box_collider_2d.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/particle_system.h"
#include "engine/rope.h"
#include "engine/sprite_paint.h"
#include "engine/sprite_renderer.h"
#include "engine/world.h"
#include "missions/fire/drag_pipe.h"
#include "missions/fire/fire.h"
#include "missions/fire/fire_scene_manager.h"
#include "missions/fire/fire_trigger.h"
#include "missions/fire/rescue_fire_level_manager.h"
#include "missions/fire/show_on_pan_complete.h"
#include "missions/rescue/heli_crash_scene_manager.h"
#include "missions/rescue/helicopter.h"
#include "missions/rescue/touch_answer.h"
#include "scenes/pieces/fire_fighting_piece.h"
#include "scenes/pieces/helicopter_piece.h"
#include "scenes/pieces/loading_pieces.h"
#include "scenes/pieces/stage_interface_piece.h"
#include "scenes/pieces/ui_pieces.h"
#include "scenes/pieces/world_pieces.h"
#include "scenes/services_piece.h"

namespace scenes {

namespace {
namespace heli_crash_layout {

using engine::GameObject;
using engine::World;
using pieces::Empty;
using pieces::OnClick;
using pieces::Sprite;

constexpr engine::Color kSky = engine::Color::Hex(0x7EC8F0);

// --- the land, back to front ---
constexpr float kLandFrom = -56.0f;
constexpr float kLandTo = 28.0f;
constexpr float kTileWidth = 14.0f;
constexpr float kTileOverlap = 0.05f;
constexpr float kHorizonY = -0.6f;
constexpr glm::vec2 kHillsSize{kTileWidth, 4.0f};
// The hills' foot goes 0.2 under the horizon, to y -0.8, and the meadow drawn over it starts at
// -0.6, so no strip of sky shows between the two.
constexpr float kHillsOverMeadow = 0.2f;
constexpr glm::vec2 kMeadowSize{kTileWidth, 2.4f};
// The kerb the fire engine's wheels stand on; the street tile starts a little above it.
constexpr float kGroundY = -3.2f;
constexpr glm::vec2 kStreetSize{kTileWidth, 5.0f};
constexpr float kStreetAboveKerb = 0.3f;
// Below the street tiles, down past the bottom of a square screen.
constexpr glm::vec2 kUnderRoadSize{kTileWidth, 6.0f};
constexpr float kTreeWidth = 2.2f;
constexpr float kTreeRowY = kHorizonY + 1.3f;
constexpr engine::ParticleSettings::Range kTreeFlameSize{0.6f, 1.1f};
constexpr float kTreeFlameSpread = 0.6f;
// Trees along the foot of the hills, by x; the burnt ones burn, the others wait their turn.
constexpr float kTrees[] = {-44.0f, -37.0f, -27.5f, -19.0f, -9.5f, 7.0f, 16.0f};
constexpr float kBurningTrees[] = {-40.5f, -33.0f, -23.0f, -14.5f, -5.0f, 2.5f, 11.5f, 20.0f};

constexpr int kHillsOrder = -6;
// Higher numbers are drawn in front. The tree flames at -3 come between the trees at -4 and the
// meadow at -2, so the grass covers whatever hangs below the horizon.
constexpr int kTreeOrder = -4;
constexpr int kTreeFlameOrder = -3;
constexpr int kMeadowOrder = -2;
constexpr int kStreetOrder = 0;
constexpr int kHeliBase = 3;
constexpr int kWreckOrder = kHeliBase + 2;
constexpr int kSmokeOrder = 8;
constexpr int kFlameOrder = 9;
constexpr int kPeopleOrder = 12;
constexpr int kCloudOrder = -8;
constexpr int kHintOrder = 100;
constexpr int kEffectOrder = 110;
constexpr int kCrashCanvasOrder = 11;
constexpr int kFireCanvasOrder = 10;

// --- the flight ---
constexpr float kCameraStartX = -16.0f;
constexpr glm::vec3 kHeliStart{-32.0f, 0.8f, 0.0f};
constexpr float kHeliScale = 0.8f;
constexpr float kLadderScale = 0.5f;
// Where it hovers: straight above the place the wreck will lie.
constexpr float kEndPosX = HeliCrashSceneManager::kWreckSeen.x;
// The door sill as the ladder hangs from it, in the helicopter's units.
constexpr glm::vec2 kSillOnHeli{0.93f, -0.84f};
constexpr float kPersonWidth = 0.75f;
// The height, 0.75 * 1.6 = 1.2, serves the tap box; the sprites are given just their width. With
// kFloorPos at -2.3 the feet come to -2.9, which is the top edge of the street tiles.
constexpr glm::vec2 kPersonSize{kPersonWidth, kPersonWidth * 1.6f};
constexpr float kPersonBelowSill = 0.55f;
// Where the climbers' middles are when their feet reach the field.
constexpr float kFloorPos = -2.3f;

// --- the wreck, in the helicopter's units ---
constexpr glm::vec3 kWreckAt{0.0f, 0.0f, 0.0f};
constexpr glm::vec2 kWreckSize{7.6f, 3.2f};
constexpr glm::vec3 kWreckFires[] = {{0.2f, 0.0f, 0.0f}, {2.5f, -0.5f, 0.0f}, {-1.2f, -0.4f, 0.0f}};
constexpr float kFireBox = 1.8f;
constexpr engine::ParticleSettings::Range kWreckFlameSize{0.6f, 1.0f};
constexpr float kWreckFlameSpread = 0.5f;

// --- the fire engine ---
constexpr float kTruckStartX = -20.0f;
constexpr float kTruckEndX = -7.5f;
constexpr float kZoneX = kTruckEndX + 2.0f;
constexpr glm::vec2 kZoneBox{0.6f, 4.0f};
// The wreck lies well off the road, so this engine's hose is long.
constexpr float kHoseReach = 11.5f;
constexpr float kPanTo = -10.0f;
constexpr float kPanSeconds = 3.0f;

// Children of the camera sit on the scene's plane, in front of the lens.
constexpr float kOnThePlane = -engine::Camera::kDefaultZ;
constexpr glm::vec3 kCloud1At{-4.6f, 3.9f, kOnThePlane};
constexpr glm::vec3 kCloud2At{4.2f, 3.4f, kOnThePlane};
constexpr float kCloudWidth = 2.6f;
constexpr glm::vec3 kGoHintAt{4.0f, 2.3f, kOnThePlane};
constexpr float kGoHintWidth = 2.2f;

constexpr glm::vec2 kHeliTouchGrow{1.3f, 1.0f};

// A tap on the flying helicopter or on a person gets a breath and a sound, though the
// script has nothing for the child to do yet.
void AnswerTaps(GameObject& o, glm::vec2 size, const char* sound) {
    o.AddComponent<engine::BoxCollider2D>().size = size;
    o.AddComponent<TouchAnswer>().Sound = GameSoundBank().Get(sound);
}

// The picture is the middle of a file name: boy gives rescue/heli_crash_boy_back.svg for the
// climber and rescue/heli_crash_boy_front.svg for the walker.
struct Person {
    const char* name;
    const char* picture;
};
constexpr Person kPeople[] = {{"Boy", "boy"}, {"Girl", "girl"}, {"Girl1", "girl1"}};

// Clouds and hint are children of the camera, so they keep their place on the screen while the
// view pans over the land. Their order counts: another child created ahead of the hint would push
// it out of third place.
GameObject& BuildCamera(World& w) {
    auto& camera = pieces::SceneCamera(w, kCameraStartX, kSky);
    // The third child is the fire engine's "drive this way" hint, shown once it can drive.
    Sprite(w, "Cloud1", &camera, "fire/cloud.svg", kCloud1At, kCloudOrder).width = kCloudWidth;
    Sprite(w, "Cloud2", &camera, "fire/cloud.svg", kCloud2At, kCloudOrder).width = kCloudWidth * 0.8f;
    auto& go = Sprite(w, "DriveHint", &camera, "fire/drive_hint.svg", kGoHintAt, kHintOrder);
    go.width = kGoHintWidth;
    go.gameObject().AddComponent<engine::Animator>().SetDefault(engine::Motion::Bob({0.35f, 0, 0}, 0.9f).Hop());
    go.gameObject().SetActive(false);
    camera.AddComponent<ShowOnPanComplete>().Target = go.gameObject();
    return camera;
}

void Row(World& w, GameObject& parent, const std::string& name, const std::string& sprite, glm::vec2 size, float y,
         int order) {
    pieces::TileRow(w, parent, name, sprite, size, kLandFrom, kLandTo, y, order);
}

// The smoke hangs from the flames' object, 0.8 above it, so hiding or moving the flames takes the
// smoke along. It is drawn one step behind: with order -3 the smoke lands on -4, the trees' own
// layer. Size and spread replace the preset's values, so they are set after AddEffect.
void Flames(World& w, GameObject& parent, glm::vec3 at, int order) {
    auto& flameAt = Empty(w, "Flames", &parent, at);
    auto& flames = AddEffect(flameAt, Effect::Fire);
    flames.sortingOrder = order;
    flames.startSize = kTreeFlameSize;
    flames.shapeRadius = kTreeFlameSpread;
    auto& smokeAt = Empty(w, "Smoke", &flameAt, {0, 0.8f, 0});
    auto& smoke = AddEffect(smokeAt, Effect::Smoke);
    smoke.startColor = {0.17f, 0.17f, 0.23f, 0.8f};
    smoke.sortingOrder = order - 1;
}

// The burning area as the helicopter sees it: hills, woods on fire, the field, the road.
void BuildLand(World& w) {
    auto& land = w.CreateObject("BurningArea");
    Row(w, land, "Hills", "rescue/heli_crash_hills.svg", kHillsSize, kHorizonY - kHillsOverMeadow + kHillsSize.y / 2,
        kHillsOrder);
    int i = 0;
    for (float x : kTrees)
        Sprite(w, "Tree" + std::to_string(++i), &land, "fire/tree.svg", {x, kTreeRowY, 0}, kTreeOrder).width =
            kTreeWidth;
    i = 0;
    for (float x : kBurningTrees) {
        auto& tree = Sprite(w, "BurningTree" + std::to_string(++i), &land, "rescue/heli_crash_burnt_tree.svg",
                            {x, kTreeRowY, 0}, kTreeOrder);
        tree.width = kTreeWidth;
        Flames(w, tree.gameObject(), {0, 0.3f, 0}, kTreeFlameOrder);
    }
    Row(w, land, "Meadow", "rescue/heli_crash_meadow.svg", kMeadowSize, kHorizonY - kMeadowSize.y / 2, kMeadowOrder);
    // The street's top edge is -3.2 + 0.3 = -2.9 and its middle 2.5 lower, at -5.4. The meadow
    // ends at -3.0, so the street, drawn in front, covers that seam by 0.1.
    const float streetY = kGroundY + kStreetAboveKerb - kStreetSize.y / 2;
    Row(w, land, "Road", "fire/street.svg", kStreetSize, streetY, kStreetOrder);
    // The top of this strip comes out at -7.85 while the street ends at -7.9; the overlap of 0.05
    // keeps a hairline gap from opening between them.
    Row(w, land, "UnderRoad", "rescue/heli_crash_ground.svg", kUnderRoadSize,
        streetY - kStreetSize.y / 2 - kUnderRoadSize.y / 2 + kTileOverlap, kStreetOrder);
}

// The number only makes the name, Fire1 to Fire3. The result is a reference so that the caller can
// keep the object's address for the fire stage.
GameObject& WreckFire(World& w, GameObject& parent, int n, glm::vec3 at) {
    const std::string name = "Fire" + std::to_string(n);
    auto& fire = Empty(w, name, &parent, at);
    fire.AddComponent<Fire>();
    // The smoke is the fire's first child, as the hose expects.
    auto& flames = pieces::SetAlight(w, fire, name, {kSmokeOrder, kFlameOrder, kFireBox, Fire::kTag});
    // A whole helicopter burns: bigger flames than a window's.
    flames.startSize = kWreckFlameSize;
    flames.shapeRadius = kWreckFlameSpread;
    return fire;
}

// Carries what BuildHelicopter made over to the two directors. The pointers borrow objects that
// live in the world, so a Crash is for use during building and deletes nothing. Here fire is the
// parent group, switched as a whole, while fires lists the single blazes under it.
struct Crash {
    HelicopterFigure heli;
    GameObject* wreck = nullptr;
    GameObject* fire = nullptr;
    std::vector<GameObject*> fires;
};

// The wreck and the fire group are children of the helicopter's root, so they lie wherever it
// comes down and take its scale: the wreck's 7.6 by 3.2 becomes 6.08 by 2.56. As siblings they can
// be shown at different moments. Both are still active on return; BuildScene hides them.
Crash BuildHelicopter(World& w) {
    Crash c;
    c.heli = BuildHelicopterFigure(
        w, Singleton::SelectedLevel, nullptr,
        {.position = kHeliStart, .scale = kHeliScale, .sortingBase = kHeliBase, .ladderScale = kLadderScale});
    GameObject& root = *c.heli.root;
    // Wider than the picture: flying small, it still takes a fingertip.
    AnswerTaps(*c.heli.body.root, VehicleLayout::Bounds(Vehicles::Helicopter) * kHeliTouchGrow, "ItemPick");
    // The wreck is repainted only when the run has a catalogue entry and that entry is a
    // helicopter. With a null entry or another kind of vehicle the plain picture is used.
    const VehicleEntry* run = VehicleCatalogue::Find(Singleton::SelectedLevel);
    const std::string wreckPicture = run && run->kind == Vehicles::Helicopter
                                         ? engine::PaintedSprite("rescue/heli_crash_wreck.svg", run->look.swaps())
                                         : std::string("rescue/heli_crash_wreck.svg");
    auto& wreck = Sprite(w, "DamageHeli", &root, wreckPicture, kWreckAt, kWreckOrder);
    wreck.width = kWreckSize.x;
    wreck.height = kWreckSize.y;
    // The blow of the landing: dust thrown out all round, once each time the wreck appears.
    auto& blastAt = Empty(w, "Blast", &wreck.gameObject(), {0, -0.8f, 0});
    auto& blast = AddEffect(blastAt, Effect::DropPuff);
    blast.burstCount = 24;
    blast.shapeRadius = 2.5f;
    blast.looping = false;
    blast.playOnAwake = true;
    blast.sortingOrder = kEffectOrder;
    c.wreck = &wreck.gameObject();
    auto& fire = Empty(w, "HelicopterFire", &root);
    int n = 0;
    // The length of kWreckFires alone decides how many fires the level asks for, since
    // BuildFireScene counts this list.
    for (glm::vec3 at : kWreckFires) c.fires.push_back(&WreckFire(w, fire, ++n, at));
    c.fire = &fire;
    return c;
}

// The three people: the climber on the ladder and the same person walking away.
void BuildPeople(World& w, HeliCrashSceneManager& m) {
    // The sill is worked out for the hover, not for the start of the flight: x from kEndPosX, y as
    // 0.8 - 0.84 * 0.8 = 0.128. It fits as long as the hover is at the starting height. A
    // climber's middle then begins at 0.128 - 0.55 = -0.422.
    const glm::vec3 sill{kEndPosX + kSillOnHeli.x * kHeliScale, kHeliStart.y + kSillOnHeli.y * kHeliScale, 0};
    // These two lists run parallel to kPeople: entry i of each belongs to the person at i. Change
    // all three together, or the loop fills the wrong field or runs past the end of a list.
    engine::Ref<GameObject>* climbers[] = {&m.Boy, &m.Girl, &m.Girl1};
    engine::Ref<GameObject>* walkers[] = {&m.FrontPoseBoy, &m.FrontPoseGirl, &m.FrontPoseGirl1};
    for (std::size_t i = 0; i < std::size(kPeople); ++i) {
        const Person& p = kPeople[i];
        const std::string picture = std::string("rescue/heli_crash_") + p.picture;
        // Neither figure has a parent, so both stay where they are when the helicopter lifts away.
        auto& climber =
            Sprite(w, p.name, nullptr, picture + "_back.svg", sill - glm::vec3(0, kPersonBelowSill, 0), kPeopleOrder);
        climber.width = kPersonWidth;
        climber.gameObject().AddComponent<engine::Animator>().SetDefault(
            engine::Motion::Sway({0, 0, 6.0f}, 0.5f).Phase(0.3f * static_cast<float>(i)));
        AnswerTaps(climber.gameObject(), kPersonSize, "Yeah");
        climber.gameObject().SetActive(false);
        *climbers[i] = climber.gameObject();
        auto& walker =
            Sprite(w, std::string("FrontPose") + p.name, nullptr, picture + "_front.svg", sill, kPeopleOrder);
        walker.width = kPersonWidth;
        walker.gameObject().AddComponent<engine::Animator>().SetDefault(
            engine::Motion::Bob({0, 0.08f, 0}, 0.35f).Hop());
        AnswerTaps(walker.gameObject(), kPersonSize, "Yeah");
        walker.gameObject().SetActive(false);
        *walkers[i] = walker.gameObject();
    }
}

void BuildCrashInterface(World& w, HeliCrashSceneManager& m) {
    auto& canvas = ui::MakeCanvas(w, "CrashCanvas", kCrashCanvasOrder).gameObject();
    using stage_ui::CornerSlot;
    auto& home = stage_ui::CornerButton(w, canvas, "HeliHomeButton", "ui/button_home.svg", CornerSlot::TopLeft);
    OnClick(home, m, &HeliCrashSceneManager::Home);
    auto& skip = stage_ui::CornerButton(w, canvas, "HeliSkipButton", "ui/button_skip.svg", CornerSlot::TopRight);
    OnClick(skip, m, &HeliCrashSceneManager::Skip);
    m.SkipButton = skip.gameObject();
    m.CrashUI = canvas;
}

void BuildEffects(World& w, GameObject& group, FireSceneManager& m) {
    auto& burst = Empty(w, "PArticles", &group, {kEndPosX, kHorizonY + 1.0f, 0});
    auto& stars = AddEffect(burst, Effect::Confetti);
    stars.shapeRadius = 2.0f;
    stars.sortingOrder = kEffectOrder;
    m.PArticles = stars;
    auto& finish = Empty(w, "LevelCompletedParticle", &group, {kEndPosX - 3.0f, kHorizonY + 2.0f, 0});
    auto& big = AddEffect(finish, Effect::Confetti);
    big.shapeRadius = 5.0f;
    // Doubles the preset's own count, so the closing burst stays twice as rich as the other one
    // when the preset changes.
    big.burstCount *= 2;
    big.sortingOrder = kEffectOrder;
    m.LevelCompletedParticle = big;
}

// The fire engine's stage, hidden until the wreck burns.
GameObject& BuildFireScene(World& w, GameObject& camera, const Crash& crash) {
    auto& group = w.CreateObject("FireScene");
    auto& director = Empty(w, "FireSceneManager", &group);
    auto& m = director.AddComponent<FireSceneManager>();
    m.Camera = camera;
    // The look starts where the helicopter came down and swings back to the engine.
    m.StartupLoading = false;
    m.startPosX = kEndPosX;
    m.CameraPanEndPoint = kPanTo;
    m.Duration = kPanSeconds;

    auto& canvas = ui::MakeCanvas(w, "FireCanvas", kFireCanvasOrder).gameObject();
    // Under the group the canvas hides and shows with the rest of the stage; left on its own it
    // would stay visible during the flight.
    canvas.transform().SetParent(&group.transform(), false);
    BuildFireFighting(w, m, canvas,
                      {.kind = Vehicles::Truck1, .groundY = kGroundY, .startX = kTruckStartX, .endX = kTruckEndX});
    // Pipe is read after BuildFireFighting has had m to fill in; earlier there would be nothing to
    // lengthen. Without a pipe, or a DragPipe on it, the reach is left as it was.
    if (GameObject* nozzle = m.Pipe.get())
        if (auto* pipe = nozzle->GetComponent<DragPipe>()) pipe->Reach = kHoseReach;

    // The zone is placed by its middle: -3.2 + 4 / 2 = -1.2 makes the box stand on the kerb and
    // reach up to 0.8.
    auto& zone = Empty(w, "Trigger", &group, {kZoneX, kGroundY + kZoneBox.y / 2, 0});
    auto& box = zone.AddComponent<engine::BoxCollider2D>();
    box.size = kZoneBox;
    box.isTrigger = true;
    auto& trigger = zone.AddComponent<FireTrigger>();
    for (GameObject* fire : crash.fires) trigger.Fire.push_back(*fire);

    // One step for each fire, three here. The director and the counter take the same number, so a
    // fire added to kWreckFires raises both together.
    const int steps = static_cast<int>(crash.fires.size());
    m.MaxLevelCount = steps;
    auto& counter = Empty(w, "RescueFireLevelManager", &group).AddComponent<RescueFireLevelManager>();
    counter.LevelCompleteCount = steps;
    BuildEffects(w, group, m);
    group.SetActive(false);
    return group;
}


// The order carries the dependencies: the camera comes before the two directors that point at it,
// and the crash director before the people and buttons that are written into its fields.
void BuildScene(World& w) {
    BuildPersistentServices(w);
    GameObject& camera = BuildCamera(w);
    BuildLand(w);
    Crash crash = BuildHelicopter(w);

    auto& director = w.CreateObject("HeliCrashSceneManager");
    auto& m = director.AddComponent<HeliCrashSceneManager>();
    m.Camera = camera;
    m.Helicopter = *crash.heli.root;
    m.EndPosX = kEndPosX;
    m.FloorPos = kFloorPos;
    m.HelicopterSprite = *crash.heli.body.root;
    m.DamageHeli = *crash.wreck;
    m.HelicopterFire = *crash.fire;
    crash.wreck->SetActive(false);
    crash.fire->SetActive(false);
    BuildPeople(w, m);
    BuildCrashInterface(w, m);
    m.FireScene = BuildFireScene(w, camera, crash);
    BuildLoadingOverlay(w);
}

}  // namespace heli_crash_layout
}  // namespace

void BuildLevel7Scene(engine::World& w) { heli_crash_layout::BuildScene(w); }

}  // namespace scenes
