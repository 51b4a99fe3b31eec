/*
 * Plays the accident scene as coroutines that wait on the scene manager's state and move one
 * finger. Play waits to see which form of the scene has come up: the hint on the green car's door
 * leads to Rescue, the drive control to Tow. Each wait has a time limit, and a player that runs
 * out of patience or tries simply ends. Rescue hands over to a FirePlayer, while Tow reports the
 * stage done itself.
 */
#include "autoplay/players/accident_player.h"

#include "autoplay/bot.h"
#include "autoplay/players/fire_player.h"
#include "engine/game_object.h"
#include "engine/world.h"
#include "missions/rescue/car_acident_scene_manager.h"
#include "missions/rescue/drag_kid.h"

namespace autoplay {

namespace {

// The crash, the ambulance's drive in and the stretcher rolling out; or the look along the road.
constexpr double kAccidentOpeningPatience = 20.0;
constexpr double kAccidentDoorPatience = 2.0;
// Spent twice in a carry that fails on the bed, once resting there and once after letting go, so
// up to 3 seconds.
constexpr double kCarryPatience = 1.5;
constexpr double kAmbulancePatience = 6.0;
constexpr double kControlsPatience = 8.0;
// The longest drive: from the start past the end of the first tow.
constexpr double kAccidentDrivePatience = 40.0;
// Door taps and carries get 8 tries each; Tow doubles this to 16 holds, since one tow can take
// several.
constexpr int kAccidentAttempts = 8;
constexpr float kFingerBelowTheChild = DragKid::kFingerGap;
constexpr glm::vec3 kOntoTheBed{0.0f, 0.1f, 0.0f};
// Where a slip lets the child go: the road in front of the car.
constexpr glm::vec3 kOnTheRoad{-3.0f, -3.0f, 0.0f};

// The hint is the first child of the car's body; with no body or no such child the answer is false
// and Play goes on waiting.
bool DoorHintShown(const CarAcidentSceneManager& scene) {
    const engine::GameObject* body = scene.GreenBody.get();
    const engine::Transform* hint = body ? body->transform().GetChild(0) : nullptr;
    return hint && SceneView::Shown(&hint->gameObject());
}

}  // namespace

BotTask AccidentPlayer::Play(Bot& bot) {
    CarAcidentSceneManager* scene = CarAcidentSceneManager::Instance.get();
    if (!scene) co_return;
    bot.SetStep("watching the road");
    if (!co_await bot.Until([&] { return DoorHintShown(*scene) || Shown(scene->TowAccerlate); }, kAccidentOpeningPatience))
        co_return;
    bot.Progressed();
    // The drive control is asked first, so it decides should both signs show at once.
    if (Shown(scene->TowAccerlate))
        co_await Tow(bot);
    else
        co_await Rescue(bot);
}

BotTask AccidentPlayer::Rescue(Bot& bot) {
    CarAcidentSceneManager* scene = CarAcidentSceneManager::Instance.get();
    bot.SetStep("opening the green car's door");
    for (int attempt = 0; attempt < kAccidentAttempts && !Shown(scene->Kid); ++attempt) {
        co_await TapObject(bot, scene->GreenBody.get());
        co_await bot.Until([&] { return Shown(scene->Kid); }, kAccidentDoorPatience);
    }
    if (!Shown(scene->Kid)) co_return;
    bot.Progressed();
    engine::GameObject* kid = scene->Kid.get();
    auto* carried = kid->GetComponent<DragKid>();
    // The drag component switching itself off is the sign that the child has been delivered. The
    // start point and the bed are read afresh for each try.
    for (int attempt = 0; attempt < kAccidentAttempts && carried->enabled(); ++attempt) {
        bot.SetStep("carrying the child to the stretcher");
        const auto start = bot.view().TouchPoint(kid);
        engine::GameObject* bed = scene->Strectcher.get();
        if (!start || !bed) co_return;
        const bool slip = bot.mistakes().Make(Slip::WrongDrop);
        const glm::vec3 onto = bed->transform().GetChild(0)->position() + kOntoTheBed;
        // The gap is taken off in world units before projecting, so the child, not the finger,
        // ends over the bed. With the bed's child at height 2.0, the finger aims at 2.1 less the
        // gap.
        const glm::vec2 goal = bot.view().ScreenOf(onto - glm::vec3(0, kFingerBelowTheChild, 0));
        bot.hands().Press(*start);
        co_await bot.Frames(2);
        co_await bot.hands().SlideTo(goal, Hands::SlideSeconds(*start, goal));
        if (slip) {
            // A car at (4, 1, 0) puts the drop at (1, -2, 0). The finger stays down from the bed
            // to the road, so this is one long drag.
            const glm::vec2 road = bot.view().ScreenOf(scene->GreenCar->transform().position() + kOnTheRoad);
            co_await bot.hands().SlideTo(road, Hands::SlideSeconds(goal, road));
        } else {
            co_await bot.Until([&] { return !carried->enabled(); }, kCarryPatience);
        }
        bot.hands().Release();
        co_await bot.Frames(2);
        co_await bot.Until([&] { return !carried->enabled(); }, kCarryPatience);
        bot.Progressed();
    }
    if (carried->enabled()) co_return;
    bot.SetStep("watching the ambulance leave");
    if (!co_await bot.Until([&] { return Shown(scene->FireScene); }, kAmbulancePatience)) co_return;
    bot.Progressed();
    // Lives in this coroutine's frame, so it outlasts the task awaited on the next line.
    FirePlayer fire;
    co_await fire.Play(bot);
}

BotTask AccidentPlayer::Tow(Bot& bot) {
    CarAcidentSceneManager* scene = CarAcidentSceneManager::Instance.get();
    for (int attempt = 0; attempt < kAccidentAttempts * 2 && !scene->isSecondLevelCompleted; ++attempt) {
        bot.SetStep(scene->isFirstRescue ? "towing the red car home" : "towing the green car away");
        if (!co_await bot.Until([&] { return Shown(scene->TowAccerlate); }, kControlsPatience)) co_return;
        co_await Fidget(bot);
        const auto go = bot.view().TouchPoint(scene->TowAccerlate.get());
        if (!go) co_return;
        // Copied before the press, so the wait below can notice the flag change. If the green
        // car's tow starts with false and the flag turns true, the finger lifts and the next round
        // names the red car.
        const bool firstTow = scene->isFirstRescue;
        bot.hands().Press(*go);
        // Held until the truck stops by itself: the hint, a car on the hook, the end of a tow.
        co_await bot.Until(
            [&] {
                return !Shown(scene->TowAccerlate) || scene->isFirstRescue != firstTow || scene->isSecondLevelCompleted;
            },
            kAccidentDrivePatience);
        bot.hands().Release();
        co_await bot.Frames(2);
        bot.Progressed();
    }
    // Running out of holds also ends the loop, so the flag is asked again before the stage counts
    // as done.
    if (scene->isSecondLevelCompleted) bot.StageDone();
}

}  // namespace autoplay
