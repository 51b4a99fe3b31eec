/*
 * Feeds the scripted fingers to the engine; a lift and each edge of the back key are reported in
 * one sample only.
 */
#include "tests/support/scripted_input.h"

namespace harness {

void ScriptedInput::Sample(engine::InputSample& out) {
    for (const auto& [id, pos] : down_) out.pointers.push_back({id, pos});
    for (const auto& [id, pos] : lifted_) out.lifted.push_back({id, pos});
    lifted_.clear();
    out.backPressed = back_;
    out.backReleased = backUp_;
    backUp_ = back_;
    back_ = false;
}

}  // namespace harness
