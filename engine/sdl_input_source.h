#pragma once

#include <functional>
#include <vector>

#include <SDL.h>
#include <glm/glm.hpp>

#include "engine/input.h"

namespace engine {

// Input from SDL events. The left mouse button is a finger while it is held (finger 0 on a
// desktop, where it is the only one); real touch-screen fingers come as further fingers
// (SDL's synthetic mouse-from-touch and touch-from-mouse events are ignored, so nothing
// counts twice). Each pointer takes the smallest free id while it is down. A press and a
// release within one frame still show the finger down for that frame; a release and a new
// press within one frame are two touches: the new one shows from the next frame, so the
// lifted one is seen to end first. A finger ends where its release event puts it, so a
// move and a lift within one long frame are not lost. Escape and the
// Android back key are the back key; closing the window asks to quit.
class SdlInputSource : public InputSource {
public:
    // The window (may be null) gives the size for turning finger positions, which SDL
    // reports as fractions of the window, into pixels; without one the size is tracked
    // from resize events, starting at `size`.
    explicit SdlInputSource(SDL_Window* window = nullptr, glm::ivec2 size = {1280, 720});

    // Drains SDL's event queue (when SDL's event subsystem is running) and reports the frame.
    void Sample(InputSample& out) override;
    // Takes one event; Sample calls it for every polled event.
    void Handle(const SDL_Event& event);

    glm::ivec2 windowSize() const;
    // Called with the new size when the window is resized.
    std::function<void(glm::ivec2)> onResize;
    // Sees every polled event after it is handled (for the renderer, say).
    std::function<void(const SDL_Event&)> onEvent;

private:
    static constexpr SDL_FingerID kMouse = -1;

    struct Pointer {
        SDL_FingerID source = kMouse;
        int id = 0;
        glm::vec2 position{0.0f};
        bool reported = false;  // has been in a sample
        bool lifted = false;  // released before it was reported
        glm::vec2 liftedAt{0.0f};  // where it was released, when lifted
        bool waiting = false;  // took an id that ended this frame: shows from the next sample
    };

    Pointer* FindPointer(SDL_FingerID source);
    void Press(SDL_FingerID source, glm::vec2 position);
    void MoveTo(SDL_FingerID source, glm::vec2 position);
    void Lift(SDL_FingerID source, glm::vec2 position);
    glm::vec2 FingerPixels(float x, float y) const;
    int FreeId() const;

    SDL_Window* window_;
    glm::ivec2 size_;
    std::vector<Pointer> pointers_;
    std::vector<int> endedIds_;  // ids of pointers that were reported and ended since the last sample
    std::vector<PointerSample> lifts_;  // where those pointers came up, for the next sample
    bool back_ = false;
    bool backUp_ = false;
    bool quit_ = false;
};

}  // namespace engine
