/*
 * Turns SDL events into per-frame samples of fingers, back-key flags and quit requests. Handle
 * routes events to Press, MoveTo or Lift, which edit pointers_, and Sample then copies that list
 * out and resets what lasts one frame. Because a touch may start and end between two samples,
 * entries carry the flags reported, lifted and waiting, while endedIds_ and lifts_ hold over
 * touches that have ended.
 */
#include "engine/sdl_input_source.h"

#include <algorithm>

namespace engine {

SdlInputSource::SdlInputSource(SDL_Window* window, glm::ivec2 size) : window_(window), size_(size) {}

// SDL is asked first; a null window or a zero width or height falls back to size_, the last size
// from a resize event or the constructor.
glm::ivec2 SdlInputSource::windowSize() const {
    if (window_) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        if (w > 0 && h > 0) return {w, h};
    }
    return size_;
}

glm::vec2 SdlInputSource::FingerPixels(float x, float y) const {
    const glm::vec2 size = windowSize();
    return {x * size.x, y * size.y};
}

// Skips lifted entries, so a second press from the same source gets an entry of its own while the
// earlier tap still waits to be shown.
SdlInputSource::Pointer* SdlInputSource::FindPointer(SDL_FingerID source) {
    for (Pointer& p : pointers_)
        if (p.source == source && !p.lifted) return &p;
    return nullptr;
}

// The loop ends because pointers_ is finite: with ids 0 and 2 taken it returns 1. A lifted entry
// still in the list keeps its id.
int SdlInputSource::FreeId() const {
    for (int id = 0;; ++id)
        if (std::none_of(pointers_.begin(), pointers_.end(), [id](const Pointer& p) { return p.id == id; })) return id;
}

void SdlInputSource::Press(SDL_FingerID source, glm::vec2 position) {
    if (Pointer* p = FindPointer(source)) {
        p->position = position;
        return;
    }
    const int id = FreeId();
    // If finger 0 was reported, lifted and pressed again before the next Sample, id 0 is free but
    // listed in endedIds_. The new touch is then marked waiting, and that Sample leaves it out.
    const bool endedThisFrame = std::find(endedIds_.begin(), endedIds_.end(), id) != endedIds_.end();
    pointers_.push_back({source, id, position, false, false, {}, endedThisFrame});
}

void SdlInputSource::MoveTo(SDL_FingerID source, glm::vec2 position) {
    if (Pointer* p = FindPointer(source)) p->position = position;
}

void SdlInputSource::Lift(SDL_FingerID source, glm::vec2 position) {
    Pointer* p = FindPointer(source);
    // After a focus loss has cleared the list, a late release finds no entry and is ignored.
    if (!p) return;
    // A tap shorter than a frame still shows for one frame.
    if (p->reported) {
        // The id is copied out before erase_if removes the entry; p must not be used after that.
        endedIds_.push_back(p->id);
        lifts_.push_back({p->id, position});
        std::erase_if(pointers_, [&](const Pointer& q) { return &q == p; });
    } else {
        p->lifted = true;
        p->liftedAt = position;
    }
}

void SdlInputSource::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                Press(kMouse, {static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                MoveTo(kMouse, {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                Lift(kMouse, {static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
            break;
        case SDL_FINGERDOWN:
            if (e.tfinger.touchId != SDL_MOUSE_TOUCHID)
                Press(e.tfinger.fingerId, FingerPixels(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            if (e.tfinger.touchId != SDL_MOUSE_TOUCHID)
                MoveTo(e.tfinger.fingerId, FingerPixels(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERUP:
            if (e.tfinger.touchId != SDL_MOUSE_TOUCHID)
                Lift(e.tfinger.fingerId, FingerPixels(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_KEYDOWN:
            if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)) back_ = true;
            break;
        case SDL_KEYUP:
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) backUp_ = true;
            break;
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            quit_ = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                size_ = {e.window.data1, e.window.data2};
                if (onResize) onResize(size_);
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // The release will go to another window: let every finger go now.
                for (const Pointer& p : pointers_)
                    if (p.reported) endedIds_.push_back(p.id);
                pointers_.clear();
            }
            break;
        default:
            break;
    }
}

void SdlInputSource::Sample(InputSample& out) {
    if (SDL_WasInit(SDL_INIT_EVENTS)) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            Handle(e);
            if (onEvent) onEvent(e);
        }
    }
    // This holds the lifts Handle just added and the short taps left by the previous Sample. It is
    // handed over and emptied first because the loop below refills it for the next call.
    out.lifted = std::move(lifts_);
    lifts_.clear();
    for (Pointer& p : pointers_) {
        if (p.waiting) continue;
        out.pointers.push_back({p.id, p.position});
        p.reported = true;
        // Shown down this once: it ends in the next sample, where it came up.
        if (p.lifted) lifts_.push_back({p.id, p.liftedAt});
    }
    // A waiting touch that was already lifted has not been reported, so it stays and gets its
    // frame in the next sample.
    std::erase_if(pointers_, [](const Pointer& p) { return p.lifted && p.reported; });
    for (Pointer& p : pointers_) p.waiting = false;
    endedIds_.clear();
    out.backPressed = back_;
    out.backReleased = backUp_;
    out.quitRequested = quit_;
    back_ = false;
    backUp_ = false;
    quit_ = false;
}

}  // namespace engine
