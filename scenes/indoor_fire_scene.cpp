/*
 * Puts together the living-room fire: the lasting services and the camera, then the room picture
 * with the fires and extinguisher from kLivingRoom hung on it, the crackling sound, a level
 * counter and the on-screen interface. BuildIndoorFire returns the manager that the later steps
 * work on: it is given the sound, supplies the counter's target and is handed to the interface, so
 * it has to be built before them. The loading overlay comes last, once the room is complete.
 */
#include "scenes/indoor_fire_scene.h"

#include <glm/glm.hpp>

#include "core/event_manager.h"
#include "core/sound_bank.h"
#include "engine/audio_source.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/sprite_renderer.h"
#include "engine/world.h"
#include "missions/fire/indoor_scene_manager.h"
#include "missions/fire/rescue_fire_level_manager.h"
#include "scenes/pieces/indoor_fire_piece.h"
#include "scenes/pieces/loading_pieces.h"
#include "scenes/pieces/ui_pieces.h"
#include "scenes/pieces/world_pieces.h"
#include "scenes/services_piece.h"

namespace scenes {

namespace {
namespace indoor_fire_layout {

using pieces::Sprite;

using engine::GameObject;
using engine::World;

constexpr engine::Color kWall = engine::Color::Hex(0xFFF3B0);
// The room is drawn with a margin round the design area, so every screen shape sees room.
constexpr glm::vec2 kRoomSize{26.0f, 18.0f};
constexpr int kRoomOrder = 0;
constexpr int kCanvasOrder = 10;
constexpr float kFireVolume = 0.5f;

// The fires' feet: the sofa, the curtain, the papers on the side table, the bookshelf.
const IndoorFireOptions kLivingRoom{
    .fires = {{-5.8f, -1.3f}, {-2.6f, 0.0f}, {2.6f, -1.3f}, {6.0f, 0.6f}},
    .extinguisherAt = {-0.9f, -4.3f},
};

void BuildCamera(World& w) {
    auto& camera = w.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.transform().SetLocalPosition({0, 0, engine::Camera::kDefaultZ});
    // The clear colour matches the wall, so a view that reaches past the 26 by 18 room picture
    // meets more wall colour there.
    camera.AddComponent<engine::Camera>().backgroundColor = kWall;
    w.CreateObject("EventManager").AddComponent<EventManager>();
}

engine::AudioSource& BuildCrackle(World& w, GameObject& room) {
    auto& crackle = pieces::Empty(w, "FireSound", &room).AddComponent<engine::AudioSource>();
    crackle.SetClip(GameSoundBank().Get("Fire2Sound"));
    crackle.SetLoop(true);
    crackle.SetVolume(kFireVolume);
    return crackle;
}


void BuildScene(World& w) {
    BuildPersistentServices(w);
    BuildCamera(w);
    auto& picture = Sprite(w, "Room", nullptr, "fire/room.svg", {0, 0, 0}, kRoomOrder);
    picture.width = kRoomSize.x;
    picture.height = kRoomSize.y;
    GameObject& room = picture.gameObject();

    IndoorFire fire = BuildIndoorFire(w, room, kLivingRoom);
    IndoorSceneManager& m = *fire.manager;
    m.FireSound = BuildCrackle(w, room);
    auto& counter = w.CreateObject("RescueFireLevelManager").AddComponent<RescueFireLevelManager>();
    // The target is read once, after BuildIndoorFire has run, so a later change to MaxLevelCount
    // has to be made on the counter as well.
    counter.LevelCompleteCount = m.MaxLevelCount;

    auto& canvas = ui::MakeCanvas(w, "IndoorCanvas", kCanvasOrder).gameObject();
    BuildIndoorInterface(w, m, canvas);
    BuildLoadingOverlay(w);
}

}  // namespace indoor_fire_layout
}  // namespace

void BuildLevel3_1Scene(engine::World& w) { indoor_fire_layout::BuildScene(w); }

}  // namespace scenes
