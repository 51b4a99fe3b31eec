#pragma once

#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "autoplay/stage_player.h"

namespace engine {
class GameObject;
}
class WashingSceneManager;

namespace autoplay {

// "WashScene": waits for the bay to open, then for each tool in turn holds its card until
// the tool comes loose and rubs it over the dirt it works on, resting on each piece until
// the tool is put away; at the end it waits for the level-complete panel and taps on to
// the next vehicle. With --mistakes it also taps about, makes strokes into the air and
// may press Skip.
class WashingPlayer : public StagePlayer {
public:
    BotTask Play(Bot& bot) override;
    // From the open panel its own way home; else the Home button in the corner.
    BotTask GoHome(Bot& bot) override;

private:
    static BotTask WaitForTheBay(Bot& bot);
    static BotTask PickTool(Bot& bot, WashingSceneManager& bay, engine::GameObject& card, bool* picked);
    static BotTask Stroke(Bot& bot, WashingSceneManager& bay, engine::GameObject& tool);
    static BotTask StrokeInTheAir(Bot& bot, WashingSceneManager& bay, engine::GameObject& tool);
    static BotTask FinishWithThePanel(Bot& bot, WashingSceneManager& bay);
    // The pieces the tool in hand still has to work on.
    static std::vector<engine::GameObject*> Dirt(WashingSceneManager& bay, const engine::GameObject& tool);
    // Where the finger goes so that the tool's working head covers a world point.
    static glm::vec2 FingerFor(Bot& bot, const engine::GameObject& tool, const glm::vec3& at);
};

}  // namespace autoplay
