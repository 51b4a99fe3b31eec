#include "autoplay/players/fire_player.h"

#include "autoplay/bot.h"
#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/world.h"
#include "missions/fire/fire.h"
#include "missions/fire/fire_scene_manager.h"
#include "missions/fire/rescue_fire_level_manager.h"

namespace autoplay {

namespace {

// The loading cover and the opening look over the street.
constexpr double kPanPatience = 12.0;
constexpr double kDrivePatience = 10.0;
constexpr double kHosePatience = 1.0;
constexpr double kPanelPatience = 1.0;
// The water shutter rolls up in a second.
constexpr double kShutterPatience = 1.5;
// A fire goes out after 144 physics steps under the water.
constexpr double kSprayPatience = 4.0;
// The nozzle rides above the finger and its water reaches up past the fire.
constexpr float kBelowTheFire = 3.0f;
constexpr int kAttempts = 12;

engine::Collider* BurningBox(Bot& bot) {
    for (engine::GameObject* box : bot.world().FindAllWithTag(Fire::kTag))
        if (auto* c = box->GetComponent<engine::Collider>(); c && c->enabled() && box->activeInHierarchy()) return c;
    return nullptr;
}

}  // namespace

// The truck's own control panel opens the switch board; its water switch opens the bay.
BotTask FirePlayer::TurnTheWaterOn(Bot& bot, FireSceneManager& scene) {
    if (!scene.panelOpen()) {
        bot.SetStep("opening the truck's control panel");
        co_await TapObject(bot, bot.world().Find("ControlPanel"));
        if (!co_await bot.Until([&] { return scene.panelOpen(); }, kPanelPatience)) co_return;
        bot.Progressed();
    }
    bot.SetStep("switching the water on");
    const engine::GameObject* water = scene.waterswitch ? &scene.waterswitch->gameObject() : nullptr;
    co_await TapObject(bot, water);
    if (!co_await bot.Until([&] { return scene.isWater && !scene.panelOpen(); }, kPanelPatience)) co_return;
    co_await bot.Seconds(kShutterPatience);
    bot.Progressed();
}

BotTask FirePlayer::Play(Bot& bot) {
    FireSceneManager* scene = FireSceneManager::Instance.get();
    if (!scene) co_return;
    bot.SetStep("watching the look over the fire");
    if (!co_await bot.Until([&] { return scene->startGame; }, kPanPatience)) co_return;
    bot.Progressed();
    bot.SetStep("driving up to the fire");
    co_await TapObject(bot, scene->AccelerateControl.get());
    if (!co_await bot.Until([&] { return !scene->isLeft && scene->Trigger; }, kDrivePatience)) co_return;
    co_await bot.Frames(30);
    bot.Progressed();
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        engine::Collider* fire = BurningBox(bot);
        if (!fire) break;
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
        const glm::vec2 goal = bot.view().ScreenOf({at.x, at.y - kBelowTheFire, 0.0f});
        co_await bot.hands().SlideTo(goal, Hands::SlideSeconds(*start, goal));
        co_await bot.Until([&] { return !fire->enabled(); }, kSprayPatience);
        bot.hands().Release();
        co_await bot.Frames(2);
        bot.Progressed();
    }
    bot.SetStep("watching the fire street celebrate");
    RescueFireLevelManager* counter = RescueFireLevelManager::Instance.get();
    if (counter && counter->tempcount >= counter->LevelCompleteCount) bot.StageDone();
}

}  // namespace autoplay
