#pragma once

#include <string>

namespace autoplay {

// How one vehicle's run ended.
struct VehicleResult {
    enum class End {
        Completed,  // back in the menu with the finished run and mission stored
        MissingScene,  // the game asked for a scene it does not have
        Stuck,  // no progress for the watchdog's time
        NoPlayer,  // the bot does not know how to play the scene it is in
        BotFault,  // the bot's own plan failed
        Closed,  // the window was closed
    };
    int vehicle = 0;
    End end = End::Stuck;
    // Where it ended: the missing scene's name for MissingScene, else the scene it was in.
    std::string scene;
    std::string step;
    std::string reason;
    double gameSeconds = 0.0;
    double wallSeconds = 0.0;
};

}  // namespace autoplay
