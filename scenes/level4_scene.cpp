#include "scenes/level4_scene.h"

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/effect_presets.h"
#include "core/event_manager.h"
#include "core/click_item.h"
#include "core/parallexing.h"
#include "core/scrolling_sprite_renderer.h"
#include "core/sound_bank.h"
#include "engine/audio_source.h"
#include "engine/animator.h"
#include "engine/box_collider.h"
#include "engine/box_collider_2d.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/particle_system.h"
#include "engine/slider.h"
#include "engine/sprite_renderer.h"
#include "engine/world.h"
#include "missions/fire/drag_pipe.h"
#include "missions/fire/fire.h"
#include "missions/fire/fire_scene_manager.h"
#include "missions/fire/fire_trigger.h"
#include "missions/fire/indoor_scene_manager.h"
#include "missions/fire/rescue_fire_level_manager.h"
#include "missions/rescue/plane_scene_manager.h"
#include "scenes/pieces/fire_fighting_piece.h"
#include "scenes/pieces/indoor_fire_piece.h"
#include "scenes/pieces/loading_pieces.h"
#include "scenes/pieces/stage_interface_piece.h"
#include "scenes/pieces/ui_pieces.h"
#include "scenes/pieces/world_pieces.h"
#include "scenes/services_piece.h"
#include "services/simple_ads_caller.h"

namespace scenes {

namespace {
namespace level4_layout {

using pieces::Empty;
using pieces::OnClick;
using pieces::Sprite;

using engine::GameObject;
using engine::SpriteRenderer;
using engine::World;

constexpr engine::Color kSky = engine::Color::Hex(0x7EC8F0);

// --- the flight ---
// The plane flies left over the fields, its path's origin a little above the middle.
constexpr glm::vec3 kFlightPath{0.0f, 1.5f, 0.0f};
constexpr glm::vec3 kCruiseAt{4.5f, 1.3f, 0.0f};
constexpr float kPlaneWidth = 6.0f;
// Plane picture pixels to world units at that width.
constexpr float kPlanePx = kPlaneWidth / 700.0f;
// The gear legs hinge under the nose and under the wing (picture pixels, facing right).
constexpr glm::vec2 kFrontGearPx{560.0f, 168.0f};
constexpr glm::vec2 kBackGearPx{290.0f, 170.0f};
constexpr glm::vec2 kPlaneCentrePx{350.0f, 120.0f};
// Folded back along the belly until the plane tries to land.
constexpr float kGearFolded = 90.0f;
constexpr glm::vec2 kSkySize{26.0f, 16.0f};
constexpr float kSkyY = 1.0f;
constexpr float kSkySpeed = 0.01f;
constexpr glm::vec2 kFieldsSize{26.0f, 9.0f};
constexpr float kFieldsY = -4.5f;
constexpr float kFieldsSpeed = 0.05f;

// --- the crash site ---
constexpr float kGroundY = -2.0f;
constexpr float kStartX = 0.0f;
constexpr float kEndX = 12.0f;
constexpr float kZoneX = kEndX + 2.0f;
constexpr glm::vec2 kZoneBox{0.6f, 4.0f};
// Clear of the truck's bumper at the stop, and whole on screen with the camera ahead of the truck.
constexpr float kWreckX = kEndX + 7.2f;
constexpr float kWreckWidth = 5.5f;
// The wreck lies on the grass beyond the road, its belly this high over the kerb line.
constexpr float kWreckY = kGroundY + 1.45f;
constexpr glm::vec2 kTileSize{14.0f, 9.0f};
constexpr float kTileTop = kGroundY + 1.9f;
constexpr float kFieldFrom = -20.0f;
constexpr float kFieldTo = 44.0f;
constexpr float kFireBox = 1.3f;
// Fires round the wreck, from the wreck's middle.
const std::vector<glm::vec2> kWreckFires{
    {-2.0f, 0.35f}, {-0.4f, 0.5f},   {0.8f, 0.25f}, {2.0f, 0.65f},
    {0.2f, -0.55f}, {-2.6f, -0.75f}, {1.3f, -0.8f}, {2.4f, -0.7f},
};
// The door by the nose, hinged on its side nearest the nose.
constexpr glm::vec2 kDoorPx{545.0f, 128.0f};
// The door picture's size in the plane picture's pixels: it covers the doorway.
constexpr glm::vec2 kDoorPicturePx{58.0f, 80.0f};
constexpr glm::vec3 kDoorTouch{1.4f, 1.5f, 1.0f};
// The hose reaches from the truck to the wreck's far end.
constexpr float kHoseReach = 14.0f;
constexpr float kPanSeconds = 3.0f;
constexpr float kCameraAhead = 2.0f;
constexpr glm::vec2 kTowerAt{-5.0f, kGroundY + 3.7f};
constexpr float kTowerWidth = 1.6f;

// --- the cabin ---
constexpr glm::vec2 kCabinSize{18.0f, 10.0f};
constexpr float kPassengerHeight = 3.0f;
constexpr float kPassengerY = -1.15f;
constexpr glm::vec3 kGirlAt{-3.4f, kPassengerY, 0.0f};
constexpr glm::vec3 kBoyAt{-1.8f, kPassengerY, 0.0f};
constexpr glm::vec3 kCabinExit{-7.1f, kPassengerY + 0.3f, 0.0f};
// The cabin's fires, by their foot: one in the aisle between the passengers and the way out,
// the others on the seats and a wall panel.
const std::vector<glm::vec2> kCabinFires{{-5.4f, -2.7f}, {0.6f, -1.4f}, {2.9f, -1.4f}, {5.2f, -1.4f}, {7.0f, 0.2f}};
constexpr glm::vec2 kExtinguisherAt{-0.5f, -4.1f};
constexpr float kCabinHoseReach = 10.0f;
constexpr int kCabinCanvasOrder = 12;
constexpr float kCabinCrackleVolume = 0.5f;

constexpr int kSkyOrder = -20;
constexpr int kFieldsOrder = -15;
constexpr int kGearOrder = 19;
constexpr int kPlaneOrder = 20;
constexpr int kTileOrder = 0;
constexpr int kTowerOrder = 1;
constexpr int kWreckOrder = 4;
constexpr int kDoorOrder = 5;
constexpr int kSmokeOrder = 6;
constexpr int kFlameOrder = 7;
constexpr int kCabinOrder = 0;
constexpr int kPassengerOrder = 8;
constexpr int kHintOrder = 120;
constexpr int kEffectOrder = 110;
constexpr int kFireCanvasOrder = 10;
constexpr int kPlaneCanvasOrder = 11;
constexpr float kHandSize = 1.2f;
constexpr glm::vec2 kFingertip{-0.2f, 0.65f};

// --- the interface ---

glm::vec3 OnThePlane(glm::vec2 px, float width) {
    // The picture faces right and is shown mirrored: the nose is on the left.
    const float scale = width / 700.0f;
    return {-(px.x - kPlaneCentrePx.x) * scale, -(px.y - kPlaneCentrePx.y) * scale, 0.0f};
}

GameObject& Hand(World& w, const std::string& name, GameObject* parent, glm::vec2 pointAt) {
    auto& hand = Sprite(w, name, parent, "stage/hand.svg", {pointAt - kFingertip, -1.0f}, kHintOrder);
    hand.width = kHandSize;
    hand.gameObject().AddComponent<engine::Animator>().SetDefault(engine::Motion::Bob({0, 0.22f, 0}, 0.8f));
    hand.gameObject().SetActive(false);
    return hand.gameObject();
}

// A fire: flames on the object, smoke as its first child, the "Fire" box the water meets.
GameObject& BuildFire(World& w, GameObject& parent, const std::string& name, glm::vec3 at) {
    auto& fire = w.CreateObject(name, &parent);
    fire.transform().SetPosition(at);
    fire.AddComponent<Fire>();
    pieces::SetAlight(w, fire, name, {kSmokeOrder, kFlameOrder, kFireBox, Fire::kTag});
    return fire;
}

ScrollingSpriteRenderer& Scrolling(World& w, const std::string& name, GameObject& parent, const std::string& sprite,
                                   glm::vec2 size, float y, float speed, int order) {
    auto& o = w.CreateObject(name, &parent);
    o.transform().SetLocalPosition({0, y, 0});
    auto& picture = o.AddComponent<ScrollingSpriteRenderer>();
    picture.sprite = sprite;
    picture.width = size.x;
    picture.height = size.y;
    picture.sortingOrder = order;
    o.AddComponent<Parallexing>().Speed = speed;
    return picture;
}

void BuildFlight(World& w, PlaneSceneManager& p) {
    auto& group = Empty(w, "PlaneScene", nullptr);
    p.PlaneScene = group;
    Scrolling(w, "Sky", group, "plane/sky_clouds.svg", kSkySize, kSkyY, kSkySpeed, kSkyOrder);
    Scrolling(w, "Fields", group, "plane/ground_scroll.svg", kFieldsSize, kFieldsY, kFieldsSpeed, kFieldsOrder);

    auto& path = Empty(w, "FlightPath", &group, kFlightPath);
    auto& plane = Sprite(w, "Plane", &path, "plane/plane.svg", kCruiseAt, kPlaneOrder);
    plane.width = kPlaneWidth;
    plane.flipX = true;
    p.Plane = plane.gameObject();
    p.CrashedPlane = "plane/plane_wrecked.svg";
    p.DamageWheel = "plane/wheel_broken.svg";
    auto gear = [&](const std::string& name, glm::vec2 px) -> GameObject& {
        auto& leg = Sprite(w, name, &plane.gameObject(), "plane/wheel.svg", OnThePlane(px, kPlaneWidth), kGearOrder);
        leg.width = 60.0f * kPlanePx;
        leg.transform().SetLocalEulerAngles({0, 0, kGearFolded});
        return leg.gameObject();
    };
    p.FrontWheel = gear("FrontWheel", kFrontGearPx);
    p.BackWheel = gear("BackWheel", kBackGearPx);

    auto& flames = Empty(w, "CrashFlames", &plane.gameObject());
    for (glm::vec2 at : {glm::vec2{-1.6f, 0.4f}, glm::vec2{0.7f, 0.3f}, glm::vec2{2.0f, 0.6f}}) {
        auto& spot = Empty(w, "CrashFlame", &flames, {at, 0.0f});
        AddEffect(spot, Effect::Fire).sortingOrder = kPlaneOrder + 2;
        auto& smokeAt = Empty(w, "CrashSmoke", &spot, {0, 0.6f, 0});
        AddEffect(smokeAt, Effect::Smoke).sortingOrder = kPlaneOrder + 1;
    }
    flames.SetActive(false);
    p.CrashFlames = flames;
}

void BuildField(World& w, GameObject& group) {
    pieces::TileRow(w, group, "Field", "plane/field.svg", kTileSize, kFieldFrom, kFieldTo, kTileTop - kTileSize.y / 2,
                    kTileOrder);
    auto& tower = Sprite(w, "Tower", &group, "plane/tower.svg", {kTowerAt, 0}, kTowerOrder);
    tower.width = kTowerWidth;
}

GameObject& BuildDoor(World& w, PlaneSceneManager& p, GameObject& wreck, float wreckWidth) {
    // The door swings on its hinge: the object sits on the hinge, the picture beside it.
    const glm::vec2 size = kDoorPicturePx * (wreckWidth / 700.0f);
    const glm::vec3 middle = OnThePlane(kDoorPx, wreckWidth);
    auto& door = Empty(w, "Door", &wreck, middle - glm::vec3{size.x / 2, 0, 0});
    Hand(w, "DoorIndicator", &door, {size.x / 2, -0.2f});
    auto& picture = Sprite(w, "DoorPicture", &door, "plane/door.svg", {size.x / 2, 0, 0}, kDoorOrder);
    picture.width = size.x;
    picture.height = size.y;
    auto& box = door.AddComponent<engine::BoxCollider>();
    box.size = kDoorTouch;
    box.offset = {size.x / 2, 0, 0};
    // Shut until the fires round the wreck are out.
    box.SetEnabled(false);
    door.AddComponent<ClickItem>(ClickItem::Buttons::Door);
    p.Door = door;
    return door;
}

FireSceneManager& BuildFireGroup(World& w, PlaneSceneManager& p, GameObject& camera) {
    auto& group = Empty(w, "FireScene", nullptr);
    p.FireScene = group;
    BuildField(w, group);

    auto& director = w.CreateObject("FireSceneManager", &group);
    auto& m = director.AddComponent<FireSceneManager>();
    m.Camera = camera;
    // The group opens after the crash, behind no loading screen of its own.
    m.StartupLoading = false;
    m.startPosX = kWreckX;
    m.CameraPanEndPoint = kWreckX - kCameraAhead;
    m.Duration = kPanSeconds;

    auto& canvas = ui::MakeCanvas(w, "FireCanvas", kFireCanvasOrder).gameObject();
    canvas.transform().SetParent(&group.transform(), false);
    BuildFireFighting(w, m, canvas, {.kind = Vehicles::Truck1, .groundY = kGroundY, .startX = kStartX, .endX = kEndX});
    // The truck belongs to this group: it goes when the cabin opens.
    if (GameObject* truck = m.Truck1.get()) truck->transform().SetParent(&group.transform(), true);
    if (GameObject* pipe = m.Pipe.get())
        if (auto* hose = pipe->GetComponent<DragPipe>()) hose->Reach = kHoseReach;
    if (auto* bar = m.ProgressBar.get()) p.ProgressBar = bar->gameObject();
    // Skip belongs to the flight: once the fire engine is out there is none.
    if (GameObject* skip = m.SkipButton.get()) skip->SetActive(false);

    const float wreckWidth = kWreckWidth;
    auto& wreck = Sprite(w, "Wreck", &group, "plane/plane_wrecked.svg", {kWreckX, kWreckY, 0}, kWreckOrder);
    wreck.width = wreckWidth;
    wreck.flipX = true;
    BuildDoor(w, p, wreck.gameObject(), wreckWidth);

    auto& zone = w.CreateObject("Trigger", &group);
    zone.transform().SetPosition({kZoneX, kGroundY + kZoneBox.y / 2, 0});
    auto& box = zone.AddComponent<engine::BoxCollider2D>();
    box.size = kZoneBox;
    box.isTrigger = true;
    auto& trigger = zone.AddComponent<FireTrigger>();
    int i = 0;
    for (glm::vec2 at : kWreckFires)
        trigger.Fire.push_back(BuildFire(w, group, "Fire" + std::to_string(++i), {kWreckX + at.x, kWreckY + at.y, 0}));
    m.MaxLevelCount = i;

    auto& burst = Empty(w, "PArticles", &group, {kWreckX, kWreckY + 1.5f, 0});
    auto& stars = AddEffect(burst, Effect::Confetti);
    stars.shapeRadius = 2.0f;
    stars.sortingOrder = kEffectOrder;
    m.PArticles = stars;
    group.SetActive(false);
    return m;
}

GameObject& Passenger(World& w, const std::string& name, GameObject& parent, const std::string& sprite, glm::vec3 at,
                      bool waiting) {
    auto& figure = Sprite(w, name, &parent, sprite, at, kPassengerOrder);
    figure.height = kPassengerHeight;
    // Waiting, they hop on the spot to be noticed.
    if (waiting)
        figure.gameObject().AddComponent<engine::Animator>().SetDefault(engine::Motion::Bob({0, 0.12f, 0}, 0.9f));
    return figure.gameObject();
}

void BuildCabin(World& w, PlaneSceneManager& p) {
    auto& group = Empty(w, "PlaneIndoorScene", nullptr);
    p.PlaneIndoorScene = group;
    auto& cabin = Sprite(w, "Cabin", &group, "plane/cabin.svg", {0, 0, 0}, kCabinOrder);
    cabin.width = kCabinSize.x;
    cabin.height = kCabinSize.y;
    cabin.bleedToEdges = true;

    p.Girl = Passenger(w, "Girl", group, "plane/passenger_girl_front.svg", kGirlAt, true);
    p.Boy = Passenger(w, "Boy", group, "plane/passenger_boy_front.svg", kBoyAt, true);
    p.GirlBackPose = Passenger(w, "GirlBackPose", group, "plane/passenger_girl_back.svg", kGirlAt, false);
    p.BoyBackPose = Passenger(w, "BoyBackPose", group, "plane/passenger_boy_back.svg", kBoyAt, false);
    p.CabinExit = kCabinExit;

    IndoorFire fire = BuildIndoorFire(
        w, group,
        {.fires = kCabinFires, .extinguisherAt = kExtinguisherAt, .reach = kCabinHoseReach, .burstAt = {0, 0.5f}});
    // The hose is drawn by the nozzle itself, so it comes and goes with it.
    p.Nozel = fire.nozzle;
    // The cabin crackles from the moment the door opens until its last fire is out.
    auto& crackle = Empty(w, "CabinFireSound", &group).AddComponent<engine::AudioSource>();
    crackle.SetClip(GameSoundBank().Get("Fire2Sound"));
    crackle.SetLoop(true);
    crackle.SetVolume(kCabinCrackleVolume);
    fire.manager->FireSound = crackle;
    auto& canvas = ui::MakeCanvas(w, "CabinCanvas", kCabinCanvasOrder).gameObject();
    canvas.transform().SetParent(&group.transform(), false);
    BuildIndoorInterface(w, *fire.manager, canvas);
    // Skip belongs to the flight: the cabin has none.
    if (GameObject* skip = fire.manager->SkipButton.get()) skip->SetActive(false);
    fire.manager->SkipButton = nullptr;

    auto& counter = w.CreateObject("RescueFireLevelManager", &group).AddComponent<RescueFireLevelManager>();
    counter.LevelCompleteCount = fire.manager->MaxLevelCount;
    group.SetActive(false);
}

// Skip, and during the flight the same Back and Home as the fire engine's.
void BuildPlaneInterface(World& w, PlaneSceneManager& p, FireSceneManager& fire) {
    auto& canvas = ui::MakeCanvas(w, "PlaneCanvas", kPlaneCanvasOrder).gameObject();
    canvas.transform().SetParent(&p.PlaneScene->transform(), false);
    using stage_ui::CornerSlot;
    auto& back = stage_ui::CornerButton(w, canvas, "PlaneBackButton", "ui/button_back.svg", CornerSlot::TopLeft);
    OnClick(back, fire, &FireSceneManager::Back);
    auto& home =
        stage_ui::CornerButton(w, canvas, "PlaneHomeButton", "ui/button_home.svg", CornerSlot::BesideTopLeft, &back);
    OnClick(home, fire, &FireSceneManager::Home);
    auto& skip = stage_ui::CornerButton(w, canvas, "PlaneSkipButton", "ui/button_skip.svg", CornerSlot::TopRight);
    OnClick(skip, p, &PlaneSceneManager::Skip);
    p.SkipButton = skip.gameObject();
}


void BuildScene(World& w) {
    BuildPersistentServices(w);
    GameObject& camera = pieces::SceneCamera(w, 0, kSky);
    auto& p = w.CreateObject("PlaneSceneManager").AddComponent<PlaneSceneManager>();
    auto& ads = w.CreateObject("AdsCaller").AddComponent<SimpleAdsCaller>();
    ads.preference = SimpleAdsCaller::ShowAds;
    p.adsCaller = ads;

    BuildFlight(w, p);
    FireSceneManager& fire = BuildFireGroup(w, p, camera);
    BuildCabin(w, p);
    BuildPlaneInterface(w, p, fire);
    BuildLoadingOverlay(w);
}

}  // namespace level4_layout
}  // namespace

void BuildLevel4Scene(engine::World& w) { level4_layout::BuildScene(w); }

}  // namespace scenes
