// The tray as a small hand uses it: a finger that presses a card and pulls it up towards the
// vehicle drifts sideways as it goes; a swipe meant to scroll starts on a card too.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/scene_names.h"
#include "core/singleton.h"
#include "engine/event_system.h"
#include "engine/game_object.h"
#include "engine/rect_transform.h"
#include "engine/sprite_renderer.h"
#include "engine/world.h"
#include "tests/support/assembly_child.h"
#include "tests/support/game_statics.h"
#include "tests/support/harness.h"

namespace {

class TrayTouchTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness::ResetGameStatics();
        Singleton::isSelected = true;
        ASSERT_TRUE(h.Load(SceneNames::Truck1Assembling));
        child.WaitForTheScene();
        card = "Tray" + harness::TrayParts(Vehicles::Truck1).at(1);
        child.BringIntoView(card);
        h.Seconds(1.0f);  // at rest
        trayX = content().anchoredPosition.x;
    }
    void TearDown() override { harness::ResetGameStatics(); }

    engine::RectTransform& content() { return *child.Object("TrayContent").GetComponent<engine::RectTransform>(); }
    bool picked() { return child.Object("Detector").activeSelf(); }

    // Presses the card and moves the finger `perFrame` pixels every frame for `frames` frames.
    void PressAndMove(glm::vec2 perFrame, int frames) {
        const glm::vec2 start = child.Centre(card);
        h.Press(start);
        h.Frames(1);
        for (int f = 1; f <= frames; ++f) {
            h.MoveTo(start + perFrame * static_cast<float>(f));
            h.Frames(1);
            if (child.Object(card).transform().localEulerAngles().z != 0.0f) wiggled = true;
        }
    }

    // Every card wholly in the tray's window or wholly out of it.
    void ExpectWholeCards() {
        const engine::Rect view = child.Object("TrayView").GetComponent<engine::RectTransform>()->screenRect();
        for (const std::string& part : harness::TrayParts(Vehicles::Truck1)) {
            const engine::Rect r = child.Object("Tray" + part).GetComponent<engine::RectTransform>()->screenRect();
            const bool inside = r.min.x >= view.min.x - 1 && r.max().x <= view.max().x + 1;
            const bool outside = r.max().x <= view.min.x + 1 || r.min.x >= view.max().x - 1;
            EXPECT_TRUE(inside || outside) << part << " rests cut by the window's edge";
        }
    }

    harness::Harness h;
    harness::AssemblyChild child{h};
    std::string card;
    float trayX = 0.0f;
    bool wiggled = false;
};

TEST_F(TrayTouchTest, PullingACardUpWithASidewaysDriftPicksItAndLeavesTheTrayStill) {
    PressAndMove({2.0f, -8.0f}, 30);  // half a second up towards the vehicle, drifting right
    EXPECT_TRUE(picked());
    EXPECT_FLOAT_EQ(content().anchoredPosition.x, trayX) << "the tray scrolled";
    EXPECT_FALSE(wiggled);
    // In the hand, the part is drawn over the tray.
    EXPECT_TRUE(child.Object("Detector").GetComponent<engine::SpriteRenderer>()->overUi);
    h.Release();
    h.Frames(2);
    EXPECT_FALSE(picked());
}

// A small finger rolls as it presses: a hold that wanders 3 mm to the left and back is still a
// hold, on a plain screen and on a dense one.
TEST_F(TrayTouchTest, AHoldThatWobblesAFewMillimetresStillPicks) {
    for (float dpi : {160.0f, 320.0f}) {
        SCOPED_TRACE(::testing::Message() << dpi << " dpi");
        h.world().eventSystem().screenDpi = dpi;
        const float wobble = h.world().eventSystem().MillimetresToPixels(3.0f);
        const glm::vec2 start = child.Centre(card);
        h.Press(start);
        h.Frames(1);
        for (float x : {-wobble / 2, -wobble, -wobble / 2, 0.0f}) {
            h.MoveTo(start + glm::vec2(x, 0));
            h.Frames(3);
        }
        h.Seconds(0.3f);
        EXPECT_TRUE(picked());
        EXPECT_FLOAT_EQ(content().anchoredPosition.x, trayX) << "the tray scrolled";
        EXPECT_FALSE(wiggled);
        h.Release();
        h.Seconds(0.5f);
    }
}

TEST_F(TrayTouchTest, ASidewaysSwipeFromACardScrollsAndTheCardWigglesAtTheLostHold) {
    PressAndMove({-12.0f, -1.5f}, 20);
    EXPECT_FALSE(picked());
    EXPECT_LT(content().anchoredPosition.x, trayX - 100.0f) << "the tray did not scroll";
    EXPECT_TRUE(wiggled) << "the child saw nothing of the lost hold";
    h.Release();
    h.Seconds(1.0f);
    EXPECT_FLOAT_EQ(child.Object(card).transform().localEulerAngles().z, 0.0f) << "the card ends straight";
    EXPECT_FALSE(picked());
}

// However a child lets go of the tray, it comes to rest with every card wholly in its window
// or wholly out of it: a card cut by the edge is a sliver too thin to hold.
TEST_F(TrayTouchTest, ATrayLetGoRestsOnWholeCards) {
    struct Swipe {
        const char* what;
        float share;  // of the window's width, leftwards
        float seconds;
        bool holdBeforeLetting;
    };
    const Swipe swipes[] = {
        {"a quick flick", 0.35f, 0.15f, false},
        {"a slow pull held still before letting go", 0.3f, 0.6f, true},
        {"a nudge of a third of a card", 0.04f, 0.3f, true},
        {"a flick back the other way", -0.35f, 0.15f, false},
    };
    const engine::Rect view = child.Object("TrayView").GetComponent<engine::RectTransform>()->screenRect();
    for (const Swipe& s : swipes) {
        SCOPED_TRACE(s.what);
        const float before = content().anchoredPosition.x;
        const glm::vec2 mid = view.center();
        h.Drag({mid, mid - glm::vec2(view.size.x * s.share, 0)}, s.seconds, false);
        if (s.holdBeforeLetting) h.Seconds(0.4f);
        h.Release();
        h.Seconds(3.0f);
        EXPECT_NE(content().anchoredPosition.x, before) << "the tray did not move on";
        ExpectWholeCards();
    }
}

// A card held while the tray is still settling: the tray waits under the finger, and once
// the part is back in the tray it settles all the same.
TEST_F(TrayTouchTest, ACardPickedWhileTheTraySettlesLeavesItOnWholeCardsAfterwards) {
    const engine::Rect view = child.Object("TrayView").GetComponent<engine::RectTransform>()->screenRect();
    h.Drag({view.center(), view.center() - glm::vec2(view.size.x * 0.3f, 0)}, 0.6f, false);
    h.Seconds(0.4f);
    h.Release();
    h.Frames(2);
    // The card in the middle of the window, still gliding into place.
    glm::vec2 at = child.Centre(card);
    for (const std::string& part : harness::TrayParts(Vehicles::Truck1)) {
        const glm::vec2 c = child.Centre("Tray" + part);
        if (std::abs(c.x - view.center().x) < std::abs(at.x - view.center().x)) at = c;
    }
    h.Press(at);
    h.Seconds(0.5f);
    ASSERT_TRUE(picked());
    child.Glide(at, at - glm::vec2(0, view.size.y * 3), 0.3f);  // up over the workshop, a miss
    h.Release();
    h.Seconds(2.0f);
    ExpectWholeCards();
}

}  // namespace
