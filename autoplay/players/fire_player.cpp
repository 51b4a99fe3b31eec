#include "autoplay/players/fire_player.h"

#include <cmath>

#include "autoplay/bot.h"
#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/world.h"
#include "missions/fire/drag_pipe.h"
#include "missions/fire/fire.h"
#include "missions/fire/fire_scene_manager.h"
#include "missions/fire/rescue.h"
#include "missions/fire/rescue_fire_level_manager.h"

namespace autoplay {

namespace {

// The loading cover and the opening look over the street.
constexpr double kPanPatience = 12.0;
constexpr double kFireDrivePatience = 10.0;
constexpr double kHosePatience = 1.0;
constexpr double kFirePanelPatience = 1.0;
// The water shutter rolls up in a second.
constexpr double kShutterPatience = 1.5;
// A fire goes out after 144 physics steps under the water.
constexpr double kFireSprayPatience = 4.0;
// The nozzle rides above the finger and its water reaches up past the fire.
constexpr float kFireBelowTheFire = 3.0f;
constexpr int kFireAttempts = 24;
// A fire further along the street than the hose reaches: the truck drives up until the hose
// is about under it, unless a limit holds it back.
constexpr float kUnderTheFire = 0.5f;
// The ladder swings out in two seconds and drops in one.
constexpr double kLadderPatience = 3.5;
// The truck keeps rolling this far after the brake; the tip reaches this far either side.
constexpr float kCoast = 0.5f;
constexpr float kTipReach = 0.6f;
// Carried down, then the walk off the pavement.
constexpr double kDescentPatience = 5.0;

// Someone the water freed who still waits at a window.
Rescue* FreedPerson(Bot& bot) {
    for (engine::GameObject* o : bot.world().FindAllWithTag(Rescue::kTag))
        if (auto* r = o->GetComponent<Rescue>(); r && r->AvailableForRescue && o->activeInHierarchy()) return r;
    return nullptr;
}

}  // namespace

namespace {

// Where the hose comes out: the nozzle's resting place by the outlet, on the truck.
float HoseX(const FireSceneManager& scene) {
    const engine::GameObject* pipe = scene.Pipe.get();
    const auto* nozzle = pipe ? pipe->GetComponent<DragPipe>() : nullptr;
    const engine::Transform* truck = pipe ? pipe->transform().parent() : nullptr;
    if (!nozzle || !truck) return 0.0f;
    return truck->TransformPoint(nozzle->RestAt).x;
}

float HoseReach(const FireSceneManager& scene) {
    const engine::GameObject* pipe = scene.Pipe.get();
    const auto* nozzle = pipe ? pipe->GetComponent<DragPipe>() : nullptr;
    return nozzle ? nozzle->Reach : 0.0f;
}

// The truck can still drive towards x: no limit stops it on the way there.
bool CanDriveTowards(const FireSceneManager& scene, float x) {
    const engine::GameObject* truck = scene.SelectedTruck.get();
    if (!truck) return false;
    const float at = truck->transform().position().x;
    return x > HoseX(scene) ? at < scene.EndPos.x : at > scene.StartPos.x;
}

// The burning window nearest the hose, or null when every fire is out.
engine::Collider* NearestBurningBox(Bot& bot, float hoseX) {
    engine::Collider* nearest = nullptr;
    float best = 0.0f;
    for (engine::GameObject* box : bot.world().FindAllWithTag(Fire::kTag)) {
        auto* c = box->GetComponent<engine::Collider>();
        if (!c || !c->enabled() || !box->activeInHierarchy()) continue;
        const float gap = std::abs(box->transform().position().x - hoseX);
        if (!nearest || gap < best) {
            nearest = c;
            best = gap;
        }
    }
    return nearest;
}

}  // namespace

// The truck's own control panel opens the switch board; its water switch opens the bay.
BotTask FirePlayer::TurnTheWaterOn(Bot& bot, FireSceneManager& scene) {
    if (!scene.panelOpen()) {
        bot.SetStep("opening the truck's control panel");
        co_await TapObject(bot, bot.world().Find("ControlPanel"));
        if (!co_await bot.Until([&] { return scene.panelOpen(); }, kFirePanelPatience)) co_return;
        bot.Progressed();
    }
    bot.SetStep("switching the water on");
    const engine::GameObject* water = scene.waterswitch ? &scene.waterswitch->gameObject() : nullptr;
    co_await TapObject(bot, water);
    if (!co_await bot.Until([&] { return scene.isWater && !scene.panelOpen(); }, kFirePanelPatience)) co_return;
    co_await bot.Seconds(kShutterPatience);
    bot.Progressed();
}

BotTask FirePlayer::LowerTheLadder(Bot& bot, FireSceneManager& scene) {
    if (!scene.panelOpen()) {
        bot.SetStep("opening the truck's control panel for the ladder");
        co_await TapObject(bot, bot.world().Find("ControlPanel"));
        if (!co_await bot.Until([&] { return scene.panelOpen(); }, kFirePanelPatience)) co_return;
    }
    bot.SetStep("lowering the ladder");
    co_await TapObject(bot, scene.ladderswitch ? &scene.ladderswitch->gameObject() : nullptr);
    if (!co_await bot.Until([&] { return scene.isLadderActive; }, kLadderPatience)) co_return;
    bot.Progressed();
}

// Lowers the ladder if it is up, drives until its tip is under the person, and watches
// them climb down and walk off.
BotTask FirePlayer::FetchAPerson(Bot& bot, FireSceneManager& scene, Rescue& who) {
    engine::Ref<Rescue> person(who);
    if (!scene.isLadderActive) {
        if (scene.ladderon) co_await bot.Until([&] { return scene.isLadderActive; }, kLadderPatience);
        if (!scene.isLadderActive) co_await LowerTheLadder(bot, scene);
        if (!scene.isLadderActive) co_return;
    }
    const engine::GameObject* tip = bot.world().Find("LadderTip");
    if (!tip || !person) co_return;
    auto gap = [&] { return person ? person->transform().position().x - tip->transform().position().x : 0.0f; };
    if (std::abs(gap()) > kTipReach) {
        bot.SetStep("driving the ladder to the person at the window");
        const bool ahead = gap() > 0;
        co_await TapObject(bot, ahead ? scene.AccelerateControl.get() : bot.world().Find("ReverseButton"));
        co_await bot.Until([&] { return (ahead ? gap() : -gap()) <= kCoast || (!scene.isLeft && !scene.isRight); },
                           kFireDrivePatience);
        if (scene.isLeft || scene.isRight) co_await TapObject(bot, scene.BrakeControl.get());
        bot.Progressed();
    }
    bot.SetStep("watching the person climb down the ladder");
    if (!co_await bot.Until([&] { return !person || !person->AvailableForRescue; }, kDescentPatience)) co_return;
    co_await bot.Until([&] { return SceneView::Shown(scene.DriveUI.get()); }, kDescentPatience);
    bot.Progressed();
}

// Drives along the street until the hose is under x, or a limit stops the truck.
BotTask FirePlayer::DriveTowards(Bot& bot, FireSceneManager& scene, float x) {
    bot.SetStep("driving up to the fire");
    const bool ahead = x > HoseX(scene);
    co_await TapObject(bot, ahead ? scene.AccelerateControl.get() : bot.world().Find("ReverseButton"));
    const bool arrived = co_await bot.Until(
        [&] {
            const bool moving = scene.isLeft || scene.isRight;
            return !moving || (ahead ? HoseX(scene) >= x - kUnderTheFire : HoseX(scene) <= x + kUnderTheFire);
        },
        kFireDrivePatience);
    if (arrived && (scene.isLeft || scene.isRight)) co_await TapObject(bot, scene.BrakeControl.get());
    co_await bot.Frames(30);
    bot.Progressed();
}

BotTask FirePlayer::Play(Bot& bot) {
    FireSceneManager* scene = FireSceneManager::Instance.get();
    if (!scene) co_return;
    bot.SetStep("watching the look over the fire");
    if (!co_await bot.Until([&] { return scene->startGame; }, kPanPatience)) co_return;
    bot.Progressed();
    // First all the way up the street, as far as the truck goes: past the building, so
    // whatever opens on it (a door) is not behind the truck.
    bot.SetStep("driving up to the fire");
    co_await TapObject(bot, scene->AccelerateControl.get());
    if (!co_await bot.Until([&] { return !scene->isLeft && scene->Trigger; }, kFireDrivePatience)) co_return;
    co_await bot.Frames(30);
    bot.Progressed();
    for (int attempt = 0; attempt < kFireAttempts; ++attempt) {
        engine::Collider* fire = NearestBurningBox(bot, HoseX(*scene));
        if (!fire) break;
        const float fireX = fire->transform().position().x;
        if (std::abs(fireX - HoseX(*scene)) > HoseReach(*scene) && CanDriveTowards(*scene, fireX)) {
            co_await DriveTowards(bot, *scene, fireX);
            continue;
        }
        if (!scene->isWater) {
            co_await TurnTheWaterOn(bot, *scene);
            continue;
        }
        if (!SceneView::Shown(scene->Pipe.get())) {
            bot.SetStep("tapping the water outlet");
            co_await TapObject(bot, bot.world().Find("Water"));
            if (!co_await bot.Until([&] { return SceneView::Shown(scene->Pipe.get()); }, kHosePatience)) continue;
            bot.Progressed();
        }
        bot.SetStep("hosing a fire out");
        const auto start = bot.view().TouchPoint(scene->Pipe.get());
        if (!start) continue;
        bot.hands().Press(*start);
        co_await bot.Frames(2);
        const glm::vec3 at = fire->transform().position();
        const glm::vec2 goal = bot.view().ScreenOf({at.x, at.y - kFireBelowTheFire, 0.0f});
        co_await bot.hands().SlideTo(goal, Hands::SlideSeconds(*start, goal));
        co_await bot.Until([&] { return !fire->enabled(); }, kFireSprayPatience);
        bot.hands().Release();
        co_await bot.Frames(2);
        bot.Progressed();
    }
    for (int attempt = 0; attempt < kFireAttempts && !NearestBurningBox(bot, HoseX(*scene)); ++attempt) {
        Rescue* person = FreedPerson(bot);
        if (!person) break;
        co_await FetchAPerson(bot, *scene, *person);
    }
    bot.SetStep("watching the fire street celebrate");
    RescueFireLevelManager* counter = RescueFireLevelManager::Instance.get();
    if (counter && counter->tempcount >= counter->LevelCompleteCount) bot.StageDone();
}

}  // namespace autoplay
