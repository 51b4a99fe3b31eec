#pragma once

#include "autoplay/stage_player.h"

namespace autoplay {

// "Level5": flies the helicopter to the burning tower, pulls the lever until the ladder is
// down, hovers low over each person until they are aboard, taps the lake sign, dips the tank
// in the lake until it is full, and pours water on every burning window, going back to the
// lake when the tank runs dry. The count then leaves for the wash bay by itself.
class HeliRescuePlayer : public StagePlayer {
public:
    BotTask Play(Bot& bot) override;

private:
    static BotTask LowerTheLadder(Bot& bot);
    static BotTask RescueEveryone(Bot& bot);
    static BotTask FillTheTank(Bot& bot);
    static BotTask PourOnTheFires(Bot& bot);
};

}  // namespace autoplay
