#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "autoplay/stage_player.h"

class DragItemController;
class ScrollViewItem;

namespace autoplay {

// The seven assembly scenes: waits for the platform to come up, then for each card still
// in the tray swipes it into view, holds it until the part comes loose, carries the part
// to the place that glows and rests there until it snaps on. With --mistakes it also
// drops parts in wrong places, swipes the tray, taps about, and may press Back or Skip.
class AssemblyPlayer : public StagePlayer {
public:
    BotTask Play(Bot& bot) override;

private:
    static BotTask WaitForThePlatform(Bot& bot);
    static BotTask BringIntoView(Bot& bot, DragItemController& drag, const ScrollViewItem& card);
    static BotTask LetTheTraySettle(Bot& bot, DragItemController& drag);
    static BotTask PlacePart(Bot& bot, DragItemController& drag, ScrollViewItem& card);
    static BotTask SwipeTray(Bot& bot, DragItemController& drag);
    // Where the finger must rest so that the carried part covers the glowing place.
    static std::optional<glm::vec2> FingerForGlow(Bot& bot, DragItemController& drag);
    // Back or Skip, now and then, with --mistakes; true when the scene is being left.
    static BotTask StageButtonSlip(Bot& bot, bool* leaving);
};

}  // namespace autoplay
