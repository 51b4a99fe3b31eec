#include "scenes/level3_scene.h"

#include <glm/glm.hpp>

#include "core/click_item.h"
#include "engine/box_collider_2d.h"
#include "engine/game_object.h"
#include "engine/sprite_renderer.h"
#include "engine/world.h"
#include "menus/sub_scene_manager.h"
#include "missions/fire/fire_scene_manager.h"
#include "missions/fire/fire_trigger.h"
#include "missions/fire/rescue_fire_level_manager.h"
#include "scenes/pieces/fire_street_piece.h"
#include "scenes/pieces/world_pieces.h"
#include "services/simple_ads_caller.h"

namespace scenes {

namespace {
namespace level3_layout {

using pieces::Sprite;

using engine::GameObject;
using engine::World;

constexpr float kBuildingX = 24.0f;
// The door is in the middle of the building's ground floor, in its picture's pixels.
constexpr glm::vec2 kDoorPixel{320.0f, 703.0f};
constexpr glm::vec2 kDoorSize{1.1f, 1.76f};
constexpr int kDoorOrder = 8;
// The hand points at the door's handle side, leaving the glow inside in sight.
constexpr glm::vec2 kPointAt{0.3f, -0.3f};
// The door opens once this many fires are out: all of the street's.
constexpr int kFiresBeforeTheDoor = 3;

// The ladder truck parks just past the building, so the door stays in sight behind it; the
// hose reaches back to the windows.
const FireStreet kLevel3{
    .kind = Vehicles::Truck3,
    .startX = 0.0f,
    .endX = kBuildingX + 6.5f,
    .blocks = {{.zoneX = kBuildingX + 2.5f, .buildingX = kBuildingX, .fires = {{175, 200}, {465, 200}, {175, 420}}}},
    .houses = {-7.0f, 5.5f, 13.0f, 36.0f, 43.0f},
    .trees = {-12.0f, -1.5f, 9.0f, 17.5f, 39.5f, 47.0f},
    .panFrom = kBuildingX,
    .panTo = 6.0f,
    .panSeconds = 4.0f,
};

// The open door with the fire glowing inside; its first child is the hand pointing at it.
ClickItem& BuildDoor(World& w, const FireBlock& block) {
    auto& door = Sprite(w, "IndoorDoor", nullptr, "fire/door_open.svg", WindowOf(block, kDoorPixel), kDoorOrder);
    door.width = kDoorSize.x;
    door.height = kDoorSize.y;
    pieces::HintHand(w, "IndoorDoorPointer", &door.gameObject(), kPointAt).SetActive(true);
    door.gameObject().AddComponent<engine::BoxCollider2D>().size = kDoorSize;
    return door.gameObject().AddComponent<ClickItem>(ClickItem::Buttons::indoorScene);
}


void BuildScene(World& w) {
    FireStreetScene street = BuildFireStreet(w, kLevel3);
    // The mission goes on inside: the street alone never completes it.
    street.counter->LevelCompleteCount = street.fires + 1;

    auto& opener = w.CreateObject("SubSceneManager").AddComponent<SubSceneManager>();
    opener.LevelCompleteCount = kFiresBeforeTheDoor;
    opener.IndoorButto = BuildDoor(w, kLevel3.blocks.front());
    for (FireTrigger* zone : street.zones) opener.Trigger.push_back(zone->gameObject());
    if (auto* bar = street.manager->ProgressBar.get()) opener.FireProgressBar = bar->gameObject();

    // The caller the door asks for an ad on the way in.
    w.CreateObject("AdCaller").AddComponent<SimpleAdsCaller>().preference = SimpleAdsCaller::ShowAds;
}

}  // namespace level3_layout
}  // namespace

void BuildLevel3Scene(engine::World& w) { level3_layout::BuildScene(w); }

}  // namespace scenes
