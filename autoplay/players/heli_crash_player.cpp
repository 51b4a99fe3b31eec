/*
 * Follows the helicopter crash, which plays out almost without input: apart from a possible
 * fidget, the bot waits for each scene change in turn. Any wait that runs out ends the run early.
 * Once the fire scene's manager exists, a FirePlayer takes over and plays the rest.
 */
#include "autoplay/players/heli_crash_player.h"

#include "autoplay/bot.h"
#include "autoplay/players/fire_player.h"
#include "engine/game_object.h"
#include "engine/world.h"
#include "missions/fire/fire_scene_manager.h"
#include "missions/rescue/heli_crash_scene_manager.h"

namespace autoplay {

namespace {

// The loading cover and the flight in; each person's climb; the lift, wobble and fall.
constexpr double kCrashFlightPatience = 10.0;
constexpr double kCrashClimbPatience = 8.0;
constexpr double kCrashCrashPatience = 12.0;
constexpr double kFireEnginePatience = 4.0;

// Looked up anew on each call, so no pointer to the manager is kept across a wait.
HeliCrashSceneManager* Crash(Bot& bot) {
    engine::GameObject* o = bot.world().Find("HeliCrashSceneManager");
    return o ? o->GetComponent<HeliCrashSceneManager>() : nullptr;
}

using Figure = engine::Ref<engine::GameObject> HeliCrashSceneManager::*;

// The three people as they reach the field and walk away, in the order they climb.
constexpr Figure kWalkers[] = {&HeliCrashSceneManager::FrontPoseBoy, &HeliCrashSceneManager::FrontPoseGirl,
                               &HeliCrashSceneManager::FrontPoseGirl1};

// The member pointer lets one check serve every figure; a missing manager counts as not shown.
bool Shown(Bot& bot, Figure figure) {
    HeliCrashSceneManager* c = Crash(bot);
    return c && SceneView::Shown((c->*figure).get());
}

}  // namespace

BotTask HeliCrashPlayer::Play(Bot& bot) {
    if (!Crash(bot)) co_return;
    bot.SetStep("watching the helicopter fly in");
    if (!co_await bot.Until([&] { return Shown(bot, &HeliCrashSceneManager::Boy); }, kCrashFlightPatience)) co_return;
    bot.Progressed();
    co_await Fidget(bot);
    bot.SetStep("watching the people climb down the ladder");
    for (Figure walker : kWalkers) {
        if (!co_await bot.Until([&] { return Shown(bot, walker); }, kCrashClimbPatience)) co_return;
        bot.Progressed();
    }
    bot.SetStep("watching the helicopter come down");
    if (!co_await bot.Until([&] { return Crash(bot) && Crash(bot)->crashed(); }, kCrashCrashPatience)) co_return;
    bot.Progressed();
    bot.SetStep("waiting for the fire engine");
    // FirePlayer::Play returns at once when there is no such instance, so it must exist before the
    // handover.
    if (!co_await bot.Until([&] { return FireSceneManager::Instance.get() != nullptr; }, kFireEnginePatience))
        co_return;
    bot.Progressed();
    FirePlayer firefighter;
    co_await firefighter.Play(bot);
}

}  // namespace autoplay
