#include "autoplay/page_bot.h"

#include <string>
#include <string_view>

#include "autoplay/bot.h"
#include "autoplay/finger_input.h"
#include "autoplay/player_catalog.h"
#include "autoplay/stage_player.h"
#include "core/scene_names.h"
#include "engine/input.h"
#include "engine/world.h"

namespace autoplay {

PageBot::PageBot(engine::World& world, int vehicle) : world_(world), vehicle_(vehicle) { RegisterPlayers(players_); }

PageBot::~PageBot() = default;

void PageBot::TakeOver() {
    auto fingers = std::make_unique<FingerInput>();
    fingers->KeepWindow(world_.input().TakeSource());
    fingers_ = fingers.get();
    world_.input().SetSource(std::move(fingers));
    bot_ = std::make_unique<Bot>(world_, *fingers_, 1, false);
    bot_->SetVehicle(vehicle_);
    world_.log().Write("PageBot: playing vehicle " + std::to_string(vehicle_));
}

void PageBot::BeforeStep() {
    // A wait belongs to the scene it was made in: after a load it may point at objects that are
    // gone, and AfterStep starts the new scene's player anyway.
    if (bot_ && world_.sceneLoadCount() == seenLoads_) bot_->ResumeDue();
}

void PageBot::AfterStep() {
    if (handedBack_ || world_.sceneLoadCount() == seenLoads_) return;
    seenLoads_ = world_.sceneLoadCount();
    const std::string_view scene = world_.currentScene();
    const bool menu = scene == SceneNames::Startup || scene == SceneNames::MainMenu;
    // The menus stay the child's: the bot starts with the vehicle's first stage.
    if (!bot_ && menu) return;
    if (menu) {
        HandBack();
        return;
    }
    if (!bot_) TakeOver();
    SceneEntered();
}

void PageBot::HandBack() {
    world_.log().Write("PageBot: vehicle " + std::to_string(vehicle_) + " is back at the menu");
    task_.Reset();
    player_.reset();
    bot_.reset();
    world_.input().SetSource(fingers_->GiveBackWindow());
    fingers_ = nullptr;
    handedBack_ = true;
}

void PageBot::SceneEntered() {
    fingers_->ReleaseAll();
    bot_->DropWait();
    task_.Reset();
    bot_->NewScene();
    bot_->Progressed();
    player_ = players_.Make(world_.currentScene());
    if (!player_) return;
    task_ = player_->Play(*bot_);
    task_.Start();
}

}  // namespace autoplay
