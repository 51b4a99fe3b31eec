#include <gtest/gtest.h>

#include "core/singleton.h"
#include "core/utility.h"
#include "engine/box_collider.h"
#include "engine/box_collider_2d.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/world.h"
#include "scenes/pieces/ui_pieces.h"
#include "tests/support/harness.h"

namespace {

using engine::TouchPhase;

// Two 2D areas that overlap between x = 0.5 and 1 (Front is nearer the camera), a 3D box
// below them, and a canvas whose only element is a button over the 3D box.
void BuildTouchScene(engine::World& w) {
    auto& cam = w.CreateObject("Main Camera");
    cam.transform().SetLocalPosition({0, 0, engine::Camera::kDefaultZ});
    cam.AddComponent<engine::Camera>();

    auto& back = w.CreateObject("Back");
    back.AddComponent<engine::BoxCollider2D>().size = {2, 2};
    auto& front = w.CreateObject("Front");
    front.transform().SetLocalPosition({1.5f, 0, -1});
    front.AddComponent<engine::BoxCollider2D>().size = {2, 2};

    auto& crate = w.CreateObject("Crate");
    crate.transform().SetLocalPosition({0, -3, 0});
    crate.AddComponent<engine::BoxCollider>();

    auto& canvas = scenes::ui::MakeCanvas(w, "Canvas", 0);
    // 1920x1080 canvas units over a 10-unit-high view: world y = -3 is 324 units below the middle.
    scenes::ui::MakeButton(w, "Cover", canvas.gameObject(), "ui/button_home.svg", {0, -324}, {200, 200});
}

class TouchHelpersTest : public ::testing::Test {
protected:
    TouchHelpersTest() {
        h.world().scenes().Register("Touch", BuildTouchScene);
        h.Load("Touch");
    }

    const engine::Collider& Area(const char* name) { return *h.world().Find(name)->GetComponent<engine::Collider>(); }
    bool ClickedAt(glm::vec3 world, const char* name) {
        h.Press(h.ScreenOf(world));
        h.Frames(1);
        return Utility::isClicked_2D(Area(name));
    }

    harness::Harness h;
};

TEST_F(TouchHelpersTest, OneNewTouchOnTheAreaIsAClick) {
    EXPECT_TRUE(ClickedAt({-0.5f, 0, 0}, "Back"));
    EXPECT_TRUE(Utility::status);
    // Another area, or nothing under the finger: not a click.
    EXPECT_FALSE(Utility::isClicked_2D(Area("Front")));
    EXPECT_FALSE(Utility::status);
    h.Release();
    EXPECT_FALSE(ClickedAt({0, 2.5f, 0}, "Back"));
}

TEST_F(TouchHelpersTest, AHeldOrLiftedTouchDoesNotCountAgain) {
    ASSERT_TRUE(ClickedAt({-0.5f, 0, 0}, "Back"));
    h.Frames(1);  // held still
    EXPECT_FALSE(Utility::isClicked_2D(Area("Back")));
    h.MoveTo(h.ScreenOf({-0.4f, 0, 0}));
    h.Frames(1);
    EXPECT_FALSE(Utility::isClicked_2D(Area("Back")));
    h.Release();
    h.Frames(1);
    EXPECT_FALSE(Utility::isClicked_2D(Area("Back")));
}

TEST_F(TouchHelpersTest, TwoFingersAreNeverAClick) {
    // Both new in the same frame, or a new one on the area while another is held elsewhere.
    h.Press(h.ScreenOf({-0.5f, 0, 0}), 0);
    h.Press(h.ScreenOf({0, 3, 0}), 1);
    h.Frames(1);
    EXPECT_FALSE(Utility::isClicked_2D(Area("Back")));
    h.Release(0);
    h.Frames(2);
    h.Press(h.ScreenOf({-0.5f, 0, 0}), 0);
    h.Frames(1);
    EXPECT_FALSE(Utility::isClicked_2D(Area("Back")));
}

TEST_F(TouchHelpersTest, WhereAreasOverlapOnlyThePhysicsFirstCounts) {
    EXPECT_TRUE(ClickedAt({0.8f, 0, 0}, "Front"));
    EXPECT_FALSE(Utility::isClicked_2D(Area("Back")));
    h.Release();
    h.Frames(1);
    // A 3D box is no 2D area.
    EXPECT_FALSE(ClickedAt({0, -3, 0}, "Crate"));
}

TEST_F(TouchHelpersTest, PhaseOfATouchIsReadAndKept) {
    const glm::vec2 at = h.ScreenOf({-0.5f, 0, 0});
    h.Press(at);
    h.Frames(1);
    EXPECT_EQ(Utility::getTouched_Phase2D(h.world(), 0), TouchPhase::Began);
    h.MoveTo(at + glm::vec2(5, 0));
    h.Frames(1);
    EXPECT_EQ(Utility::getTouched_Phase2D(h.world(), 0), TouchPhase::Moved);
    EXPECT_EQ(Utility::touchPhase, TouchPhase::Moved);
    h.Frames(1);
    EXPECT_EQ(Utility::getTouched_Phase2D(h.world(), 0), TouchPhase::Stationary);
    h.Release();
    h.Frames(1);
    EXPECT_EQ(Utility::getTouched_Phase2D(h.world(), 0), TouchPhase::Ended);
    // A touch that is not there is reported, not fatal.
    h.Frames(1);
    EXPECT_EQ(Utility::getTouched_Phase2D(h.world(), 0), TouchPhase::Canceled);
    EXPECT_EQ(Utility::touchPhase, TouchPhase::Canceled);
    EXPECT_TRUE(h.Logged("no touch 0"));
}

// With one finger counting, a second finger is passed over: the first one's lift is what
// touch 0 shows, and the pointer is the first finger's until it lifts.
TEST_F(TouchHelpersTest, ASecondFingerIsPassedOverUntilPressedAnew) {
    h.world().input().SetMultiTouchEnabled(false);
    const glm::vec2 area = h.ScreenOf({-0.5f, 0, 0});
    const glm::vec2 button = h.ScreenOf({0, -3, 0});
    h.Press(area, 0);
    h.Frames(1);
    h.Press(button, 1);
    h.Frames(1);
    EXPECT_FALSE(Singleton::IsPointerOverUIObject(h.world()));
    h.Release(0);
    h.Frames(1);
    EXPECT_EQ(Utility::getTouched_Phase2D(h.world(), 0), TouchPhase::Ended);
    EXPECT_FALSE(Utility::isClicked_2D(Area("Back")));
    h.Frames(1);
    EXPECT_EQ(h.world().input().touchCount(), 0);
    EXPECT_FALSE(Singleton::IsPointerOverUIObject(h.world()));
    h.MoveTo(area, 1);
    h.Frames(1);
    EXPECT_FALSE(Utility::isClicked_2D(Area("Back")));
    h.Release(1);
    h.Frames(1);
    EXPECT_TRUE(ClickedAt({-0.5f, 0, 0}, "Back"));  // its own next press counts
}

TEST_F(TouchHelpersTest, PointerOverUIOnlyWhereAnElementIs) {
    EXPECT_FALSE(Singleton::IsPointerOverUIObject(h.world()));  // no pointer at all
    h.Press(h.ScreenOf({0, -3, 0}));  // the button over the crate
    h.Frames(1);
    EXPECT_TRUE(Singleton::IsPointerOverUIObject(h.world()));
    h.MoveTo(h.ScreenOf({-0.5f, 0, 0}));  // the canvas, but no element there
    h.Frames(1);
    EXPECT_FALSE(Singleton::IsPointerOverUIObject(h.world()));
    h.Release();
    h.Frames(1);
    // A hidden button is not there for the pointer.
    h.world().Find("Cover")->SetActive(false);
    h.Press(h.ScreenOf({0, -3, 0}));
    h.Frames(1);
    EXPECT_FALSE(Singleton::IsPointerOverUIObject(h.world()));
}

}  // namespace
