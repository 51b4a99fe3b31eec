#include "engine/input.h"

#include <algorithm>

namespace engine {

namespace {

bool Has(const InputSample& sample, int id) {
    return std::any_of(sample.pointers.begin(), sample.pointers.end(),
                       [id](const PointerSample& p) { return p.id == id; });
}

bool Live(const Touch& t) { return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled; }

}  // namespace

// One finger is the finger until it lifts. Adopting a finger that is already down would
// give its Began before the lifting finger's Ended, and a reader of one finger would never
// see the release.
void Input::TrackPrimary(const InputSample& sample) {
    std::erase_if(passedOver_, [&](int id) { return !Has(sample, id); });
    shown_ = primary_;
    adopted_ = false;
    if (primary_ >= 0 && !Has(sample, primary_)) {
        primary_ = -1;  // lifting this frame: no one else is adopted until the next
        return;
    }
    if (primary_ < 0) {
        for (const auto& p : sample.pointers)
            if (std::find(passedOver_.begin(), passedOver_.end(), p.id) == passedOver_.end()) {
                primary_ = p.id;
                adopted_ = true;
                break;
            }
        shown_ = primary_;
    }
    if (primary_ < 0) return;
    for (const auto& p : sample.pointers)
        if (p.id != primary_ && std::find(passedOver_.begin(), passedOver_.end(), p.id) == passedOver_.end())
            passedOver_.push_back(p.id);
}

void Input::BeginFrame() {
    InputSample sample;
    if (source_) source_->Sample(sample);
    back_ = sample.backPressed;
    backUp_ = sample.backReleased;
    quit_ = sample.quitRequested;

    TrackPrimary(sample);
    if (!multiTouch_) std::erase_if(sample.pointers, [&](const PointerSample& p) { return p.id != primary_; });

    std::vector<Touch> next;
    for (const auto& p : sample.pointers) {
        auto prev = std::find_if(touches_.begin(), touches_.end(),
                                 [&](const Touch& t) { return t.fingerId == p.id && Live(t); });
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
    // A finger that is gone shows once more as Ended, where it lifted if the source knows,
    // else where it was last seen.
    for (const auto& t : touches_) {
        if (!Live(t)) continue;
        bool still = std::any_of(next.begin(), next.end(), [&](const Touch& n) { return n.fingerId == t.fingerId; });
        if (!still) {
            Touch ended = t;
            ended.phase = TouchPhase::Ended;
            ended.deltaPosition = glm::vec2(0.0f);
            auto up = std::find_if(sample.lifted.begin(), sample.lifted.end(),
                                   [&](const PointerSample& p) { return p.id == t.fingerId; });
            if (up != sample.lifted.end()) {
                ended.position = up->position;
                ended.deltaPosition = up->position - t.position;
            }
            next.push_back(ended);
        }
    }
    touches_ = std::move(next);

    view_.reset();
    for (const Touch& t : touches_)
        if (t.fingerId == shown_) view_ = t;
    // With every finger reported, one that went down in the primary's lift frame already
    // began for the others; a reader of one finger still gets its Began when it is adopted.
    if (view_ && adopted_ && view_->phase != TouchPhase::Began) {
        view_->phase = TouchPhase::Began;
        view_->deltaPosition = glm::vec2(0.0f);
    }
}

const Touch* Input::primaryTouch() const { return view_ ? &*view_ : nullptr; }

}  // namespace engine
