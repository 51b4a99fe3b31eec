#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger (or the mouse, as finger 0) in screen pixels, origin top left.
struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f};
};

// What an input source reports for one frame: the fingers that are down now.
struct PointerSample {
    int id = 0;
    glm::vec2 position{0.0f};
};

struct InputSample {
    std::vector<PointerSample> pointers;
    // Fingers that came up since the last sample, where they came up: a finger that moved
    // and lifted between two samples ends where it really let go.
    std::vector<PointerSample> lifted;
    bool backPressed = false;  // went down this frame
    bool backReleased = false;  // came up this frame
    bool quitRequested = false;
};

// Where input comes from: the SDL backend or the harness's scripted source.
class InputSource {
public:
    virtual ~InputSource() = default;
    virtual void Sample(InputSample& out) = 0;
};

// Touch state of the current frame, with phases computed from consecutive samples.
class Input {
public:
    void SetSource(std::unique_ptr<InputSource> source) { source_ = std::move(source); }
    // Hands the source over, e.g. to a bot that gives it back when it is done.
    std::unique_ptr<InputSource> TakeSource() { return std::move(source_); }
    InputSource* source() const { return source_.get(); }

    // Step 1 of the frame.
    void BeginFrame();

    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int index) const { return touches_.at(index); }
    const std::vector<Touch>& touches() const { return touches_; }
    // The finger that readers following one finger go by, or null: the first finger to go
    // down while none counts, until it lifts (its Ended shows in the lift frame). A finger
    // already down then counts only from its own next press; one that goes down in the very
    // frame the primary lifts begins in the next frame. The same in both touch modes.
    const Touch* primaryTouch() const;
    // The back key (Escape on desktop) went down this frame.
    bool backKeyDown() const { return back_; }
    // The back key came up this frame.
    bool backKeyUp() const { return backUp_; }
    bool quitRequested() const { return quit_; }

    // Off: only the primary finger exists (see primaryTouch).
    bool multiTouchEnabled() const { return multiTouch_; }
    void SetMultiTouchEnabled(bool on) { multiTouch_ = on; }

private:
    std::unique_ptr<InputSource> source_;
    std::vector<Touch> touches_;
    bool back_ = false;
    bool backUp_ = false;
    bool quit_ = false;
    bool multiTouch_ = true;
    void TrackPrimary(const InputSample& sample);

    int primary_ = -1;  // finger that counts now, -1 for none
    int shown_ = -1;  // what primaryTouch reports this frame (the primary, or it lifting)
    bool adopted_ = false;  // the primary was adopted this frame
    std::optional<Touch> view_;  // primaryTouch's answer
    std::vector<int> passedOver_;  // fingers down while another was primary, until they lift
};

}  // namespace engine
