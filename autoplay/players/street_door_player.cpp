#include "autoplay/players/street_door_player.h"

#include "autoplay/bot.h"
#include "core/click_item.h"
#include "core/scene_names.h"
#include "engine/game_object.h"
#include "engine/world.h"

namespace autoplay {

namespace {

// The door shows with the third fire out.
constexpr double kStreetDoorDoorPatience = 2.0;
constexpr int kTaps = 3;

engine::GameObject* ShownDoor(Bot& bot) {
    for (ClickItem* item : bot.world().FindComponents<ClickItem>())
        if (item->button == ClickItem::Buttons::indoorScene && SceneView::Shown(&item->gameObject()))
            return &item->gameObject();
    return nullptr;
}

}  // namespace

BotTask StreetDoorPlayer::Play(Bot& bot) {
    co_await FirePlayer::Play(bot);
    bot.SetStep("waiting for the building's door to open");
    if (!co_await bot.Until([&] { return ShownDoor(bot) != nullptr; }, kStreetDoorDoorPatience)) co_return;
    bot.Progressed();
    bot.SetStep("going in through the door");
    for (int tap = 0; tap < kTaps; ++tap) {
        engine::GameObject* door = ShownDoor(bot);
        // The tap takes the scene away with this player: the street is done before it lands.
        if (door && bot.view().TouchPoint(door)) bot.StageDone();
        bool tapped = false;
        co_await TapObject(bot, door, &tapped);
        if (tapped) co_return;
        co_await bot.Frames(20);
    }
}

}  // namespace autoplay
