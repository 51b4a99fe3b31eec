/*
 * Takes the main menu from whatever state it is in to the loading of the run's vehicle. Play
 * loops, and each turn reads which panels are shown and does one thing: close what is open, choose
 * the vehicle, tap Play or wait for the cover. No progress is remembered between turns, so a tap
 * that had no effect is simply tried again. The loop ends when no MainMenu is found.
 */
#include "autoplay/players/menu_player.h"

#include <string>

#include "autoplay/bot.h"
#include "core/vehicle_catalogue.h"
#include "engine/button.h"
#include "engine/world.h"
#include "menus/level_selection.h"
#include "menus/main_menu.h"
#include "menus/main_menu_buttons.h"

namespace autoplay {

namespace {

// The loading cover over the selection lifts after its bar fills (100 frames).
constexpr double kCoverSeconds = 4.0;
constexpr double kLoadSeconds = 3.0;

// A card is reached as the parent of its highlighter frame, so vehicle must be a valid index into
// Higlighter. The result is null when the frame or its parent is missing.
engine::GameObject* Card(const LevelSelection& s, int vehicle) {
    engine::GameObject* frame = s.Higlighter[static_cast<std::size_t>(vehicle)].get();
    engine::Transform* card = frame ? frame->transform().parent() : nullptr;
    return card ? &card->gameObject() : nullptr;
}

bool SelectionReady(MainMenu& menu) {
    return SceneView::Shown(menu.SelectionPanel.get()) && !SceneView::Shown(menu.LoadingPanel.get()) &&
           menu.levelSelection;
}

}  // namespace

BotTask MenuPlayer::GoHome(Bot&) { co_return; }

BotTask MenuPlayer::CloseWhatIsOpen(Bot& bot, MainMenu& menu, bool* closed) {
    *closed = false;
    // At most one thing is closed per call, the prompt before the trophy room. Play starts its
    // turn over after a close, so two open at once go one after the other.
    if (MainMenuButtons* panels = MainMenuButtons::instance.get(); panels && panels->ispanel) {
        bot.SetStep("closing the prompt the back key opened");
        co_await bot.hands().BackKey();
        co_await bot.hands().Pause();
        *closed = true;
    } else if (SceneView::Shown(menu.AchievmentPanel.get())) {
        bot.SetStep("leaving the trophy room");
        co_await TapPicture(bot, kBackPicture, closed);
        co_await bot.hands().Pause();
    }
}

BotTask MenuPlayer::OpenSelection(Bot& bot, MainMenu& menu) {
    bot.SetStep("tapping Play");
    bool tapped = false;
    co_await TapObject(bot, menu.PlayButton.get(), &tapped);
    // Without a tap there is no cover to wait for; Play's next turn tries again.
    if (!tapped) co_return;
    if (co_await bot.Until([&] { return SelectionReady(menu); }, kCoverSeconds)) bot.Progressed();
}

BotTask MenuPlayer::ChooseVehicle(Bot& bot, MainMenu& menu) {
    LevelSelection* selection = menu.levelSelection.get();
    if (!selection) co_return;
    const int vehicle = bot.vehicle();
    // A child sometimes tries another vehicle first.
    if (bot.mistakes().Make(Slip::WrongDrop)) {
        // The cast drops the fraction, so the upper end stays just under the count: with 10
        // vehicles, 9.99 becomes index 9, never 10. The pick may happen to be the run's own
        // vehicle.
        const int other = static_cast<int>(bot.mistakes().Between(0, VehicleCatalogue::Count - 0.01f));
        co_await TapObject(bot, Card(*selection, other));
        co_await bot.hands().Pause(LevelSelection::kDropSeconds);
    }
    bot.SetStep("tapping the card of vehicle " + std::to_string(vehicle));
    engine::GameObject* frame = selection->Higlighter[static_cast<std::size_t>(vehicle)].get();
    // A shown frame means this card is already chosen, so the tap is left out.
    if (!SceneView::Shown(frame)) {
        co_await TapObject(bot, Card(*selection, vehicle));
        if (!co_await bot.Until(
                [&] { return SceneView::Shown(selection->Higlighter[static_cast<std::size_t>(vehicle)].get()); }, 1.0))
            co_return;
    }
    // The big picture drops in; a child waits for it to settle.
    co_await bot.Seconds(LevelSelection::kDropSeconds + 0.15);
    bot.SetStep("tapping the big picture of vehicle " + std::to_string(vehicle));
    engine::Button* bg = selection->BG.get();
    // Counted before the tap, so that a load already carried out during the wait shows as a
    // changed number, while one only asked for shows as a pending scene.
    const int loads = bot.world().sceneLoadCount();
    co_await TapObject(bot, bg ? &bg->gameObject() : nullptr);
    if (co_await bot.Until([&] { return bot.world().sceneLoadCount() != loads || !bot.world().pendingScene().empty(); },
                           kLoadSeconds))
        bot.Progressed();
}

BotTask MenuPlayer::Play(Bot& bot) {
    bot.SetStep("waiting for the start-up bar");
    // The start-up scene has no menu; the game goes on by itself.
    if (!bot.world().FindComponent<MainMenu>()) co_return;
    bot.SetStep("waiting for the menu to start");
    co_await bot.Frames(2);
    for (;;) {
        // Looked up anew each turn, because the steps below can set off a scene change that takes
        // the menu away.
        MainMenu* menu = bot.world().FindComponent<MainMenu>();
        if (!menu) co_return;
        bool closed = false;
        co_await CloseWhatIsOpen(bot, *menu, &closed);
        if (closed) continue;
        co_await Fidget(bot);
        if (SelectionReady(*menu)) {
            co_await ChooseVehicle(bot, *menu);
        } else if (SceneView::Shown(menu->PlayButton.get()) && !SceneView::Shown(menu->SelectionPanel.get())) {
            co_await OpenSelection(bot, *menu);
        } else {
            // Reached, for example, when the selection is open but its loading cover still hides
            // it.
            bot.SetStep("waiting for the selection's cover to lift");
            co_await bot.Until([&] { return SelectionReady(*menu); }, kCoverSeconds);
        }
        co_await bot.hands().Pause();
    }
}

}  // namespace autoplay
