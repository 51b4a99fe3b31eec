#pragma once

#include <map>

#include "engine/input.h"

namespace harness {

// Input source the tests steer: fingers stay where they were put until moved or lifted.
class ScriptedInput : public engine::InputSource {
public:
    void Sample(engine::InputSample& out) override;

    void Press(int finger, glm::vec2 screen) { down_[finger] = screen; }
    void Move(int finger, glm::vec2 screen) {
        if (down_.count(finger)) down_[finger] = screen;
    }
    // The finger comes up where it is now, even if it moved since the last frame.
    void Release(int finger) {
        if (auto it = down_.find(finger); it != down_.end()) {
            lifted_[finger] = it->second;
            down_.erase(it);
        }
    }
    void ReleaseAll() {
        for (const auto& [id, pos] : down_) lifted_[id] = pos;
        down_.clear();
    }
    // Down in the next frame, up in the one after.
    void PressBack() { back_ = true; }
    bool IsDown(int finger) const { return down_.count(finger) != 0; }

private:
    std::map<int, glm::vec2> down_;
    std::map<int, glm::vec2> lifted_;  // since the last sample
    bool back_ = false;
    bool backUp_ = false;
};

}  // namespace harness
