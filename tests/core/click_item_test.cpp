#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/click_actions.h"
#include "core/click_item.h"
#include "engine/box_collider.h"
#include "engine/box_collider_2d.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/world.h"
#include "scenes/pieces/ui_pieces.h"
#include "tests/support/harness.h"

namespace {

using Buttons = ClickItem::Buttons;
using Journal = std::vector<std::string>;

// What an action finds: which target, and whether it is still touchable.
void Note(Journal* journal, const char* what, ClickItem& item) {
    const bool touchable = item.gameObject().GetComponent<engine::Collider>()->enabled();
    journal->push_back(what + item.name() + (touchable ? "" : " (off)"));
}

// A scene controller as the stages have them: it provides the actions of its values. The
// actions write to the test's journal, not through the controller, so an action that runs
// after its controller is gone shows up as a line instead of a crash.
class TestController : public engine::Component {
public:
    explicit TestController(Journal* journal) : journal_(journal) {}
    void Start() override {
        auto& actions = ClickActions::Of(world());
        Journal* j = journal_;
        for (Buttons b : {Buttons::ControlPanel, Buttons::Boy, Buttons::FillWater})
            actions.Register(
                b, [j](ClickItem& item) { Note(j, "tap ", item); }, *this);
        actions.RegisterBound(
            Buttons::FillWater, [j](ClickItem& item) { Note(j, "bound ", item); }, *this);
    }

private:
    Journal* journal_;
};

constexpr glm::vec3 kPanelAt{-3, 0, 0};
constexpr glm::vec3 kBoyAt{3, 0, 0};
constexpr glm::vec3 kLeverAt{0, 3, 0};
constexpr glm::vec3 kEmptyAt{0, -3, 0};

class ClickItemTest : public ::testing::Test {
protected:
    void Build(bool withController) {
        h.world().scenes().Register("Clicks", [this, withController](engine::World& w) {
            auto& cam = w.CreateObject("Main Camera");
            cam.transform().SetLocalPosition({0, 0, engine::Camera::kDefaultZ});
            cam.AddComponent<engine::Camera>();
            Target<engine::BoxCollider>(w, "Panel", Buttons::ControlPanel, kPanelAt);
            Target<engine::BoxCollider>(w, "Boy", Buttons::Boy, kBoyAt);
            Target<engine::BoxCollider2D>(w, "Lever", Buttons::FillWater, kLeverAt);
            if (withController) w.CreateObject("Controller").AddComponent<TestController>(&journal);

            // A button over the panel (world x = -3 is 324 canvas units left of the middle)
            // that runs the lever's bound operation.
            auto& canvas = scenes::ui::MakeCanvas(w, "Canvas", 0);
            auto& cover =
                scenes::ui::MakeButton(w, "Cover", canvas.gameObject(), "ui/button_home.svg", {-324, 0}, {200, 200});
            cover.onClick.AddListener([&w] { w.Find("Lever")->GetComponent<ClickItem>()->FillWater(); });
        });
        ASSERT_TRUE(h.Load("Clicks"));
    }

    template <class C>
    static void Target(engine::World& w, const char* name, Buttons value, glm::vec3 at) {
        auto& o = w.CreateObject(name);
        o.transform().SetLocalPosition(at);
        o.AddComponent<C>();
        o.AddComponent<ClickItem>(value);
    }

    Journal TapAt(glm::vec3 at) {
        journal.clear();
        h.TapWorld(at);
        return journal;
    }
    bool Touchable(const char* name) { return h.world().Find(name)->GetComponent<engine::Collider>()->enabled(); }

    harness::Harness h;
    Journal journal;
};

TEST_F(ClickItemTest, ATapRunsTheActionOfItsOwnValue) {
    Build(true);
    EXPECT_EQ(TapAt(kLeverAt), Journal{"tap Lever"});
    EXPECT_EQ(TapAt(kLeverAt), Journal{"tap Lever"});  // stays touchable
    h.world().Find("Cover")->SetActive(false);
    EXPECT_EQ(TapAt(kPanelAt), Journal{"tap Panel"});
    EXPECT_EQ(TapAt(kEmptyAt), Journal{});
}

TEST_F(ClickItemTest, ATapThroughAVisibleButtonDoesNothingBehindIt) {
    Build(true);
    // The button's own operation runs; the panel under it hears nothing.
    EXPECT_EQ(TapAt(kPanelAt), Journal{"bound Lever"});
    h.world().Find("Cover")->SetActive(false);
    EXPECT_EQ(TapAt(kPanelAt), Journal{"tap Panel"});
}

TEST_F(ClickItemTest, TheBoundOperationRunsWithoutTheTapAction) {
    Build(true);
    auto* lever = h.world().Find("Lever")->GetComponent<ClickItem>();
    journal.clear();
    lever->FillWater();
    EXPECT_EQ(journal, Journal{"bound Lever"});
}

TEST_F(ClickItemTest, AValueWithoutAControllerDoesNothing) {
    struct Case {
        const char* what;
        bool withController;
        bool destroyIt;
    };
    for (const Case& c : {Case{"never registered", false, false}, Case{"controller destroyed", true, true}}) {
        SCOPED_TRACE(c.what);
        Build(c.withController);
        if (c.destroyIt) {
            h.world().Destroy(*h.world().Find("Controller"));
            h.Frames(1);
        }
        h.world().Find("Cover")->SetActive(false);
        EXPECT_EQ(TapAt(kPanelAt), Journal{});
        EXPECT_EQ(TapAt(kLeverAt), Journal{});
        journal.clear();
        h.world().Find("Lever")->GetComponent<ClickItem>()->FillWater();
        EXPECT_EQ(journal, Journal{});
        EXPECT_TRUE(Touchable("Panel"));
    }
}

TEST_F(ClickItemTest, ADriverSwitchesItsTouchAreaOffBeforeItsAction) {
    Build(true);
    // The action already finds the figure untouchable, and a second tap never arrives.
    EXPECT_EQ(TapAt(kBoyAt), Journal{"tap Boy (off)"});
    EXPECT_FALSE(Touchable("Boy"));
    EXPECT_EQ(TapAt(kBoyAt), Journal{});
}

TEST_F(ClickItemTest, ADriverSwitchesItsTouchAreaOffEvenWithoutAController) {
    Build(false);
    EXPECT_EQ(TapAt(kBoyAt), Journal{});
    EXPECT_FALSE(Touchable("Boy"));
}

TEST_F(ClickItemTest, ASecondFingerIsIgnoredOnceTheSceneStarted) {
    ASSERT_TRUE(h.world().input().multiTouchEnabled());
    Build(true);
    h.Frames(1);
    EXPECT_FALSE(h.world().input().multiTouchEnabled());
    journal.clear();
    h.Press(h.ScreenOf(kEmptyAt), 0);
    h.Frames(1);
    h.Press(h.ScreenOf(kLeverAt), 1);
    h.Frames(1);
    EXPECT_EQ(h.world().input().touchCount(), 1);
    h.Release(1);
    h.Release(0);
    h.Frames(1);
    EXPECT_EQ(journal, Journal{});
}

TEST_F(ClickItemTest, TheRegistryGoesWithItsScene) {
    Build(true);
    ClickActions& actions = ClickActions::Of(h.world());
    EXPECT_EQ(&ClickActions::Of(h.world()), &actions);
    // A target of another scene, with no controller of its own, finds nothing left behind.
    Build(false);
    EXPECT_EQ(h.world().FindComponent<ClickActions>(true), nullptr);
    h.world().Find("Cover")->SetActive(false);
    EXPECT_EQ(TapAt(kPanelAt), Journal{});
}

}  // namespace
