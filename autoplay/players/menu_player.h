#pragma once

#include "autoplay/stage_player.h"

class MainMenu;

namespace autoplay {

// The start-up bar and the main menu: waits for the bar, taps Play, taps the run's
// vehicle in the selection, waits for its big picture to drop in and taps the picture.
// Whatever a slip opened on the way (a back-key prompt, the trophy room) it closes first.
class MenuPlayer : public StagePlayer {
public:
    BotTask Play(Bot& bot) override;
    // Already home.
    BotTask GoHome(Bot& bot) override;

private:
    static BotTask CloseWhatIsOpen(Bot& bot, MainMenu& menu, bool* closed);
    static BotTask OpenSelection(Bot& bot, MainMenu& menu);
    static BotTask ChooseVehicle(Bot& bot, MainMenu& menu);
};

}  // namespace autoplay
