#pragma once

#include "autoplay/stage_player.h"

namespace autoplay {

// The plane crash: watches the plane come down, puts out the fires round the wreck as on a
// fire street, taps the plane's door once it may be opened, and puts out the cabin's fires
// with the extinguisher; the passengers walk out and the count leaves for the wash bay.
class PlanePlayer : public StagePlayer {
public:
    BotTask Play(Bot& bot) override;
};

}  // namespace autoplay
