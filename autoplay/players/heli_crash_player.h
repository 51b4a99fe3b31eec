#pragma once

#include "autoplay/stage_player.h"

namespace autoplay {

// "Level7": watches the helicopter fly in, let its people down the ladder and crash (nothing
// there is the child's to do), then plays the fire engine's part like a fire street: drive
// up, water on, hose the burning wreck out; the count then leaves for the wash bay.
class HeliCrashPlayer : public StagePlayer {
public:
    BotTask Play(Bot& bot) override;
};

}  // namespace autoplay
