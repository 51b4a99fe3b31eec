/*
 * Counts a press down frame by frame, writing through the owner's timer and isHolding, which must
 * therefore outlive the routine.
 */
#include "core/hold_to_pick.h"

#include "engine/world.h"

engine::Routine HoldToPickRoutine(engine::World& world, HoldToPick hold) {
    while (hold.timer > 0.0f) {
        const float vx = hold.trayVelocity ? hold.trayVelocity() : 0.0f;
        // Tested before the lifted finger, so cancelled still runs when both happen in one frame.
        if (hold.scrolls && hold.scrolls(vx)) {
            hold.isHolding = false;
            hold.timer = hold.seconds;
            if (hold.cancelled) hold.cancelled();
            co_return;
        }
        if (!hold.isHolding) {
            hold.timer = hold.seconds;
            co_return;
        }
        hold.timer -= world.time().deltaTime;
        co_await engine::NextFrame{};
    }
    if (hold.pick) hold.pick();
}
