#pragma once

#include "autoplay/stage_player.h"

namespace autoplay {

// "Level1": waits for the opening look to end, drives the truck up to the fire, taps the
// water outlet, and holds the nozzle under each fire still burning until it goes out; the
// count then leaves for the wash bay by itself.
class FirePlayer : public StagePlayer {
public:
    BotTask Play(Bot& bot) override;
};

}  // namespace autoplay
