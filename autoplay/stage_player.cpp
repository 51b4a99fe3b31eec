#include "autoplay/stage_player.h"

#include "autoplay/bot.h"
#include "engine/world.h"

namespace autoplay {

BotTask StagePlayer::TapObject(Bot& bot, const engine::GameObject* o, bool* tapped) {
    const auto at = bot.view().TouchPoint(o);
    if (tapped) *tapped = at.has_value();
    if (!at) co_return;
    co_await bot.hands().Tap(*at);
}

BotTask StagePlayer::TapPicture(Bot& bot, std::string_view picture, bool* tapped) {
    co_await TapObject(bot, bot.view().ButtonShowing(picture), tapped);
}

BotTask StagePlayer::GoHome(Bot& bot) {
    bot.SetStep("going home with the Home button");
    const int loads = bot.world().sceneLoadCount();
    for (int tries = 0; tries < 5 && bot.world().sceneLoadCount() == loads; ++tries) {
        co_await TapPicture(bot, kHomePicture);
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
    if (m.Make(Slip::BackKey)) {
        co_await bot.hands().BackKey();
        co_await bot.hands().Pause();
    }
}

}  // namespace autoplay
