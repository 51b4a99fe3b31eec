/*
 * Plays the helicopter stage by polling the scene's objects and holding on-screen controls until a
 * condition is met or a patience runs out. Play runs the phases in a fixed order: lift the people,
 * fill the tank, pour on the fires; pouring goes back to filling whenever the lake sign shows.
 * Flight rests on HoldUntil, which FlyTo wraps for the sideways axis and ToHeight for the vertical
 * one, while LadderOver and FlyOver choose the points to aim at. These coroutines hand back no
 * value, so success is reported through bool pointers that the caller must keep alive during the
 * co_await.
 */
#include "autoplay/players/heli_rescue_player.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "autoplay/bot.h"
#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/world.h"
#include "missions/fire/rescue_fire_level_manager.h"
#include "missions/rescue/falling_water.h"
#include "missions/rescue/heli_rescue_scene_manager.h"
#include "missions/rescue/helicopter.h"
#include "missions/rescue/rescue_detection.h"
#include "missions/rescue/water.h"

namespace autoplay {

namespace {

constexpr double kRescueLoadingPatience = 6.0;
constexpr double kRescueFlightPatience = 20.0;
constexpr double kHeightPatience = 5.0;
constexpr double kRescueClimbPatience = 6.0;
constexpr double kLakeSignPatience = 8.0;
constexpr double kFillPatience = 14.0;
constexpr double kPourPatience = 6.0;
constexpr double kLeverTurn = 1.1;
// Near enough over a point to let go of the stick.
constexpr float kNear = 0.1f;
// A slip: flying on past the spot before turning back.
constexpr float kOvershoot = 2.0f;
// Shared by the rescue and the pouring loop. Half-second waits use up attempts too, so forty idle
// turns in a row give up after about 20 seconds.
constexpr int kRescueAttempts = 40;

HeliRescueSceneManager* HeliScene() { return HeliRescueSceneManager::Instance.get(); }

engine::GameObject* Heli() {
    HeliRescueSceneManager* s = HeliScene();
    return s ? s->Helicopter.get() : nullptr;
}

Helicopter* Rig() {
    engine::GameObject* heli = Heli();
    return heli ? heli->GetComponent<Helicopter>() : nullptr;
}

// Gives 0 when there is no helicopter, so the conditions that poll it need no null check of their
// own.
float HeliX() { return Heli() ? Heli()->transform().position().x : 0.0f; }
float HeliY() { return Heli() ? Heli()->transform().position().y : 0.0f; }

// How far ahead of the helicopter's middle its ladder hangs, the way it faces as it flies.
float LadderAhead() {
    // Measured as a plain distance, so the side is lost and LadderOver adds or subtracts it to
    // suit the flying direction. Without a rig or its Col2 it is 0, and the helicopter's middle is
    // aimed instead.
    Helicopter* rig = Rig();
    engine::GameObject* grab = rig ? rig->Col2.get() : nullptr;
    return grab ? std::abs(grab->transform().position().x - HeliX()) : 0.0f;
}

engine::GameObject* Waiting(Bot& bot) {
    for (auto* person : bot.world().FindComponents<RescueDetection>())
        if (person->gameObject().activeInHierarchy()) return &person->gameObject();
    return nullptr;
}

engine::Collider* Burning(Bot& bot) {
    // An enabled collider on an active box is what counts as burning. PourOnTheFires watches the
    // same collider to see the fire go out.
    for (engine::GameObject* box : bot.world().FindAllWithTag(FallingWater::kFireTag))
        if (auto* c = box->GetComponent<engine::Collider>(); c && c->enabled() && box->activeInHierarchy()) return c;
    return nullptr;
}

// Holds a control until `done` holds; false when the control cannot be touched.
BotTask HoldUntil(Bot& bot, engine::GameObject* control, std::function<bool()> done, double seconds, bool* held) {
    *held = false;
    const auto at = bot.view().TouchPoint(control);
    if (!at) co_return;
    bot.hands().Press(*at);
    *held = co_await bot.Until(done, seconds);
    // Reached after a time-out as well, so no control stays pressed into the next step; *held is
    // false in that case.
    bot.hands().Release();
    co_await bot.Frames(2);
}

// The button is chosen once, from the side x lies on at the start, so one call flies one way only
// and cannot turn back. Going past a point and returning takes two calls, as in FlyOver.
BotTask FlyTo(Bot& bot, float x, bool* arrived) {
    HeliRescueSceneManager* s = HeliScene();
    *arrived = false;
    if (!s) co_return;
    const bool ahead = x > HeliX();
    engine::GameObject* stick = bot.world().Find(ahead ? "ForwardButton" : "ReverseButton");
    // With long frames the helicopter jumps far at each one: let go when the next jump would
    // carry it further past than it is short now, as a child watching it would.
    float last = HeliX();
    auto there = [ahead, x, last]() mutable {
        const float now = HeliX();
        // The margin is half the distance covered since the last check. Having just moved 0.6
        // forwards towards x = 10, it lets go from 9.7 on, because the next jump to 10.3 would be
        // no nearer. Below 0.2 per check kNear decides.
        const float near = std::max(kNear, std::abs(now - last) / 2.0f);
        last = now;
        return ahead ? now >= x - near : now <= x + near;
    };
    co_await HoldUntil(bot, stick, there, kRescueFlightPatience, arrived);
}

// Brings the hanging ladder over x: the ladder hangs ahead, so flying backwards it hangs the
// other side of the middle.
BotTask LadderOver(Bot& bot, float x, bool* arrived) {
    const float a = LadderAhead();
    // Far enough beyond x, flying backwards is enough. With the ladder 1 from the middle and x =
    // 10, a start at 12 ends at 11, where the ladder, now on the other side, hangs over 10.
    if (HeliX() > x + a + kNear) {
        co_await FlyTo(bot, x + a, arrived);
        co_return;
    }
    // Too close for a straight approach, so it backs off first and the last stretch is flown
    // forwards with the ladder on the forward side. In the same example a start at 9.5 goes back
    // to 7 and then on to 9, while a start at 5 flies straight to 9.
    if (HeliX() > x - a - kNear) co_await FlyTo(bot, x - a - kOvershoot, arrived);
    co_await FlyTo(bot, x - a, arrived);
}

// Flies over x, now and then past it first, as a child overshoots.
BotTask FlyOver(Bot& bot, float x, bool* arrived) {
    if (bot.mistakes().Make(Slip::WrongDrop)) {
        bot.SetStep("flying past the spot");
        // The false target lies beyond x in the direction of flight: from 4 towards 10 it goes to
        // 12 first, and the second FlyTo has to reverse.
        co_await FlyTo(bot, x + (x > HeliX() ? kOvershoot : -kOvershoot), arrived);
    }
    co_await FlyTo(bot, x, arrived);
}

BotTask ToHeight(Bot& bot, bool up, std::function<bool()> orStop, bool* reached) {
    HeliRescueSceneManager* s = HeliScene();
    *reached = false;
    if (!s) co_return;
    const float goal = up ? s->MaxUp : s->MaxDown;
    engine::GameObject* stick = bot.world().Find(up ? "UpButton" : "DownButton");
    // *reached becomes true for the goal height and for orStop alike. A caller that needs to know
    // which one happened has to test its own condition afterwards, as RescueEveryone does.
    co_await HoldUntil(
        bot, stick, [goal, orStop] { return std::abs(HeliY() - goal) < 0.02f || orStop(); }, kHeightPatience, reached);
}

}  // namespace

BotTask HeliRescuePlayer::LowerTheLadder(Bot& bot) {
    HeliRescueSceneManager* s = HeliScene();
    // The ladder is tested before each press, so one that is already down is left alone. Six
    // presses may still leave it up, which is why RescueEveryone looks at isLadderDown again after
    // the call.
    for (int press = 0; press < 6 && s && Rig() && !Rig()->isLadderDown; ++press) {
        bot.SetStep("pulling the ladder lever");
        co_await TapObject(bot, s->Lever.get());
        // A slip: a second press while the lever still turns, which it does not hear.
        if (bot.mistakes().Make(Slip::WrongDrop)) co_await TapObject(bot, s->Lever.get());
        co_await bot.Seconds(kLeverTurn);
        bot.Progressed();
    }
}

BotTask HeliRescuePlayer::RescueEveryone(Bot& bot) {
    HeliRescueSceneManager* s = HeliScene();
    bool ok = false;
    for (int attempt = 0; attempt < kRescueAttempts && s && s->RescueLevelCompleteCount > 0; ++attempt) {
        engine::GameObject* person = Waiting(bot);
        if (!person) {
            co_await bot.Seconds(0.5);
            continue;
        }
        co_await Fidget(bot);
        // The approach flight is needed only while the lever is not shown; once it is, just the
        // ladder is missing. If the ladder stays up, the attempt is spent and the next one looks
        // for a person afresh.
        if (!Shown(s->Lever) || !Rig() || !Rig()->isLadderDown) {
            bot.SetStep("flying up to the tower");
            const float x = person->transform().position().x;
            if (!Shown(s->Lever)) co_await FlyTo(bot, x - LadderAhead(), &ok);
            co_await LowerTheLadder(bot);
            if (!Rig() || !Rig()->isLadderDown) continue;
        }
        bot.SetStep("flying over " + person->name());
        const float at = person->transform().position().x;
        // Since this slip ends about 2 past the person, LadderOver then either comes back onto
        // them or backs off for a forward approach, depending on how far ahead the ladder hangs.
        if (bot.mistakes().Make(Slip::WrongDrop)) co_await FlyTo(bot, at + kOvershoot, &ok);
        co_await LadderOver(bot, at, &ok);
        bot.SetStep("coming down to " + person->name());
        co_await ToHeight(
            bot, false, [person] { return !person->activeInHierarchy(); }, &ok);
        // The descent also ends at the lowest height or on time-out, so the pick-up needs its own
        // test. The person gets one more second to go inactive before the attempt is dropped and
        // the search starts again.
        if (!co_await bot.Until([person] { return !person->activeInHierarchy(); }, 1.0)) continue;
        bot.Progressed();
        bot.SetStep(person->name() + " climbing aboard");
        // Stays low until isRescuingKid clears, or for six seconds at most, and only then rises
        // for the next person.
        co_await bot.Until([s] { return !s->isRescuingKid; }, kRescueClimbPatience);
        co_await ToHeight(
            bot, true, [] { return false; }, &ok);
    }
}

BotTask HeliRescuePlayer::FillTheTank(Bot& bot) {
    HeliRescueSceneManager* s = HeliScene();
    bool ok = false;
    bot.SetStep("waiting for the lake sign");
    // Each early return here leaves the tank as it is. That is no dead end, because PourOnTheFires
    // calls this again for as long as a fire burns and the lake sign shows.
    if (!co_await bot.Until([s] { return Shown(s->WaterSceneButton); }, kLakeSignPatience)) co_return;
    bot.SetStep("tapping the lake sign");
    co_await TapObject(bot, s->WaterSceneButton.get());
    if (!co_await bot.Until([s] { return Shown(s->WaterSceneObject); }, 1.0)) co_return;
    bot.Progressed();
    Water* lake = Water::Instance.get();
    if (!lake) co_return;
    bot.SetStep("flying to the lake");
    co_await FlyOver(bot, lake->transform().position().x, &ok);
    bot.SetStep("dipping the tank in the lake");
    // The stop condition never holds, so the down button is held until MaxDown or the height
    // patience ends. The return of the rescue scene is then what marks the end of the filling.
    co_await ToHeight(
        bot, false, [] { return false; }, &ok);
    if (co_await bot.Until([s] { return Shown(s->RescueSceneObject); }, kFillPatience)) bot.Progressed();
}

BotTask HeliRescuePlayer::PourOnTheFires(Bot& bot) {
    HeliRescueSceneManager* s = HeliScene();
    bool ok = false;
    for (int attempt = 0; attempt < kRescueAttempts && s; ++attempt) {
        engine::Collider* fire = Burning(bot);
        if (!fire) break;
        // The lake sign is looked at before the pouring button, so refilling comes first. With
        // neither shown, the loop waits half a second and looks again.
        if (Shown(s->WaterSceneButton)) {
            co_await FillTheTank(bot);
            continue;
        }
        if (!Shown(s->WaterThrowButton)) {
            co_await bot.Seconds(0.5);
            continue;
        }
        co_await Fidget(bot);
        bot.SetStep("flying over a burning window");
        co_await FlyOver(bot, fire->transform().position().x, &ok);
        bot.SetStep("pouring water on the fire");
        // Only this fire's own collider ends the hold early. After a time-out ok is false, and the
        // next turn takes the first burning window it finds, which may be the same one.
        co_await HoldUntil(
            bot, s->WaterThrowButton.get(), [fire] { return !fire->enabled(); }, kPourPatience, &ok);
        if (ok) bot.Progressed();
    }
}

BotTask HeliRescuePlayer::Play(Bot& bot) {
    HeliRescueSceneManager* s = HeliScene();
    if (!s) co_return;
    bot.SetStep("waiting for the loading cover");
    if (!co_await bot.Until([&] { return bot.world().Find("LoadingPanel") == nullptr; }, kRescueLoadingPatience)) co_return;
    bot.Progressed();
    co_await RescueEveryone(bot);
    co_await FillTheTank(bot);
    co_await PourOnTheFires(bot);
    bot.SetStep("watching the tower celebrate");
    RescueFireLevelManager* counter = RescueFireLevelManager::Instance.get();
    // The phases can run out of attempts without finishing, so the stage is reported done only
    // when the counter has reached its goal.
    if (counter && counter->tempcount >= counter->LevelCompleteCount) bot.StageDone();
}

}  // namespace autoplay
