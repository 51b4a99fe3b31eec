#pragma once

#include "autoplay/stage_player.h"

class FireSceneManager;

namespace autoplay {

// The fire streets: waits for the opening look to end, drives the truck up to the fire,
// opens the truck's control panel and switches the water on, taps the water outlet, and
// holds the nozzle under each fire still burning until it goes out; the count then leaves
// for the wash bay by itself.
class FirePlayer : public StagePlayer {
public:
    BotTask Play(Bot& bot) override;

private:
    static BotTask TurnTheWaterOn(Bot& bot, FireSceneManager& scene);
};

}  // namespace autoplay
