#include "scenes/fire_scene.h"

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/effect_presets.h"
#include "core/event_manager.h"
#include "core/sound_bank.h"
#include "engine/box_collider_2d.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/particle_system.h"
#include "engine/sprite_renderer.h"
#include "engine/world.h"
#include "missions/fire/fire.h"
#include "missions/fire/fire_scene_manager.h"
#include "missions/fire/fire_trigger.h"
#include "missions/fire/rescue_fire_level_manager.h"
#include "scenes/pieces/fire_fighting_piece.h"
#include "scenes/pieces/loading_pieces.h"
#include "scenes/pieces/ui_pieces.h"
#include "scenes/services_piece.h"
#include "scenes/pieces/world_pieces.h"

namespace scenes {

namespace {

using pieces::Sprite;

using engine::GameObject;
using engine::SpriteRenderer;
using engine::World;

constexpr engine::Color kSky = engine::Color::Hex(0x7EC8F0);
constexpr float kGroundY = -2.0f;
// Street tiles, in world units, laid edge to edge from kStreetFrom to kStreetTo.
constexpr glm::vec2 kTileSize{14.0f, 5.0f};
constexpr float kStreetFrom = -28.0f;
// Tiles overlap a hair so no sky shows through at their joins.
constexpr float kTileOverlap = 0.05f;
constexpr float kStreetTo = 56.0f;
constexpr float kBuildingScale = 0.75f;
constexpr glm::vec2 kBuildingPixels{640.0f, 820.0f};
constexpr float kFireBox = 1.3f;
constexpr glm::vec2 kZoneBox{0.6f, 4.0f};
constexpr int kCanvasOrder = 10;

constexpr int kStreetOrder = 0;
constexpr int kHouseOrder = 2;
constexpr int kBuildingOrder = 4;
constexpr int kSmokeOrder = 5;
constexpr int kFlameOrder = 6;
constexpr int kEffectOrder = 110;

// One fire street: its truck, limits, burning building and the windows on fire.
struct FireStreet {
    Vehicles kind;
    float startX, endX;
    float zoneX;
    float buildingX;
    // Windows on fire, in the building picture's pixels (origin top left).
    std::vector<glm::vec2> fires;
    // Houses and trees along the pavement, by x.
    std::vector<float> houses, trees;
    // The opening look over the fire and back along the street.
    float panFrom, panTo, panSeconds;
};

const FireStreet kLevel1{
    Vehicles::Truck1,
    0.0f,
    21.0f,
    23.0f,
    23.5f,
    {{175, 200}, {465, 200}, {175, 420}},
    {-7.0f, 5.5f, 13.0f, 33.0f},
    {-12.0f, -1.5f, 9.0f, 17.0f, 29.0f, 38.0f},
    23.5f,
    6.0f,
    4.0f,
};

GameObject& BuildCamera(World& w) {
    auto& camera = w.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.transform().SetLocalPosition({0, 0, engine::Camera::kDefaultZ});
    // The sky is the camera's own colour, so it reaches every screen edge.
    camera.AddComponent<engine::Camera>().backgroundColor = kSky;
    w.CreateObject("EventManager").AddComponent<EventManager>();
    return camera;
}

void BuildStreet(World& w, const FireStreet& s) {
    auto& street = w.CreateObject("Street");
    int i = 0;
    for (float x = kStreetFrom; x < kStreetTo; x += kTileSize.x) {
        auto& tile = Sprite(w, "Road" + std::to_string(++i), &street, "fire/street.svg",
                            {x + kTileSize.x / 2, kGroundY - kTileSize.y / 2 + 0.3f, 0}, kStreetOrder);
        tile.width = kTileSize.x + kTileOverlap;
        tile.height = kTileSize.y;
    }
    i = 0;
    for (float x : s.houses) {
        auto& house =
            Sprite(w, "House" + std::to_string(++i), &street, "fire/house.svg", {x, kGroundY + 2.8f, 0}, kHouseOrder);
        house.width = 4.6f;
    }
    i = 0;
    for (float x : s.trees) {
        auto& tree =
            Sprite(w, "Tree" + std::to_string(++i), &street, "fire/tree.svg", {x, kGroundY + 1.6f, 0}, kHouseOrder + 1);
        tree.width = 2.2f;
    }
}

// A burning window: flames on the object, smoke as its first child, the "Fire" box the water meets.
GameObject& BuildFire(World& w, GameObject& parent, const std::string& name, glm::vec3 at) {
    auto& fire = w.CreateObject(name, &parent);
    fire.transform().SetPosition(at);
    fire.AddComponent<Fire>();
    auto& smokeAt = w.CreateObject(name + "Smoke", &fire);
    smokeAt.transform().SetLocalPosition({0, 0.6f, 0});
    auto& smoke = AddEffect(smokeAt, Effect::Smoke);
    smoke.startColor = {0, 0, 0, 1};
    smoke.sortingOrder = kSmokeOrder;
    auto& flames = AddEffect(fire, Effect::Fire);
    flames.sortingOrder = kFlameOrder;
    auto& boxAt = w.CreateObject(name + "Box", &fire);
    boxAt.SetTag(Fire::kTag);
    auto& box = boxAt.AddComponent<engine::BoxCollider2D>();
    box.size = glm::vec2(kFireBox);
    box.isTrigger = true;
    return fire;
}

int BuildBuilding(World& w, const FireStreet& s) {
    const glm::vec2 size = kBuildingPixels / 100.0f * kBuildingScale;
    const glm::vec3 centre{s.buildingX, kGroundY + size.y / 2, 0};
    auto& building = Sprite(w, "Building", nullptr, "fire/building.svg", centre, kBuildingOrder);
    building.width = size.x;

    auto& zone = w.CreateObject("Trigger");
    zone.transform().SetPosition({s.zoneX, kGroundY + kZoneBox.y / 2, 0});
    auto& box = zone.AddComponent<engine::BoxCollider2D>();
    box.size = kZoneBox;
    box.isTrigger = true;
    auto& trigger = zone.AddComponent<FireTrigger>();

    int i = 0;
    for (glm::vec2 px : s.fires) {
        const glm::vec2 local = (px - kBuildingPixels / 2.0f) / 100.0f * kBuildingScale;
        const glm::vec3 at{centre.x + local.x, centre.y - local.y, 0};
        trigger.Fire.push_back(BuildFire(w, building.gameObject(), "Fire" + std::to_string(++i), at));
    }
    return i;
}

void BuildEffects(World& w, FireSceneManager& m, const FireStreet& s) {
    auto& burst = w.CreateObject("PArticles");
    burst.transform().SetPosition({s.buildingX, kGroundY + 3.0f, 0});
    auto& stars = AddEffect(burst, Effect::Confetti);
    stars.shapeRadius = 2.0f;
    stars.sortingOrder = kEffectOrder;
    m.PArticles = stars;
    auto& finish = w.CreateObject("LevelCompletedParticle");
    finish.transform().SetPosition({s.buildingX - 3.0f, kGroundY + 4.0f, 0});
    auto& big = AddEffect(finish, Effect::Confetti);
    big.shapeRadius = 5.0f;
    big.burstCount *= 2;
    big.sortingOrder = kEffectOrder;
    m.LevelCompletedParticle = big;
}

void BuildFireStreet(World& w, const FireStreet& s) {
    BuildPersistentServices(w);
    GameObject& camera = BuildCamera(w);
    BuildStreet(w, s);

    auto& director = w.CreateObject("FireSceneManager");
    auto& m = director.AddComponent<FireSceneManager>();
    m.Camera = camera;
    m.startPosX = s.panFrom;
    m.CameraPanEndPoint = s.panTo;
    m.Duration = s.panSeconds;

    auto& canvas = ui::MakeCanvas(w, "FireCanvas", kCanvasOrder).gameObject();
    BuildFireFighting(w, m, canvas, {.kind = s.kind, .groundY = kGroundY, .startX = s.startX, .endX = s.endX});
    const int fires = BuildBuilding(w, s);
    m.MaxLevelCount = fires;
    auto& counter = w.CreateObject("RescueFireLevelManager").AddComponent<RescueFireLevelManager>();
    counter.LevelCompleteCount = fires;
    BuildEffects(w, m, s);
    BuildLoadingOverlay(w);
}

}  // namespace

void BuildLevel1Scene(World& w) { BuildFireStreet(w, kLevel1); }

}  // namespace scenes
