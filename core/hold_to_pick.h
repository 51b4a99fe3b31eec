#pragma once

#include <functional>

#include "engine/routine.h"

namespace engine {
class World;
}

// The still press that picks a part or a tool out of a scrolling tray, shared by the
// assembly tray and the drag handler of the other stages. `timer` counts down from
// `seconds` while the finger stays on the card; a lifted finger (`isHolding` cleared by the
// owner) or a tray that starts to scroll cancels the hold (and clears `isHolding`), and the
// timer is full again. When the timer runs out, `pick` runs.
struct HoldToPick {
    float& timer;
    bool& isHolding;
    float seconds;
    // The tray's horizontal velocity now, and whether that much means it scrolls.
    std::function<float()> trayVelocity;
    std::function<bool(float)> scrolls;
    std::function<void()> pick;
    // Runs when the scrolling cut the hold short (to show the child the hold was lost).
    std::function<void()> cancelled = {};
};

// Start it on the owner, which it ends with: StartRoutine(HoldToPickRoutine(world(), {...})).
engine::Routine HoldToPickRoutine(engine::World& world, HoldToPick hold);
