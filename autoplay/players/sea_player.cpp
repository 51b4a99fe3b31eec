/*
 * Plays the sea rescue in two halves that share the same driving step. After the opening, the
 * rescue ship is driven out and the ring is carried to one person at a time; then the scene makes
 * the fire boat its RescueShip, and that is driven up and its spray held on. ThrowRing judges a
 * catch by the rise of the ring's RescueCount, and Play reads the same count to know when to stop
 * throwing. Missed throws are not repeated on the spot but left to the next turn of Play's loop.
 */
#include "autoplay/players/sea_player.h"

#include <limits>

#include "autoplay/bot.h"
#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/world.h"
#include "missions/fire/rescue_fire_level_manager.h"
#include "missions/rescue/fire_extinguish_ship_scene.h"
#include "missions/rescue/ship_scene_manager.h"
#include "missions/rescue/tube_drag_drop.h"

namespace autoplay {

namespace {

// The loading cover, the lightning and the look over to the rescue ship.
constexpr double kSeaOpeningPatience = 20.0;
constexpr double kSeaDrivePatience = 12.0;
constexpr double kSeaCatchPatience = 2.0;
// One second before the pull, two seconds of pulling.
constexpr double kPullPatience = 4.0;
constexpr double kHandoverPatience = 10.0;
// A fire goes out after 350 physics steps in the spray.
constexpr double kSeaSprayPatience = 16.0;
constexpr double kSeaPanelPatience = 8.0;
constexpr int kSeaAttempts = 8;

ShipSceneManager* ShipScene() { return ShipSceneManager::Instance.get(); }

TubeDragDrop* Ring(Bot& bot) { return bot.world().FindComponent<TubeDragDrop>(); }

// Of the people still in the water, the one nearest the ring.
const engine::GameObject* NearestInWater(Bot& bot, const engine::GameObject& ring) {
    // Stays null when nobody is left, which ends the throwing in Play. People whose collider is
    // disabled or who are inactive are passed over, and on equal distances the first one found is
    // kept.
    const engine::GameObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (engine::GameObject* kid : bot.world().FindAllWithTag(TubeDragDrop::kKidTag)) {
        const auto* box = kid->GetComponent<engine::Collider>();
        if (!box || !box->enabled() || !kid->activeInHierarchy()) continue;
        const float d = glm::distance(kid->transform().position(), ring.transform().position());
        if (d < bestDistance) bestDistance = d, best = kid;
    }
    return best;
}

// Only the active state of the boxes counts here; their colliders are not looked at.
bool ShipBurning(Bot& bot) {
    for (engine::GameObject* box : bot.world().FindAllWithTag(FireExtinguishShipScene::kFireTag))
        if (box->activeInHierarchy()) return true;
    return false;
}

// RescueShip is whichever ship is being driven at the moment, so this one test serves both drives.
bool AtTheEnd() {
    ShipSceneManager* s = ShipScene();
    const engine::GameObject* ship = s ? s->RescueShip.get() : nullptr;
    return ship && ship->transform().position().x >= s->EndPos;
}

}  // namespace

BotTask SeaPlayer::DriveOut(Bot& bot) {
    ShipSceneManager* s = ShipScene();
    if (!s) co_return;
    const auto go = bot.view().TouchPoint(s->Accerlate.get());
    if (!go) co_return;
    bot.hands().Press(*go);
    // The button is let go after the patience even if the ship has not arrived, and Play carries
    // on from wherever it stands.
    co_await bot.Until([] { return AtTheEnd(); }, kSeaDrivePatience);
    bot.hands().Release();
    co_await bot.Frames(2);
    bot.Progressed();
}

BotTask SeaPlayer::ThrowRing(Bot& bot, const engine::GameObject& person) {
    TubeDragDrop* ring = Ring(bot);
    if (!ring) co_return;
    const auto start = bot.view().TouchPoint(&ring->gameObject());
    if (!start) co_return;
    // The count before the throw is the mark that tells a catch from a miss, both while holding
    // the ring and at the end.
    const int before = ring->RescueCount;
    bot.hands().Press(*start);
    co_await bot.Frames(2);
    // Now and then the ring is let go short of the water's edge, as small hands do.
    if (bot.mistakes().Make(Slip::WrongDrop)) {
        const glm::vec3 at = ring->transform().position();
        // The slip drops the ring 1.5 to the right of and 1 below where it was, then returns
        // without waiting for a rescue.
        const glm::vec2 shortOf = bot.view().ScreenOf({at.x + 1.5f, at.y - 1.0f, 0.0f});
        co_await bot.hands().SlideTo(shortOf, Hands::SlideSeconds(*start, shortOf));
        bot.hands().Release();
        co_await bot.Frames(10);
        co_return;
    }
    const glm::vec3 at = person.transform().position();
    // The finger goes kFingerGap below the person rather than onto them, so that it is the ring
    // that meets them.
    const glm::vec2 goal = bot.view().ScreenOf({at.x, at.y - TubeDragDrop::kFingerGap, 0.0f});
    co_await bot.hands().SlideTo(goal, Hands::SlideSeconds(*start, goal));
    // The ring is kept at the person until the count rises; letting go straight after the slide
    // could come before the catch.
    co_await bot.Until([&] { return ring->RescueCount > before; }, kSeaCatchPatience);
    bot.hands().Release();
    // Waits out the pull, so that the next throw does not begin in the middle of a rescue. If no
    // pull is under way, the wait has nothing to hold it.
    co_await bot.Until([&] { return !ring->isRescuingKid; }, kPullPatience);
    co_await bot.Frames(2);
    if (ring->RescueCount > before) bot.Progressed();
}

BotTask SeaPlayer::Play(Bot& bot) {
    ShipSceneManager* s = ShipScene();
    if (!s) co_return;
    bot.SetStep("watching the lightning and the people in the water");
    if (!co_await bot.Until([] { return ShipScene() && ShipScene()->startGame; }, kSeaOpeningPatience)) co_return;
    bot.Progressed();
    bot.SetStep("driving the rescue ship out to the people");
    co_await DriveOut(bot);
    for (int attempt = 0; attempt < kSeaAttempts; ++attempt) {
        TubeDragDrop* ring = Ring(bot);
        if (!ring || ring->RescueCount >= TubeDragDrop::kPeople) break;
        const engine::GameObject* person = NearestInWater(bot, ring->gameObject());
        if (!person) break;
        bot.SetStep("throwing the ring to someone in the water");
        co_await ThrowRing(bot, *person);
        co_await Fidget(bot);
    }
    bot.SetStep("waiting for the fire boat");
    // startGame was already seen true before the first drive, so the comparison with FireBoat is
    // what marks the handover.
    if (!co_await bot.Until(
            [] { return ShipScene() && ShipScene()->startGame && ShipScene()->RescueShip.get() == ShipScene()->FireBoat.get(); },
            kHandoverPatience))
        co_return;
    bot.Progressed();
    bot.SetStep("driving the fire boat up to the cruise ship");
    co_await DriveOut(bot);
    bot.SetStep("spraying the fires out");
    // One hold is meant to cover all the fires, as it ends only when no fire box is active. If the
    // patience runs out first, the next turn presses again.
    for (int attempt = 0; attempt < kSeaAttempts && ShipBurning(bot); ++attempt) {
        const auto water = bot.view().TouchPoint(ShipScene() ? ShipScene()->WaterButton.get() : nullptr);
        if (!water) break;
        bot.hands().Press(*water);
        co_await bot.Until([&] { return !ShipBurning(bot); }, kSeaSprayPatience);
        bot.hands().Release();
        co_await bot.Frames(2);
        bot.Progressed();
    }
    const RescueFireLevelManager* counter = RescueFireLevelManager::Instance.get();
    if (!counter) co_return;
    // The counter's own Time is added to the patience: with a Time of 3, the limit passed on is 11
    // seconds.
    co_await FinishRun(bot, counter->Time + kSeaPanelPatience);
}

}  // namespace autoplay
