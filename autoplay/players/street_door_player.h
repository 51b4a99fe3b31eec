#pragma once

#include "autoplay/players/fire_player.h"

namespace autoplay {

// "Level3": plays the fire street as the fire player does, then taps the building's door
// that opens once its fires are out, which leads to the fire inside.
class StreetDoorPlayer : public FirePlayer {
public:
    BotTask Play(Bot& bot) override;
};

}  // namespace autoplay
