#pragma once

#include "autoplay/stage_player.h"

class FireSceneManager;
class Rescue;

namespace autoplay {

// The fire streets: waits for the opening look to end, drives the truck up to the burning
// window nearest its hose (block after block), opens the truck's control panel and switches
// the water on, taps the water outlet, and holds the nozzle under each fire still burning
// until it goes out; then lowers the ladder with the panel's ladder switch and drives its
// tip onto each person the water freed. The count then leaves for the wash bay by itself.
class FirePlayer : public StagePlayer {
public:
    BotTask Play(Bot& bot) override;

private:
    static BotTask TurnTheWaterOn(Bot& bot, FireSceneManager& scene);
    static BotTask LowerTheLadder(Bot& bot, FireSceneManager& scene);
    static BotTask FetchAPerson(Bot& bot, FireSceneManager& scene, Rescue& person);
    static BotTask DriveTowards(Bot& bot, FireSceneManager& scene, float x);
};

}  // namespace autoplay
