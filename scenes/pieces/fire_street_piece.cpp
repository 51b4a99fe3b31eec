/*
 * Turns a FireStreet description into a playable street. BuildFireStreet sets up services and
 * camera first, then road, manager, canvas and truck, and only then the burning blocks. Each block
 * adds its fires to the running total in the FireStreetScene, and that total becomes the target of
 * both the manager and the counter, so the targets can only be set after the last block. Heights
 * are measured up or down from one shared ground line, and window pixels turn into world positions
 * in one place, WindowOf.
 */
#include "scenes/pieces/fire_street_piece.h"

#include <algorithm>
#include <string>

#include "core/effect_presets.h"
#include "core/event_manager.h"
#include "engine/animator.h"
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
#include "missions/fire/show_on_pan_complete.h"
#include "scenes/pieces/fire_fighting_piece.h"
#include "scenes/pieces/loading_pieces.h"
#include "scenes/pieces/ui_pieces.h"
#include "scenes/pieces/world_pieces.h"
#include "scenes/services_piece.h"

namespace scenes {

namespace {

using pieces::Sprite;

using engine::GameObject;
using engine::SpriteRenderer;
using engine::World;

constexpr engine::Color kSky = engine::Color::Hex(0x7EC8F0);
// The truck gets this same height, so its wheels, the buildings, the zones and the road move
// together when it changes.
constexpr float kGroundY = -2.0f;
// Street tiles, in world units, laid edge to edge from the first block's left to well past the last.
constexpr glm::vec2 kTileSize{14.0f, 5.0f};
constexpr glm::vec2 kNearSize{14.0f, 4.0f};
constexpr float kStreetBefore = 28.0f;
constexpr float kStreetAfter = 33.0f;
// Tiles overlap a hair so no sky shows through at their joins.
constexpr float kTileOverlap = 0.05f;
// At 100 pixels to a unit, the 640x820 picture comes out 4.8 units wide and 6.15 tall. WindowOf
// uses the same scale, which keeps the fires on their windows.
constexpr float kBuildingScale = 0.75f;
constexpr glm::vec2 kBuildingPixels{640.0f, 820.0f};
constexpr float kFireBox = 1.3f;
constexpr glm::vec2 kZoneBox{0.6f, 4.0f};
constexpr int kCanvasOrder = 10;

// Back to front: clouds, street, houses, trees (one above the houses), burning buildings, smoke,
// flames. The hint and the bursts sit far above these.
constexpr int kCloudOrder = -2;
constexpr int kStreetOrder = 0;
constexpr int kHouseOrder = 2;
constexpr int kBuildingOrder = 4;
constexpr int kSmokeOrder = 5;
constexpr int kFlameOrder = 6;
constexpr int kHintOrder = 100;
constexpr int kEffectOrder = 110;

// Children of the camera sit on the street's plane, in front of the lens.
constexpr float kOnTheStreet = -engine::Camera::kDefaultZ;
constexpr glm::vec3 kCloud1At{-2.6f, 3.5f, kOnTheStreet};
constexpr glm::vec3 kCloud2At{3.2f, 3.7f, kOnTheStreet};
constexpr float kCloudWidth = 2.6f;
// Ahead of the parked truck, over the road: "drive this way".
constexpr glm::vec3 kGoHintAt{4.0f, 2.3f, kOnTheStreet};
constexpr float kGoHintWidth = 2.2f;

GameObject& BuildCamera(World& w) {
    // The sky is the camera's own colour, so it reaches every screen edge.
    auto& camera = pieces::SceneCamera(w, 0, kSky);
    // Far clouds ride with the camera; the third child is the hint the controller puts away
    // once the truck moves.
    Sprite(w, "Cloud1", &camera, "fire/cloud.svg", kCloud1At, kCloudOrder).width = kCloudWidth;
    Sprite(w, "Cloud2", &camera, "fire/cloud.svg", kCloud2At, kCloudOrder).width = kCloudWidth * 0.8f;
    auto& go = Sprite(w, "DriveHint", &camera, "fire/drive_hint.svg", kGoHintAt, kHintOrder);
    go.width = kGoHintWidth;
    go.gameObject().AddComponent<engine::Animator>().SetDefault(engine::Motion::Bob({0.35f, 0, 0}, 0.9f).Hop());
    // Starts hidden and is handed to ShowOnPanComplete as its target. That component sits on the
    // camera, which stays active.
    go.gameObject().SetActive(false);
    camera.AddComponent<ShowOnPanComplete>().Target = go.gameObject();
    return camera;
}

void BuildRoad(World& w, const FireStreet& s) {
    auto& street = w.CreateObject("Street");
    // The limits widen to take in a building that stands outside the truck's drive range.
    float from = s.startX, to = s.endX;
    for (const FireBlock& b : s.blocks) {
        from = std::min(from, b.buildingX);
        to = std::max(to, b.buildingX);
    }
    int i = 0;
    // Here x is a tile's left edge, while sprites are placed by their middle, hence the half tile
    // added below. With limits 0 and 20 and the buildings between them, x runs from -28 to 42: six
    // tiles, covering -28 to 56.
    for (float x = from - kStreetBefore; x < to + kStreetAfter; x += kTileSize.x) {
        // The road's top edge lies 0.3 above the ground line, at -1.7, and its foot at -6.7,
        // exactly where the near pavement begins. Change the 0.3 in both places or a gap opens.
        auto& tile = Sprite(w, "Road" + std::to_string(++i), &street, "fire/street.svg",
                            {x + kTileSize.x / 2, kGroundY - kTileSize.y / 2 + 0.3f, 0}, kStreetOrder);
        // Only the picture is widened; the step stays at kTileSize.x, so neighbours share the
        // overlap.
        tile.width = kTileSize.x + kTileOverlap;
        tile.height = kTileSize.y;
        // The near pavement under the road, for the screens that see further down (square).
        auto& near = Sprite(w, "NearPavement" + std::to_string(i), &street, "fire/near_pavement.svg",
                            {x + kTileSize.x / 2, kGroundY - kTileSize.y + 0.3f - kNearSize.y / 2, 0}, kStreetOrder);
        near.width = kTileSize.x + kTileOverlap;
        near.height = kNearSize.y;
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
    pieces::SetAlight(w, fire, name, {kSmokeOrder, kFlameOrder, kFireBox, Fire::kTag});
    return fire;
}

// Raised by half its height so that the building's foot rests on the ground line: -2 + 6.15 / 2 =
// 1.075.
glm::vec3 BuildingCentre(const FireBlock& b) {
    const glm::vec2 size = kBuildingPixels / 100.0f * kBuildingScale;
    return {b.buildingX, kGroundY + size.y / 2, 0};
}

// The building, its zone and its fires; fires are numbered on along the street.
void BuildBlock(World& w, const FireBlock& b, int blockNumber, FireStreetScene& scene) {
    // The first block's building is plain "Building", the next "Building2". The zones are all
    // named "Trigger", so tell them apart through scene.zones.
    const std::string suffix = blockNumber == 1 ? "" : std::to_string(blockNumber);
    const glm::vec3 centre = BuildingCentre(b);
    auto& building = Sprite(w, "Building" + suffix, nullptr, "fire/building.svg", centre, kBuildingOrder);
    building.width = kBuildingPixels.x / 100.0f * kBuildingScale;

    auto& zone = w.CreateObject("Trigger");
    // Lifted by half the box, so the zone stands on the ground and reaches from -2 to 2.
    zone.transform().SetPosition({b.zoneX, kGroundY + kZoneBox.y / 2, 0});
    auto& box = zone.AddComponent<engine::BoxCollider2D>();
    box.size = kZoneBox;
    box.isTrigger = true;
    auto& trigger = zone.AddComponent<FireTrigger>();

    // The number is raised before use and never reset between blocks: after a first block with two
    // fires, the next one starts at "Fire3". The zone's trigger gets only its own block's fires.
    for (glm::vec2 px : b.fires)
        trigger.Fire.push_back(
            BuildFire(w, building.gameObject(), "Fire" + std::to_string(++scene.fires), WindowOf(b, px)));
    // Both lists grow once per block, so the same index gives a building and its zone.
    scene.buildings.push_back(&building.gameObject());
    scene.zones.push_back(&trigger);
}

void BuildEffects(World& w, FireSceneManager& m, const FireStreet& s) {
    // The bursts go off around the last building; a street without blocks uses the truck's right
    // limit instead.
    const float x = s.blocks.empty() ? s.endX : s.blocks.back().buildingX;
    auto& burst = w.CreateObject("PArticles");
    burst.transform().SetPosition({x, kGroundY + 3.0f, 0});
    auto& stars = AddEffect(burst, Effect::Confetti);
    stars.shapeRadius = 2.0f;
    stars.sortingOrder = kEffectOrder;
    m.PArticles = stars;
    auto& finish = w.CreateObject("LevelCompletedParticle");
    finish.transform().SetPosition({x - 3.0f, kGroundY + 4.0f, 0});
    auto& big = AddEffect(finish, Effect::Confetti);
    big.shapeRadius = 5.0f;
    // Doubles the count AddEffect has just set, so it has to come after that call.
    big.burstCount *= 2;
    big.sortingOrder = kEffectOrder;
    m.LevelCompletedParticle = big;
}

}  // namespace

// Pixels count down from the top left and world y counts up, so y is subtracted. With the building
// at x 10, pixel (160, 205) is 1.2 left of and 1.5375 above the centre, giving (8.8, 2.6125);
// pixel (320, 410) is the centre itself.
glm::vec3 WindowOf(const FireBlock& block, glm::vec2 pixel) {
    const glm::vec3 centre = BuildingCentre(block);
    const glm::vec2 local = (pixel - kBuildingPixels / 2.0f) / 100.0f * kBuildingScale;
    return {centre.x + local.x, centre.y - local.y, 0};
}

FireStreetScene BuildFireStreet(World& w, const FireStreet& s) {
    FireStreetScene scene;
    BuildPersistentServices(w);
    GameObject& camera = BuildCamera(w);
    scene.camera = &camera;
    BuildRoad(w, s);

    auto& director = w.CreateObject("FireSceneManager");
    auto& m = director.AddComponent<FireSceneManager>();
    scene.manager = &m;
    m.Camera = camera;
    m.startPosX = s.panFrom;
    m.CameraPanEndPoint = s.panTo;
    m.Duration = s.panSeconds;

    auto& canvas = ui::MakeCanvas(w, "FireCanvas", kCanvasOrder).gameObject();
    scene.canvas = &canvas;
    scene.truck =
        &BuildFireFighting(w, m, canvas, {.kind = s.kind, .groundY = kGroundY, .startX = s.startX, .endX = s.endX});
    int number = 0;
    for (const FireBlock& b : s.blocks) BuildBlock(w, b, ++number, scene);
    // scene.fires is complete only once the loop above has run; set earlier, the target would be
    // 0.
    m.MaxLevelCount = scene.fires;
    auto& counter = w.CreateObject("RescueFireLevelManager").AddComponent<RescueFireLevelManager>();
    counter.LevelCompleteCount = scene.fires;
    scene.counter = &counter;
    BuildEffects(w, m, s);
    BuildLoadingOverlay(w);
    return scene;
}

}  // namespace scenes
