#pragma once

#include "autoplay/stage_player.h"

namespace engine {
class GameObject;
}

namespace autoplay {

// "Level8" and "Level9": watches the opening, holds the go button until the rescue ship is
// by the people, carries the ring to whoever is nearest until all three are aboard, then
// drives the fire boat up and holds the spray on until the fires are out, and ends the run
// on the level-complete panel.
class SeaPlayer : public StagePlayer {
public:
    BotTask Play(Bot& bot) override;

private:
    // Holds a drive button until the ship being driven stands at the end of its way.
    static BotTask DriveOut(Bot& bot);
    static BotTask ThrowRing(Bot& bot, const engine::GameObject& person);
};

}  // namespace autoplay
