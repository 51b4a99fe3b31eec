#include "engine/input.h"

#include <algorithm>

namespace engine {

void Input::BeginFrame() {
    InputSample sample;
    if (source_) source_->Sample(sample);
    back_ = sample.backPressed;
    backUp_ = sample.backReleased;
    quit_ = sample.quitRequested;

    if (!multiTouch_) {
        auto has = [&](int id) {
            return std::any_of(sample.pointers.begin(), sample.pointers.end(),
                               [id](const PointerSample& p) { return p.id == id; });
        };
        if (primary_ >= 0 && !has(primary_)) primary_ = -1;
        bool primaryWasDown = std::any_of(touches_.begin(), touches_.end(), [&](const Touch& t) {
            return t.fingerId == primary_ && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
        });
        if (primary_ < 0 && !sample.pointers.empty() && !primaryWasDown) primary_ = sample.pointers.front().id;
        std::erase_if(sample.pointers, [&](const PointerSample& p) { return p.id != primary_; });
    } else {
        primary_ = -1;
    }

    std::vector<Touch> next;
    for (const auto& p : sample.pointers) {
        auto prev = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) {
            return t.fingerId == p.id && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
        });
        Touch t;
        t.fingerId = p.id;
        t.position = p.position;
        if (prev == touches_.end()) {
            t.phase = TouchPhase::Began;
        } else {
            t.deltaPosition = p.position - prev->position;
            t.phase = t.deltaPosition == glm::vec2(0.0f) ? TouchPhase::Stationary : TouchPhase::Moved;
        }
        next.push_back(t);
    }
    // A finger that is gone shows once more as Ended, where it was last seen.
    for (const auto& t : touches_) {
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
        bool still = std::any_of(next.begin(), next.end(), [&](const Touch& n) { return n.fingerId == t.fingerId; });
        if (!still) {
            Touch ended = t;
            ended.phase = TouchPhase::Ended;
            ended.deltaPosition = glm::vec2(0.0f);
            next.push_back(ended);
        }
    }
    touches_ = std::move(next);
}

}  // namespace engine
