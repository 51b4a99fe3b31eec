/*
 * Moves shared by the scene players, written as coroutines that wait on the bot's hands and on the
 * game. Taps look up their target's position just before touching. GoHome and FinishRun note the
 * world's scene load count, then tap and wait until it changes, giving up after five tries.
 */
#include "autoplay/stage_player.h"

#include "autoplay/bot.h"
#include "engine/world.h"
#include "menus/level_completed_controller.h"

namespace autoplay {

BotTask StagePlayer::TapObject(Bot& bot, const engine::GameObject* o, bool* tapped) {
    const auto at = bot.view().TouchPoint(o);
    if (tapped) *tapped = at.has_value();
    if (!at) co_return;
    co_await bot.hands().Tap(*at);
}

BotTask StagePlayer::TapPicture(Bot& bot, std::string_view picture, bool* tapped) {
    // A null from ButtonShowing counts as hidden in TouchPoint, so it ends as "not tapped".
    co_await TapObject(bot, bot.view().ButtonShowing(picture), tapped);
}

BotTask StagePlayer::GoHome(Bot& bot) {
    bot.SetStep("going home with the Home button");
    const int loads = bot.world().sceneLoadCount();
    for (int tries = 0; tries < 5 && bot.world().sceneLoadCount() == loads; ++tries) {
        co_await TapPicture(bot, kHomePicture);
        // Also gives a button that is not yet touchable time to appear before the next try.
        co_await bot.Until([&] { return bot.world().sceneLoadCount() != loads; }, 2.0);
    }
}

BotTask StagePlayer::Fidget(Bot& bot) {
    Mistakes& m = bot.mistakes();
    if (m.Make(Slip::RandomTap)) {
        const glm::vec2 size = bot.view().screenSize();
        if (auto spot = bot.view().PlainSpot([&] { return m.PointIn({0, 0}, size); })) {
            co_await bot.hands().Tap(*spot);
            co_await bot.hands().Pause();
        }
    }
    // Drawn separately from the tap above, so one call may do both, or neither.
    if (m.Make(Slip::BackKey)) {
        co_await bot.hands().BackKey();
        co_await bot.hands().Pause();
    }
}

}  // namespace autoplay

namespace autoplay {

BotTask StagePlayer::FinishRun(Bot& bot, double seconds) {
    bot.SetStep("waiting for the level-complete panel");
    // On a timeout this returns before StageDone, so the stage is not reported as done.
    if (!co_await bot.Until([&] { return bot.world().FindComponent<LevelCompletedController>() != nullptr; }, seconds))
        co_return;
    bot.Progressed();
    bot.StageDone();
    co_await bot.Seconds(1.5);  // a child looks at the trophy first
    // Chosen once, before the loop, so each retry goes for the same button.
    const std::string_view button = bot.mistakes().Make(Slip::BackButton) ? kHomePicture : kNextPicture;
    bot.SetStep("tapping the level-complete panel's button");
    const int loads = bot.world().sceneLoadCount();
    for (int tries = 0; tries < 5 && bot.world().sceneLoadCount() == loads; ++tries) {
        co_await TapPicture(bot, button);
        co_await bot.Until([&] { return bot.world().sceneLoadCount() != loads; }, 2.0);
    }
}

}  // namespace autoplay
