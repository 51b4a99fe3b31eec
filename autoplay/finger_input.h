#pragma once

#include <map>
#include <memory>

#include <glm/glm.hpp>

#include "engine/input.h"

namespace autoplay {

// The bot's only way into the game: fingers on the screen and the back key, sampled by
// the engine once a frame exactly like the real touch screen.
class FingerInput : public engine::InputSource {
public:
    void Sample(engine::InputSample& out) override;

    void Press(int finger, glm::vec2 screen) { down_[finger] = screen; }
    void Move(int finger, glm::vec2 screen) {
        if (auto it = down_.find(finger); it != down_.end()) it->second = screen;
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
    // Down in the next sampled frame, up in the one after.
    void PressBack() { back_ = true; }
    bool IsDown(int finger) const { return down_.count(finger) != 0; }
    int fingersDown() const { return static_cast<int>(down_.size()); }
    // The window's own source stays polled underneath, so resizes and closing still work;
    // its touches are dropped while the bot plays.
    void KeepWindow(std::unique_ptr<engine::InputSource> window) { window_ = std::move(window); }
    std::unique_ptr<engine::InputSource> GiveBackWindow() { return std::move(window_); }

private:
    std::map<int, glm::vec2> down_;
    std::map<int, glm::vec2> lifted_;  // since the last sample
    bool back_ = false;
    bool backUp_ = false;
    std::unique_ptr<engine::InputSource> window_;
};

}  // namespace autoplay
