/*
 * An endless loop picks a random button and starts its turn as a separate routine on the owner,
 * without awaiting it, so the loop's second pause overlaps the spin.
 */
#include "core/button_spin.h"

#include <glm/glm.hpp>

#include "engine/tweens.h"
#include "engine/world.h"

engine::Routine SpinButtonsInTurn(engine::Component& owner, const std::vector<engine::Ref<engine::GameObject>>& buttons,
                                  float pause, float halfTurnSeconds) {
    for (;;) {
        co_await engine::Wait{pause};
        if (!buttons.empty()) {
            const int pick = owner.world().random().Range(0, static_cast<int>(buttons.size()));
            if (const auto& button = buttons[static_cast<std::size_t>(pick)])
                owner.StartRoutine(SpinRound(button, halfTurnSeconds));
        }
        co_await engine::Wait{pause};
    }
}

engine::Routine SpinRound(engine::Ref<engine::GameObject> button, float halfTurnSeconds) {
    for (const float to : {-180.0f, -360.0f}) {
        // Looked up afresh for each half, as the button may be destroyed while a tween is awaited.
        engine::GameObject* b = button.get();
        if (!b) co_return;
        engine::Tween half = engine::DOLocalRotate(b->transform(), {0.0f, 0.0f, to}, halfTurnSeconds);
        half.SetEase(engine::Ease::Linear);
        if (!co_await half) co_return;
    }
    // A turn of -360 looks the same as 0, so this reset does not show.
    if (engine::GameObject* b = button.get()) b->transform().SetLocalEulerAngles(glm::vec3(0.0f));
}
