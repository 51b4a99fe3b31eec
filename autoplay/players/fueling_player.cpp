/*
 * Plays the fueling stage as a chain of coroutines that Play awaits one at a time. After the
 * vehicle has pulled up, Play picks each next step from the station's own state, so a step that
 * gave up halfway is simply chosen again on a later turn. The water and petrol jobs share one
 * path: carry a nozzle to its cap, then press the matching control until the station has counted
 * enough presses. Water comes before petrol, and the stage is reported done only once the station
 * says the vehicle has departed.
 */
#include "autoplay/players/fueling_player.h"

#include <string>

#include "autoplay/bot.h"
#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/world.h"
#include "menus/load_scene.h"
#include "stages/fueling/fuel_scene_manager.h"
#include "stages/fueling/item_drag.h"

namespace autoplay {

namespace {

// The loading cover, then 2 s of driving in (3 s of flying).
constexpr double kArrivalSeconds = 10.0;
// The lid swings and slides open before the control shows.
constexpr double kSeatPatience = 3.0;
// A control takes a press again 2 s after the last one.
constexpr double kPressPatience = 3.0;
// The wrap-up comes 2.5 s after the third press.
constexpr double kWrapUpPatience = 4.0;
// Resting on the cap until the nozzle catches.
constexpr double kFuelingCatchPatience = 1.0;
constexpr double kDeparturePatience = 3.0;
constexpr int kPresses = FuelSceneManager::kPresses;
constexpr int kFuelingAttempts = 24;

// Being shown is not enough: the collider must also be enabled, which is how the waits below tell
// that a control takes a press.
bool Touchable(const engine::GameObject* o) {
    if (!SceneView::Shown(o)) return false;
    const auto* area = o->GetComponent<engine::Collider>();
    return area && area->enabled();
}

bool HasWater(const FuelSceneManager& station) {
    return station.Vehicle == Vehicles::Truck1 || station.Vehicle == Vehicles::Truck2 ||
           station.Vehicle == Vehicles::Truck3;
}

// Only the helicopter has a height to reach; for the other vehicles just x counts, and the zeros
// are filler that the arrival check does not compare.
glm::vec3 Parked(const FuelSceneManager& station) {
    return station.Vehicle == Vehicles::Helicopter ? station.HeliStopAt : glm::vec3(station.EndPosX, 0.0f, 0.0f);
}

}  // namespace

// A nozzle and its cap carry the same tag, so objects with an ItemDrag are passed over; otherwise
// a nozzle could be taken for the target.
engine::GameObject* FuelingPlayer::CapFor(Bot& bot, const ItemDrag& nozzle) {
    for (engine::GameObject* o : bot.world().FindAllWithTag(nozzle.gameObject().tag()))
        if (o != &nozzle.gameObject() && !o->GetComponent<ItemDrag>()) return o;
    return nullptr;
}

BotTask FuelingPlayer::WaitForTheVehicle(Bot& bot, FuelSceneManager& station) {
    bot.SetStep("waiting for the vehicle to pull up at the pumps");
    // The result of this wait is not used: when the time runs out, Play goes on to the jobs all
    // the same.
    co_await bot.Until(
        [&] {
            const engine::GameObject* vehicle = station.selectedTruck.get();
            if (bot.world().FindComponent<LoadScene>() || !vehicle) return false;
            const glm::vec3 at = vehicle->transform().position();
            const glm::vec3 goal = Parked(station);
            const bool there = std::abs(at.x - goal.x) < 0.01f &&
                               (station.Vehicle != Vehicles::Helicopter || std::abs(at.y - goal.y) < 0.01f);
            return there;
        },
        kArrivalSeconds);
    bot.Progressed();
}

// The outcome goes out through the pointer, which must stay valid until the task ends; callers
// await it at once with a local. It starts as false, so each early return counts as not seated.
BotTask FuelingPlayer::CarryToCap(Bot& bot, FuelSceneManager& station, ItemDrag& nozzle, bool* seated) {
    *seated = false;
    engine::GameObject* cap = CapFor(bot, nozzle);
    const auto start = bot.view().TouchPoint(&nozzle.gameObject());
    if (!cap || !start) co_return;
    bot.hands().Press(*start);
    co_await bot.Frames(2);
    if (bot.mistakes().Make(Slip::WrongDrop)) {
        // Let go over the forecourt first: the nozzle jumps home, and the child tries again.
        const glm::vec2 size = bot.view().screenSize();
        // On a 1000 by 500 screen this picks a point with x from 300 to 700 and y from 400 to 450.
        const glm::vec2 wrong = bot.mistakes().PointIn({0.3f * size.x, 0.8f * size.y}, {0.7f * size.x, 0.9f * size.y});
        co_await bot.hands().SlideTo(wrong, Hands::SlideSeconds(*start, wrong));
        bot.hands().Release();
        co_await bot.hands().Pause();
        // Seated is still false here, so the job ends and a later turn of Play's loop picks the
        // nozzle up again.
        co_return;
    }
    // The nozzle rides left of and above the finger; keep that distance to the cap.
    const glm::vec2 finger = bot.hands().position();
    const glm::vec2 carried = bot.view().ScreenOf(nozzle.transform().position());
    // With the finger at x 400, the nozzle at 370 and the cap at 600, the finger goes to 630,
    // which brings the nozzle to 600.
    const glm::vec2 goal = bot.view().ScreenOf(cap->transform().position()) + (finger - carried);
    co_await bot.hands().SlideTo(goal, Hands::SlideSeconds(finger, goal));
    *seated = co_await bot.Until([&] { return station.IsItemWorking; }, kFuelingCatchPatience);
    // Let go whether or not the nozzle caught, so the next step never starts with the finger still
    // down.
    bot.hands().Release();
    co_await bot.Frames(2);
    if (*seated) bot.Progressed();
}

BotTask FuelingPlayer::PressThrice(Bot& bot, FuelSceneManager& station, engine::GameObject* control) {
    if (!co_await bot.Until([&] { return Touchable(control); }, kSeatPatience)) co_return;
    const bool lever = control == station.Lever.get();
    // The station's count decides, not the number of taps, so a tap that did not register is made
    // again. A job resumed at count 1 gets two more presses, not three.
    auto pressed = [&] { return lever ? static_cast<int>(station.watercount) : station.petrolcount; };
    while (pressed() < kPresses) {
        // This is also the way out of the loop if the count stops rising because the control no
        // longer takes presses.
        if (!co_await bot.Until([&] { return Touchable(control); }, kPressPatience)) co_return;
        co_await TapObject(bot, control);
        bot.Progressed();
        co_await bot.Frames(2);
    }
    // Wait for the filling to wrap up, so that Play does not choose its next step while the
    // station is still busy.
    co_await bot.Until([&] { return !station.IsItemWorking; }, kWrapUpPatience);
}

BotTask FuelingPlayer::WaterJob(Bot& bot, FuelSceneManager& station, ItemDrag& nozzle) {
    // On a retry the pipe may already be out, and then the pump needs no second tap.
    if (!SceneView::Shown(station.WaterPipe.get())) {
        bot.SetStep("tapping the water pump");
        co_await TapObject(bot, station.hydrant.get());
        if (!co_await bot.Until([&] { return SceneView::Shown(station.WaterPipe.get()); }, 1.0)) co_return;
        bot.Progressed();
    }
    bot.SetStep("carrying the water nozzle to the blue cap");
    bool seated = false;
    co_await CarryToCap(bot, station, nozzle, &seated);
    if (!seated) co_return;
    bot.SetStep("turning the crank of the water pump");
    co_await PressThrice(bot, station, station.Lever.get());
}

BotTask FuelingPlayer::PetrolJob(Bot& bot, FuelSceneManager& station, ItemDrag& nozzle) {
    bot.SetStep("carrying the petrol nozzle to the green cap");
    bool seated = false;
    co_await CarryToCap(bot, station, nozzle, &seated);
    if (!seated) co_return;
    bot.SetStep("pressing the petrol pump's button");
    co_await PressThrice(bot, station, station.PetrolPump.get());
}

BotTask FuelingPlayer::Play(Bot& bot) {
    FuelSceneManager* station = FuelSceneManager::Instance.get();
    if (!station) co_return;
    co_await WaitForTheVehicle(bot, *station);
    ItemDrag* petrol = station->Petrol.get();
    ItemDrag* water = station->GunIndicator.get();
    // The limit counts turns, not jobs: a failed carry or a plain wait uses one up too.
    for (int attempt = 0; attempt < kFuelingAttempts && !station->departed(); ++attempt) {
        co_await Fidget(bot);
        if (bot.mistakes().Make(Slip::SkipButton) && bot.view().ButtonShowing(kSkipPicture)) {
            bot.SetStep("pressing Skip");
            co_await TapPicture(bot, kSkipPicture);
            break;
        }
        // The branches below run from most to least urgent: finish a filling that has begun, wait
        // while the station is busy, start water, start petrol, and last wait for the departure.
        const bool waterLeft = HasWater(*station) && water && !water->isWaterDetected;
        const bool petrolLeft = petrol && !petrol->isPetrolDetected;
        // A nozzle that caught on its cap on the way (even when let go) leaves a job to finish.
        if (SceneView::Shown(station->Lever.get()) && station->watercount < kPresses) {
            bot.SetStep("turning the crank of the water pump");
            co_await PressThrice(bot, *station, station->Lever.get());
        } else if (SceneView::Shown(station->PetrolPump.get()) && station->petrolcount < kPresses) {
            bot.SetStep("pressing the petrol pump's button");
            co_await PressThrice(bot, *station, station->PetrolPump.get());
        } else if (station->IsItemWorking) {
            bot.SetStep("waiting for a lid to open or a filling to end");
            co_await bot.Until([&] { return !station->IsItemWorking; }, kWrapUpPatience);
        } else if (waterLeft && (SceneView::Shown(station->WaterPipe.get()) || Touchable(station->hydrant.get())))
            co_await WaterJob(bot, *station, *water);
        else if (petrolLeft)
            co_await PetrolJob(bot, *station, *petrol);
        else
            co_await bot.Until([&] { return station->departed(); }, kWrapUpPatience);
    }
    bot.SetStep("watching the vehicle leave for its mission");
    // If the vehicle does not leave in time, Play ends without reporting the stage done.
    if (co_await bot.Until([&] { return station->departed(); }, kDeparturePatience)) {
        bot.Progressed();
        bot.StageDone();
    }
}

}  // namespace autoplay
