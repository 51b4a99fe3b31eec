#include "autoplay/players/plane_player.h"

#include "autoplay/bot.h"
#include "autoplay/players/fire_player.h"
#include "autoplay/players/indoor_fire_player.h"
#include "engine/box_collider.h"
#include "engine/game_object.h"
#include "engine/world.h"
#include "missions/fire/fire_scene_manager.h"
#include "missions/fire/indoor_scene_manager.h"
#include "missions/rescue/plane_scene_manager.h"

namespace autoplay {

namespace {

// The loading cover, the flight, the crash and the wait before the fire engine comes.
constexpr double kPlaneCrashPatience = 16.0;
// The door opens as the last fire round the wreck goes out.
constexpr double kPlaneDoorPatience = 2.0;
// The door swings, then a second before the cabin shows.
constexpr double kCabinPatience = 3.0;
constexpr int kDoorTaps = 3;

bool DoorOpens(const PlaneSceneManager& plane) {
    const engine::GameObject* door = plane.Door.get();
    const auto* box = door ? door->GetComponent<engine::BoxCollider>() : nullptr;
    return box && box->enabled();
}

}  // namespace

BotTask PlanePlayer::Play(Bot& bot) {
    PlaneSceneManager* plane = PlaneSceneManager::Instance.get();
    if (!plane) co_return;
    bot.SetStep("watching the plane come down");
    if (!co_await bot.Until([&] { return FireSceneManager::Instance != nullptr; }, kPlaneCrashPatience)) co_return;
    bot.Progressed();

    FirePlayer wreck;
    co_await wreck.Play(bot);

    bot.SetStep("waiting for the plane's door");
    if (!co_await bot.Until([&] { return DoorOpens(*plane); }, kPlaneDoorPatience)) co_return;
    for (int tap = 0; tap < kDoorTaps && !plane->doorOpened(); ++tap) {
        bot.SetStep("tapping the plane's door");
        co_await TapObject(bot, bot.world().Find("DoorPicture"));
        co_await bot.Frames(10);
    }
    if (!co_await bot.Until([&] { return IndoorSceneManager::Instance != nullptr; }, kCabinPatience)) co_return;
    bot.Progressed();

    IndoorFirePlayer cabin;
    co_await cabin.Play(bot);
}

}  // namespace autoplay
