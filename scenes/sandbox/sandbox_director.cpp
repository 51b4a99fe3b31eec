/*
 * Starts endless tweens on the lanes, spinner, pulser and camera that were filled in before Start;
 * empty refs are skipped.
 */
#include "scenes/sandbox/sandbox_director.h"

#include "engine/tweens.h"

namespace scenes {

void SandboxDirector::Start() {
    using engine::LoopType;
    for (const auto& lane : lanes) {
        if (auto* t = lane.ball.get())
            engine::DOLocalMoveX(*t, t->localPosition().x + lane.travel, laneSeconds)
                .SetEase(lane.ease)
                .SetLoops(-1, LoopType::Yoyo);
    }
    // A full turn at even speed hides the restart, because the end of each loop looks like its
    // beginning.
    if (auto* s = spinner.get())
        engine::DOLocalRotate(*s, {0, 0, -360}, 3.0f).SetEase(engine::Ease::Linear).SetLoops(-1);
    if (auto* p = pulser.get())
        engine::DOScale(*p, 1.25f, 0.8f).SetEase(engine::Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    if (auto* c = camera.get())
        engine::DOOrthoSize(*c, zoomTo, zoomSeconds).SetEase(engine::Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
}

}  // namespace scenes
