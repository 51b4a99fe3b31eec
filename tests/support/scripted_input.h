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
    void Release(int finger) { down_.erase(finger); }
    void ReleaseAll() { down_.clear(); }
    // Down in the next frame, up in the one after.
    void PressBack() { back_ = true; }
    bool IsDown(int finger) const { return down_.count(finger) != 0; }

private:
    std::map<int, glm::vec2> down_;
    bool back_ = false;
    bool backUp_ = false;
};

}  // namespace harness
