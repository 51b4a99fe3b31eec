#pragma once

#include "autoplay/stage_player.h"

namespace autoplay {

// "Level10". After the crash: taps the green car's door, carries the child onto the
// stretcher, then hoses the wrecks out as on a fire street. With the tow truck: holds the
// drive control to each wreck in turn and on until it has been towed away.
class AccidentPlayer : public StagePlayer {
public:
    BotTask Play(Bot& bot) override;

private:
    static BotTask Rescue(Bot& bot);
    static BotTask Tow(Bot& bot);
};

}  // namespace autoplay
