#pragma once

namespace autoplay {

class PlayerRegistry;

// Every stage player of the game, by the scenes it plays. A stage adds one line here.
void RegisterPlayers(PlayerRegistry& players);

}  // namespace autoplay
