#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "autoplay/stage_player.h"
#include "core/dress_type.h"

class DressupSceneManager;
class DragItemDressup;
class DressUpScrollItem;

namespace engine {
class GameObject;
}

namespace autoplay {

// The dressing room: taps a driver, opens a cap and builds it piece by piece from the
// tray onto its template, puts it on the driver's head, does the same with a suit on the
// body, and presses Next. On a replay Next is there at once and the bot takes it. With
// --mistakes it also lets pieces go in wrong places and taps about.
class DressUpPlayer : public StagePlayer {
public:
    BotTask Play(Bot& bot) override;

private:
    static BotTask WaitForTheRoom(Bot& bot, DressupSceneManager& room);
    static BotTask Make(Bot& bot, DressupSceneManager& room, DressType item);
    static BotTask PlacePiece(Bot& bot, DressupSceneManager& room, DragItemDressup& tray, DressUpScrollItem& entry);
    // Swipes the tray until the card is wholly in its window.
    static BotTask BringIntoView(Bot& bot, DragItemDressup& tray, const DressUpScrollItem& entry);
    static BotTask PutOn(Bot& bot, DressupSceneManager& room, DressType item);
    static bool Worn(DressupSceneManager& room, DressType item);
    // Where the finger must rest so that what it carries covers `place`.
    static std::optional<glm::vec2> FingerFor(Bot& bot, const engine::GameObject* carried,
                                              const engine::GameObject* place);
};

}  // namespace autoplay
