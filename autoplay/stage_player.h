#pragma once

#include <string_view>

#include "autoplay/bot_task.h"

namespace engine {
class GameObject;
}

namespace autoplay {

class Bot;

// What the bot knows about one kind of scene: how a child plays it. The runner makes a
// fresh player each time its scene is entered and drops it when the scene goes, so a
// player keeps nothing across scenes. It reads the scene through bot.view() and acts
// only through bot.hands().
class StagePlayer {
public:
    // The pictures of the buttons every stage scene shows in its corners.
    static constexpr std::string_view kHomePicture = "ui/button_home.svg";
    static constexpr std::string_view kBackPicture = "ui/button_back.svg";
    static constexpr std::string_view kSkipPicture = "ui/button_skip.svg";
    // The level-complete panel's way on to the next vehicle.
    static constexpr std::string_view kNextPicture = "ui/button_next.svg";

    virtual ~StagePlayer() = default;

    // Plays the scene from its first frame. Returns once the stage's work is done and the
    // game moves on by itself, after bot.StageDone(); throws nothing for a scene that
    // does not answer: the runner's watchdog notices that.
    virtual BotTask Play(Bot& bot) = 0;
    // Leaves for the main menu by touch; by default the Home button in the corner.
    virtual BotTask GoHome(Bot& bot);

protected:
    // Taps an object where a finger would; false (and no tap) when it cannot be touched.
    static BotTask TapObject(Bot& bot, const engine::GameObject* o, bool* tapped = nullptr);
    // Taps the shown button with this picture; false when none is shown.
    static BotTask TapPicture(Bot& bot, std::string_view picture, bool* tapped = nullptr);
    // With --mistakes: now and then a tap on nothing in particular, or the back key.
    static BotTask Fidget(Bot& bot);
    // The level-complete panel that ends a run (washing, the sea missions): waits up to
    // `seconds` for it (the stage is done once it shows), lets the trophy show, then taps
    // the next-vehicle button (with --mistakes sometimes the home button) until the menu loads.
    static BotTask FinishRun(Bot& bot, double seconds);
};

}  // namespace autoplay
