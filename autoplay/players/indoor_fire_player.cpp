/*
 * Puts out the fires of an indoor room one at a time. Once the scene is up and the loading screen
 * is gone, each turn finds a burning box, presses on the nozzle, drags it below the fire and holds
 * it there until the box's collider is switched off or the patience ends. Every turn searches
 * afresh, so a fire left too early is found again. The loop ends when no fire or nozzle is found
 * or the attempts run out.
 */
#include "autoplay/players/indoor_fire_player.h"

#include "autoplay/bot.h"
#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/world.h"
#include "menus/load_scene.h"
#include "missions/fire/drag_pipe.h"
#include "missions/fire/fire.h"
#include "missions/fire/indoor_scene_manager.h"
#include "missions/fire/rescue_fire_level_manager.h"

namespace autoplay {

namespace {

constexpr double kIndoorFireLoadingPatience = 8.0;
// A fire goes out after 144 physics steps under the water.
constexpr double kIndoorFireSprayPatience = 4.0;
// Too soon: the fire only dims.
constexpr double kTooSoon = 0.8;
// The nozzle rides above the finger and its water reaches up past the fire.
constexpr float kIndoorFireBelowTheFire = 3.0f;
constexpr int kIndoorFireAttempts = 12;

engine::Collider* BurningBox(Bot& bot) {
    for (engine::GameObject* box : bot.world().FindAllWithTag(Fire::kTag))
        if (auto* c = box->GetComponent<engine::Collider>(); c && c->enabled() && box->activeInHierarchy()) return c;
    return nullptr;
}

}  // namespace

BotTask IndoorFirePlayer::Play(Bot& bot) {
    bot.SetStep("waiting for the room to show");
    if (!co_await bot.Until([&] { return IndoorSceneManager::Instance && !bot.world().FindComponent<LoadScene>(); },
                            kIndoorFireLoadingPatience))
        co_return;
    bot.Progressed();
    for (int attempt = 0; attempt < kIndoorFireAttempts; ++attempt) {
        engine::Collider* fire = BurningBox(bot);
        DragPipe* nozzle = DragPipe::Instance.get();
        if (!fire || !nozzle) break;
        co_await Fidget(bot);
        bot.SetStep("spraying a fire in the room");
        const auto start = bot.view().TouchPoint(&nozzle->gameObject());
        if (!start) {
            co_await bot.Frames(10);
            // A nozzle that cannot be touched yet still costs an attempt.
            continue;
        }
        bot.hands().Press(*start);
        co_await bot.Frames(2);
        const glm::vec3 at = fire->transform().position();
        // The offset is applied in world units before the conversion to screen coordinates: a fire
        // at y = 1 puts the finger at the screen point of y = -2.
        const glm::vec2 goal = bot.view().ScreenOf({at.x, at.y - kIndoorFireBelowTheFire, 0.0f});
        co_await bot.hands().SlideTo(goal, Hands::SlideSeconds(*start, goal));
        // The slip only shortens the wait. The release below is the same, and the next turn finds
        // the fire again if its collider is still enabled.
        const double patience = bot.mistakes().Make(Slip::WrongDrop) ? kTooSoon : kIndoorFireSprayPatience;
        co_await bot.Until([&] { return !fire->enabled(); }, patience);
        bot.hands().Release();
        co_await bot.Frames(2);
        bot.Progressed();
    }
    bot.SetStep("watching the room celebrate");
    RescueFireLevelManager* counter = RescueFireLevelManager::Instance.get();
    if (counter && counter->tempcount >= counter->LevelCompleteCount) bot.StageDone();
}

}  // namespace autoplay
