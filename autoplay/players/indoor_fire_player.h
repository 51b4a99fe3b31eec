#pragma once

#include "autoplay/stage_player.h"

namespace autoplay {

// "Level3.1": once the loading cover is gone, presses on the extinguisher's nozzle and holds
// it under each fire still burning until it goes out; the count then leaves for the wash
// bay by itself. With --mistakes it now and then lets go too soon and tries again.
class IndoorFirePlayer : public StagePlayer {
public:
    BotTask Play(Bot& bot) override;
};

}  // namespace autoplay
