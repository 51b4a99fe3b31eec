#pragma once

#include <memory>

#include "autoplay/bot_task.h"
#include "autoplay/player_registry.h"

namespace engine {
class World;
}  // namespace engine

namespace autoplay {

class Bot;
class FingerInput;
class StagePlayer;

// The self-play bot inside a running game: the child (or a test) chooses the vehicle in the
// menu, then from the first stage on the bot plays each scene as `rescue-crew autoplay` does.
// Back at the menu it logs that and gives the screen back: one road, then the child plays.
class PageBot {
public:
    PageBot(engine::World& world, int vehicle);
    ~PageBot();
    PageBot(const PageBot&) = delete;
    PageBot& operator=(const PageBot&) = delete;

    // Before each frame's step: lets due waits resume.
    void BeforeStep();
    // After it: a new scene gets its player.
    void AfterStep();
    // From the vehicle's first stage until the road is back at the menu.
    bool playing() const { return bot_ != nullptr; }

private:
    void TakeOver();
    void SceneEntered();
    void HandBack();

    engine::World& world_;
    int vehicle_;
    FingerInput* fingers_ = nullptr;
    std::unique_ptr<Bot> bot_;
    PlayerRegistry players_;
    std::unique_ptr<StagePlayer> player_;
    BotTask task_;
    int seenLoads_ = -1;
    bool handedBack_ = false;
};

}  // namespace autoplay
