// Every screen shape a tablet or phone may have: what a child can tap lies whole on the
// screen and answers a tap, and an assembly and a wash can be finished. Set RC_SHOT_DIR to a folder to
// also get a screenshot of every screen at every size, for looking.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/scene_names.h"
#include "core/singleton.h"
#include "engine/button.h"
#include "engine/event_system.h"
#include "engine/game_object.h"
#include "engine/rect_transform.h"
#include "engine/renderer.h"
#include "engine/scroll_rect.h"
#include "engine/world.h"
#include "scenes/assembly_scene.h"
#include "tests/menus/menu_test_kit.h"
#include "tests/support/assembly_child.h"
#include "tests/support/harness.h"
#include "tests/support/screen_shapes.h"
#include "tests/support/wash_child.h"

namespace {

// Square, 4:3, 16:10, 16:9, 19.5:9 and 21:9.
const glm::ivec2 kEveryShape[] = {{720, 720}, {1024, 768}, {1280, 800}, {1280, 720}, {1560, 720}, {2520, 1080}};

using harness::ShapeName;

void MaybeShoot(harness::Harness& h, const std::string& what) {
    const char* dir = std::getenv("RC_SHOT_DIR");
    if (!dir || !*dir) return;
    const std::string file =
        (std::filesystem::path(dir) / (what + "_" + ShapeName(h.world().screenSize()) + ".png")).string();
    EXPECT_TRUE(h.Screenshot(file)) << file;
    h.world().SetRenderer(nullptr);  // drawing every later frame would only slow the run
}

bool Inside(const engine::Rect& r, glm::ivec2 screen) {
    constexpr float kSlack = 0.5f;
    return r.min.x >= -kSlack && r.min.y >= -kSlack && r.max().x <= static_cast<float>(screen.x) + kSlack &&
           r.max().y <= static_cast<float>(screen.y) + kSlack;
}

// The element a tap at this point would press: the front-most ray cast target's button.
engine::GameObject* ButtonUnder(harness::Harness& h, glm::vec2 at) {
    const auto hits = h.world().eventSystem().RaycastAll(at);
    if (hits.empty()) return nullptr;
    auto* button = hits.front().gameObject->GetComponentInParent<engine::Button>();
    return button ? &button->gameObject() : nullptr;
}

// Every shown button of the screen under `root` (outside a scroll view) lies whole on the
// screen and is what a tap on its centre presses. Returns how many were checked.
int ExpectEveryButtonReachable(harness::Harness& h, const std::string& root) {
    const glm::ivec2 screen = h.world().screenSize();
    engine::GameObject* top = h.world().Find(root, true);
    if (!top) {
        ADD_FAILURE() << "no " << root;
        return 0;
    }
    int checked = 0;
    for (engine::Button* b : h.world().FindComponents<engine::Button>()) {
        engine::GameObject& go = b->gameObject();
        if (!go.activeInHierarchy() || !b->isActiveAndEnabled() || go.GetComponentInParent<engine::ScrollRect>() ||
            !(&go == top || go.transform().IsChildOf(top->transform())))
            continue;
        const engine::Rect r = go.GetComponent<engine::RectTransform>()->screenRect();
        EXPECT_TRUE(Inside(r, screen)) << go.name() << " runs off the screen: " << r.min.x << "," << r.min.y << " "
                                       << r.size.x << "x" << r.size.y;
        EXPECT_EQ(ButtonUnder(h, r.center()), &go) << go.name() << " is covered";
        ++checked;
    }
    return checked;
}

class MenuShapeTest : public ::testing::TestWithParam<glm::ivec2> {
protected:
    void SetUp() override { menu_test::ResetGameStatics(); }
    void TearDown() override { menu_test::ResetGameStatics(); }
};

TEST_P(MenuShapeTest, TitleSelectionAndTrophiesCanBeTappedWhole) {
    harness::Harness h(1, GetParam());
    menu_test::OpenMenu(h);
    h.Seconds(1.5f);  // the title's buttons pop in
    MaybeShoot(h, "title");
    EXPECT_GE(ExpectEveryButtonReachable(h, "MainCanvas"), 6);

    ASSERT_TRUE(menu_test::OpenSelection(h));
    ASSERT_TRUE(menu_test::Tap(h, "VehicleButton5"));
    h.Seconds(LevelSelection::kDropSeconds + 0.2f);
    MaybeShoot(h, "selection");
    EXPECT_GE(ExpectEveryButtonReachable(h, "SelectionPanel"), VehicleCatalogue::Count + 2);

    ASSERT_TRUE(menu_test::Tap(h, "SelectionHome"));
    ASSERT_TRUE(menu_test::Tap(h, "AchievmentButton"));
    h.Seconds(0.5f);
    MaybeShoot(h, "trophies");
    // A first visit opens the hint over the shelves; closed, the way back shows.
    EXPECT_EQ(ExpectEveryButtonReachable(h, "InfoPanel"), 1);
    ASSERT_TRUE(menu_test::Tap(h, "InfoClose"));
    EXPECT_EQ(ExpectEveryButtonReachable(h, "AchievmentPanel"), 1);
}

INSTANTIATE_TEST_SUITE_P(Shapes, MenuShapeTest, ::testing::ValuesIn(kEveryShape),
                         [](const auto& shape) { return ShapeName(shape.param); });

struct AssemblyShape {
    const scenes::AssemblySceneData* scene;
    glm::ivec2 screen;
};

std::vector<AssemblyShape> AssemblyShapes() {
    std::vector<AssemblyShape> out;
    for (const auto& scene : scenes::AssemblyScenes())
        for (glm::ivec2 s : kEveryShape) out.push_back({&scene, s});
    return out;
}

class AssemblyShapeTest : public ::testing::TestWithParam<AssemblyShape> {
protected:
    void SetUp() override {
        menu_test::ResetGameStatics();
        Singleton::isSelected = true;
    }
    void TearDown() override { menu_test::ResetGameStatics(); }
};

// The stage buttons, the tray and every place a part goes are on screen, and the whole
// vehicle can be built by touch.
TEST_P(AssemblyShapeTest, EveryPartCanBeReachedAndTheVehicleFinished) {
    const AssemblyShape c = GetParam();
    harness::Harness h(1, c.screen);
    harness::AssemblyChild child{h};
    ASSERT_TRUE(h.Load(c.scene->name));
    child.WaitForTheScene();
    MaybeShoot(h, c.scene->name);
    EXPECT_GE(ExpectEveryButtonReachable(h, "AssemblyCanvas"), 2);
    const engine::Rect tray = child.Object("TrayView").GetComponent<engine::RectTransform>()->screenRect();
    EXPECT_TRUE(Inside(tray, c.screen)) << "the tray runs off the screen";

    for (const std::string& part : harness::TrayParts(c.scene->kind)) {
        SCOPED_TRACE(part);
        const glm::vec2 place = h.ScreenOfObject(part);
        EXPECT_TRUE(Inside({place, {0, 0}}, c.screen)) << "its place is off the screen";
        const glm::vec2 finger = child.FingerFor(part);
        EXPECT_TRUE(Inside({finger, {0, 0}}, c.screen)) << "no finger can carry it there";
        child.BringIntoView("Tray" + part);
        EXPECT_EQ(ButtonUnder(h, child.Centre("Tray" + part)), &child.Object("Tray" + part)) << "its card is covered";
        child.Assemble(part);
        ASSERT_FALSE(child.Icon(part).activeSelf()) << "it did not go on";
    }
    EXPECT_TRUE(h.Logged("Assembling Truck Completed!"));
}

INSTANTIATE_TEST_SUITE_P(Shapes, AssemblyShapeTest, ::testing::ValuesIn(AssemblyShapes()), [](const auto& shape) {
    return std::string(shape.param.scene->name) + "_" + ShapeName(shape.param.screen);
});

class WashShapeTest : public ::testing::TestWithParam<glm::ivec2> {
protected:
    void SetUp() override {
        menu_test::ResetGameStatics();
        Singleton::isSelected = true;
        Singleton::SelectedLevel = 4;  // the widest vehicle the bay washes
    }
    void TearDown() override { menu_test::ResetGameStatics(); }
};

// The stage buttons, every tool card and every piece of dirt can be reached, the whole wash
// can be done by touch, and the panel's buttons are whole at the end.
TEST_P(WashShapeTest, EveryToolAndEveryPieceOfDirtCanBeReachedAndThePanelTapped) {
    harness::Harness h(1, GetParam());
    harness::WashChild child{h};
    ASSERT_TRUE(h.Load(SceneNames::WashScene));
    child.WaitForTheScene();
    MaybeShoot(h, SceneNames::WashScene);
    EXPECT_GE(ExpectEveryButtonReachable(h, "WashCanvas"), 2);
    const engine::Rect tray = child.Object("TrayView").GetComponent<engine::RectTransform>()->screenRect();
    EXPECT_TRUE(Inside(tray, GetParam())) << "the tray runs off the screen";
    for (const harness::WashStep& step : harness::WashSteps()) {
        SCOPED_TRACE(step.tool);
        const std::string card = std::string("Tray") + step.tool;
        EXPECT_EQ(ButtonUnder(h, child.Centre(card)), &child.Object(card)) << "its card is covered";
        child.Pick(step.tool);
        for (engine::GameObject* piece : child.Pieces(step.group)) {
            const glm::vec2 finger = child.FingerFor(step.tool, piece->transform().position());
            EXPECT_TRUE(Inside({finger, {0, 0}}, GetParam())) << piece->name() << ": no finger can rub it";
        }
        child.Use(step);
    }
    ASSERT_TRUE(h.Until([&] { return child.Object("LevelCompletePanel").activeSelf(); }, 4.0f));
    h.Seconds(1.5f);
    EXPECT_EQ(ExpectEveryButtonReachable(h, "LevelCompletePanel"), 3);
}

INSTANTIATE_TEST_SUITE_P(Shapes, WashShapeTest, ::testing::ValuesIn(kEveryShape),
                         [](const auto& shape) { return ShapeName(shape.param); });

}  // namespace
