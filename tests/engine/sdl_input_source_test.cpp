/*
 * Checks how SDL events become touch samples. Small builders fill in SDL_Event values by hand,
 * each test feeds them to SdlInputSource::Handle, and one reading stands for one frame. A reading
 * uses up one-shot state such as a short tap, a back press or a quit, so the number and order of
 * readings is part of what is tested. The later tests put the source behind engine::Input and let
 * BeginFrame drive it, so that touch phases and deltas can be checked too.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/sdl_input_source.h"

namespace {

using engine::InputSample;
using engine::SdlInputSource;

// Motion and button events use different members of the SDL_Event union, so the type decides which
// one is filled; anything but SDL_MOUSEMOTION becomes a left button event. Pass SDL_TOUCH_MOUSEID
// as which to imitate the mouse event SDL makes from a touch.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

// SDL gives finger positions as fractions of the window, so x and y run from 0 to 1. In a 1000x500
// window, 0.5 and 0.25 mean pixel (500, 125). Pass SDL_MOUSE_TOUCHID as device to imitate a touch
// that SDL makes from the mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Builds a key press; a test that needs the release changes the type of the returned event to
// SDL_KEYUP.
SDL_Event Key(SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// For a size change w and h are the new window size; a focus event leaves them at 0.
SDL_Event Window(Uint8 what, int w = 0, int h = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.data1 = w;
    e.window.data2 = h;
    return e;
}

struct Sampled {
    std::vector<int> ids;
    std::vector<glm::vec2> positions;
    bool back = false;
    bool quit = false;
    bool backUp = false;
};

// Takes one reading, so two calls in a row look at two frames. The ids and positions run in
// parallel, in the order the source lists its pointers, which need not be the order of the ids.
Sampled Sample(SdlInputSource& s) {
    InputSample out;
    s.Sample(out);
    // The values fill Sampled by position, so they must follow its field order: back, quit,
    // backUp. Swapping two of those fields would still compile and mix up the flags.
    Sampled r{{}, {}, out.backPressed, out.quitRequested, out.backReleased};
    for (const auto& p : out.pointers) {
        r.ids.push_back(p.id);
        r.positions.push_back(p.position);
    }
    return r;
}

TEST(SdlInputSource, MouseIsAFingerWhileTheLeftButtonIsHeld) {
    SdlInputSource s(nullptr, {1000, 500});
    // Moving with no button held must not create a pointer.
    s.Handle(Mouse(SDL_MOUSEMOTION, 5, 5));
    EXPECT_TRUE(Sample(s).ids.empty());
    s.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
    Sampled a = Sample(s);
    EXPECT_EQ(a.ids, std::vector<int>{0});
    EXPECT_EQ(a.positions.at(0), glm::vec2(10, 20));
    s.Handle(Mouse(SDL_MOUSEMOTION, 30, 40));
    EXPECT_EQ(Sample(s).positions.at(0), glm::vec2(30, 40));
    s.Handle(Mouse(SDL_MOUSEBUTTONUP, 30, 40));
    EXPECT_TRUE(Sample(s).ids.empty());
}

TEST(SdlInputSource, ATapShorterThanAFrameStillShowsForOneFrame) {
    SdlInputSource s(nullptr, {1000, 500});
    s.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
    s.Handle(Mouse(SDL_MOUSEBUTTONUP, 10, 20));
    EXPECT_EQ(Sample(s).ids, std::vector<int>{0});
    EXPECT_TRUE(Sample(s).ids.empty());
}

// A quick hand lifts and puts down again between two frames: the first touch ends for a
// frame before the second begins, so neither is taken for a drag of the other.
TEST(SdlInputSource, ALiftAndANewPressInOneFrameAreTwoTouches) {
    struct Case {
        const char* what;
        std::vector<SDL_Event> lift, press;
    };
    const Case cases[] = {
        {"mouse", {Mouse(SDL_MOUSEBUTTONUP, 10, 20)}, {Mouse(SDL_MOUSEBUTTONDOWN, 300, 200)}},
        {"finger", {Finger(SDL_FINGERUP, 4, 0.01f, 0.04f)}, {Finger(SDL_FINGERDOWN, 5, 0.3f, 0.4f)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SdlInputSource s(nullptr, {1000, 500});
        if (std::string(c.what) == "mouse")
            s.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
        else
            s.Handle(Finger(SDL_FINGERDOWN, 4, 0.01f, 0.04f));
        // This reading makes the first press a touch already seen, so the events that follow are a
        // lift and a new press, not a tap nobody has read yet.
        EXPECT_EQ(Sample(s).ids, std::vector<int>{0});
        for (const SDL_Event& e : c.lift) s.Handle(e);
        for (const SDL_Event& e : c.press) s.Handle(e);
        EXPECT_TRUE(Sample(s).ids.empty()) << "the first touch ends";
        Sampled second = Sample(s);
        ASSERT_EQ(second.ids, std::vector<int>{0}) << "then the second begins";
        // Both cases expect one position: the finger's 0.3 and 0.4 of 1000x500 also come to (300,
        // 200).
        EXPECT_EQ(second.positions.at(0), glm::vec2(300, 200));
        EXPECT_EQ(Sample(s).ids, std::vector<int>{0}) << "and stays down";
    }
    // A whole tap in that frame still shows once, after the lift.
    SdlInputSource s(nullptr, {1000, 500});
    s.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
    // Only the reading matters here, not its result: the press must have been seen before it is
    // lifted.
    Sample(s);
    s.Handle(Mouse(SDL_MOUSEBUTTONUP, 10, 20));
    s.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 50, 60));
    s.Handle(Mouse(SDL_MOUSEBUTTONUP, 50, 60));
    EXPECT_TRUE(Sample(s).ids.empty());
    EXPECT_EQ(Sample(s).ids, std::vector<int>{0});
    EXPECT_TRUE(Sample(s).ids.empty());
}

TEST(SdlInputSource, FingersComeInPixelsAndSyntheticEventsDoNotCountTwice) {
    SdlInputSource s(nullptr, {1000, 500});
    s.Handle(Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f));
    s.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 500, 125, SDL_TOUCH_MOUSEID));  // SDL's mouse copy
    s.Handle(Finger(SDL_FINGERDOWN, 5, 0.1f, 0.1f));
    s.Handle(Finger(SDL_FINGERDOWN, 9, 0.9f, 0.9f, SDL_MOUSE_TOUCHID));  // SDL's touch copy
    Sampled a = Sample(s);
    // SDL's finger ids 77 and 5 become 0 and 1 in order of arrival. Had the two synthetic copies
    // counted, there would be four pointers.
    EXPECT_EQ(a.ids, (std::vector<int>{0, 1}));
    EXPECT_EQ(a.positions.at(0), glm::vec2(500, 125));
    EXPECT_EQ(a.positions.at(1), glm::vec2(100, 50));

    // The first finger lifts; the next new one takes the free id 0 (a frame later, see below);
    // resizing rescales.
    s.Handle(Finger(SDL_FINGERUP, 77, 0.5f, 0.25f));
    glm::ivec2 resized{0, 0};
    s.onResize = [&](glm::ivec2 size) { resized = size; };
    // The resize comes before the new finger, so that finger's 0.5, 0.5 must land at (1000, 500);
    // with the old size it would be (500, 250).
    s.Handle(Window(SDL_WINDOWEVENT_SIZE_CHANGED, 2000, 1000));
    s.Handle(Finger(SDL_FINGERDOWN, 78, 0.5f, 0.5f));
    // Finger 78 is already down but is held back, because id 0 must be seen to end before it is
    // used again.
    EXPECT_EQ(Sample(s).ids, std::vector<int>{1});
    Sampled b = Sample(s);
    EXPECT_EQ(resized, glm::ivec2(2000, 1000));
    EXPECT_EQ(s.windowSize(), glm::ivec2(2000, 1000));
    // The finger that stayed down is listed first and the reused id 0 last, so index 1 below is
    // the new finger.
    EXPECT_EQ(b.ids, (std::vector<int>{1, 0}));
    EXPECT_EQ(b.positions.at(1), glm::vec2(1000, 500));

    // Both fingers are still down; losing focus drops them without any finger-up event.
    s.Handle(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_TRUE(Sample(s).ids.empty());
}

TEST(SdlInputSource, BackKeysAndQuitAreReportedOnce) {
    SdlInputSource s;
    // Both keys run through one source, so the second round also shows that the first left nothing
    // behind.
    for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_AC_BACK}) {
        s.Handle(Key(key));
        EXPECT_TRUE(Sample(s).back);
        s.Handle(Key(key, true));  // a held key repeating is not a new press
        EXPECT_FALSE(Sample(s).back);
        SDL_Event up = Key(key);
        up.type = SDL_KEYUP;
        s.Handle(up);
        Sampled released = Sample(s);
        EXPECT_TRUE(released.backUp);
        EXPECT_FALSE(released.back);
        EXPECT_FALSE(Sample(s).backUp);
    }
    s.Handle(Key(SDLK_SPACE));
    EXPECT_FALSE(Sample(s).back);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    s.Handle(quit);
    EXPECT_TRUE(Sample(s).quit);
    EXPECT_FALSE(Sample(s).quit);
}

}  // namespace

namespace {

// Returns null when no touch has this id, which is how a test sees that a touch is gone. The
// result points into the Input's own touches, so look it up again after each BeginFrame.
const engine::Touch* TouchOf(const engine::Input& in, int id) {
    for (const engine::Touch& t : in.touches())
        if (t.fingerId == id) return &t;
    return nullptr;
}

}  // namespace

// One long frame on a slow tablet: the finger moves and lifts between two readings. It ends
// where it came up, which is where a drop or a tap must land; another finger is untouched.
TEST(SdlInputSource, AFingerThatMovesAndLiftsWithinOneFrameEndsWhereItCameUp) {
    struct Case {
        const char* what;
        SDL_Event down;
        std::vector<SDL_Event> lift;  // in one frame
        glm::vec2 downAt, upAt;
    };
    const Case cases[] = {
        {"mouse up alone", Mouse(SDL_MOUSEBUTTONDOWN, 10, 20), {Mouse(SDL_MOUSEBUTTONUP, 600, 300)}, {10, 20},
         {600, 300}},
        {"mouse moves then up",
         Mouse(SDL_MOUSEBUTTONDOWN, 10, 20),
         {Mouse(SDL_MOUSEMOTION, 400, 100), Mouse(SDL_MOUSEBUTTONUP, 400, 100)},
         {10, 20},
         {400, 100}},
        {"finger up alone", Finger(SDL_FINGERDOWN, 4, 0.1f, 0.2f), {Finger(SDL_FINGERUP, 4, 0.5f, 0.6f)}, {100, 100},
         {500, 300}},
        {"finger moves then up",
         Finger(SDL_FINGERDOWN, 4, 0.1f, 0.2f),
         {Finger(SDL_FINGERMOTION, 4, 0.7f, 0.8f), Finger(SDL_FINGERUP, 4, 0.7f, 0.8f)},
         {100, 100},
         {700, 400}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto owned = std::make_unique<SdlInputSource>(nullptr, glm::ivec2{1000, 500});
        // SetSource takes ownership, so this reference is bound before the move; it is how events
        // still reach the source, and it holds while the Input keeps that source.
        SdlInputSource& s = *owned;
        engine::Input in;
        in.SetSource(std::move(owned));
        s.Handle(c.down);
        // It comes down after the case's own pointer, so it gets id 1 and sits at (900, 450).
        s.Handle(Finger(SDL_FINGERDOWN, 9, 0.9f, 0.9f));  // a second finger stays down throughout
        in.BeginFrame();
        ASSERT_EQ(in.touchCount(), 2);
        EXPECT_EQ(in.GetTouch(0).position, c.downAt);
        for (const SDL_Event& e : c.lift) s.Handle(e);
        in.BeginFrame();
        const engine::Touch* lifted = TouchOf(in, 0);
        ASSERT_NE(lifted, nullptr);
        EXPECT_EQ(lifted->phase, engine::TouchPhase::Ended);
        EXPECT_EQ(lifted->position, c.upAt);
        // The delta covers the whole frame, including a move never read on its own: from (100,
        // 100) to (700, 400) it is (600, 300).
        EXPECT_EQ(lifted->deltaPosition, c.upAt - c.downAt);
        const engine::Touch* other = TouchOf(in, 1);
        ASSERT_NE(other, nullptr);
        EXPECT_EQ(other->phase, engine::TouchPhase::Stationary);
        EXPECT_EQ(other->position, glm::vec2(900, 450));
        // An ended touch is reported for one frame only.
        in.BeginFrame();
        EXPECT_EQ(TouchOf(in, 0), nullptr);
    }
}

// Down, across and up before the first reading: it shows down once where it was last seen
// down, then ends where it came up.
TEST(SdlInputSource, ATapAndDragShorterThanAFrameEndsWhereItCameUp) {
    auto owned = std::make_unique<SdlInputSource>(nullptr, glm::ivec2{1000, 500});
    SdlInputSource& s = *owned;
    engine::Input in;
    in.SetSource(std::move(owned));
    in.SetMultiTouchEnabled(false);
    s.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
    s.Handle(Mouse(SDL_MOUSEBUTTONUP, 300, 200));
    in.BeginFrame();
    ASSERT_NE(in.primaryTouch(), nullptr);
    EXPECT_EQ(in.primaryTouch()->phase, engine::TouchPhase::Began);
    EXPECT_EQ(in.primaryTouch()->position, glm::vec2(10, 20));
    in.BeginFrame();
    ASSERT_NE(in.primaryTouch(), nullptr);
    EXPECT_EQ(in.primaryTouch()->phase, engine::TouchPhase::Ended);
    EXPECT_EQ(in.primaryTouch()->position, glm::vec2(300, 200));
}
