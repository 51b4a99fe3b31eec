/*
 * Tests the checker that measures touch targets in millimetres, and the unit conversions beneath
 * it. Small layouts are built on a screen where one canvas unit is 0.1 mm, so sizes and gaps can
 * be worked out by hand. Each layout goes through ListTouchTargets and CheckTargets, and the
 * resulting lines are compared with the expected wording. The cases cover size, spacing, overlap,
 * covered buttons, hidden buttons, scroll views, colliders and screen edges.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "core/click_item.h"
#include "engine/box_collider_2d.h"
#include "engine/camera.h"
#include "engine/event_system.h"
#include "engine/physical_size.h"
#include "engine/scroll_rect.h"
#include "scenes/pieces/ui_pieces.h"
#include "tests/support/touch_targets.h"

namespace {

using ::testing::HasSubstr;
using harness::DeviceProfile;
using harness::TouchTarget;
namespace ui = scenes::ui;

// 1920x1080 at 254 dpi: one canvas unit is one pixel is a tenth of a millimetre.
const DeviceProfile kTenthMm{"TenthMm", {1920, 1080}, 2202.907f / 254.0f, 15.0f, 4.0f};

TEST(DeviceProfiles, GiveTheMeasuredCanvasUnits) {
    // Tablet 10.1" 16:10, tablet 8" 4:3, phone 6.1": millimetres per 1080th of the height.
    const float expected[] = {0.126f, 0.113f, 0.060f};
    for (std::size_t i = 0; i < harness::kDeviceProfiles.size(); ++i)
        EXPECT_NEAR(harness::kDeviceProfiles[i].MillimetresPerDesignUnit(), expected[i], 0.0006f)
            << harness::kDeviceProfiles[i].name;
    // The screen's diagonal is the square root of 1920² + 1080², or 2202.907 pixels. Dividing by
    // 254 gives its length in inches, so there are 254 pixels to the inch and 25.4 / 254 = 0.1 mm
    // to a pixel.
    EXPECT_NEAR(kTenthMm.MillimetresPerPixel(), 0.1f, 1e-4f);
}

// At 254 dpi 15 mm is 15 / 25.4 * 254 = 150 pixels, and at 2 pixels per unit that is 75 units. The
// 1920 pixel width comes to 192 mm.
TEST(PhysicalSize, TurnsMillimetresIntoPixelsAndCanvasUnits) {
    engine::PhysicalSize p{254.0f, {1920, 1080}};
    EXPECT_FLOAT_EQ(p.MillimetresToPixels(15.0f), 150.0f);
    EXPECT_FLOAT_EQ(p.MillimetresToUnits(15.0f, 2.0f), 75.0f);
    EXPECT_NEAR(p.ScreenMillimetres().x, 192.0f, 1e-3f);
    // A display that reports no density gets the default, not a division by zero.
    engine::PhysicalSize unknown{0.0f, {100, 100}};
    // 25.4 mm is one inch, so the pixel count equals the density that was used.
    EXPECT_FLOAT_EQ(unknown.MillimetresToPixels(25.4f), engine::EventSystem::kDefaultDpi);
}

// A bare screen to lay a few targets on.
struct Screen {
    // Gives the event system the profile's density, so the world and the checker work with the
    // same millimetres.
    Screen() : h(1, kTenthMm.pixels) {
        h.world().eventSystem().screenDpi = kTenthMm.dpi();
        canvas = &ui::MakeCanvas(h.world(), "Canvas", 0).gameObject();
    }

    engine::Button& Button(const std::string& name, glm::vec2 at, glm::vec2 size, ui::Anchor where = ui::kCentre) {
        return ui::MakeButton(h.world(), name, *canvas, "", at, size, where);
    }

    // Runs a frame first, so that what was just built is in place when it is listed.
    std::vector<TouchTarget> List() {
        h.Frames(1);
        return harness::ListTouchTargets(h.world());
    }

    std::vector<std::string> Check(const std::vector<std::pair<std::string, engine::Rect>>& corners = {}) {
        return harness::CheckTargets(List(), kTenthMm, corners, "Fixture");
    }

    // Joins the lines into one text, so a message can be searched for without knowing its position
    // or how many others there are.
    static std::string All(const std::vector<std::string>& lines) {
        std::string s;
        for (const auto& l : lines) s += l + "\n";
        return s;
    }

    harness::Harness h;
    engine::GameObject* canvas = nullptr;
};

// Inheriting Screen lets these tests call Button, List and Check directly. The table test makes
// its own Screen for each case.
class TouchTargetsTest : public ::testing::Test, public Screen {};

TEST(TouchTargets, NameTheTargetAndTheFiguresOfEveryBreach) {
    struct Case {
        const char* what;
        std::function<void(Screen&)> build;
        const char* message;
    };
    const std::vector<Case> cases{
        {"small", [](Screen& t) { t.Button("Tiny", {0, 0}, {100, 200}); },
         "Fixture on TenthMm: Tiny (button) is 10.0 mm x 20.0 mm, smaller side under 15.0 mm"},
        {"close",
         [](Screen& t) {
             // Left ends at -110 + 100 = -10 and Right starts at 110 - 100 = 10, which leaves 20
             // units, or 2.0 mm.
             t.Button("Left", {-110, 0}, {200, 200});
             t.Button("Right", {110, 0}, {200, 200});
         },
         "Left and Right are 2.0 mm apart, under 4.0 mm"},
        {"overlap",
         [](Screen& t) {
             // Under spans -100 to 100 and Over spans 0 to 200, so they share 100 of 200 units in
             // width: 50%.
             t.Button("Under", {0, 0}, {200, 200});
             t.Button("Over", {100, 0}, {200, 200});
         },
         "Under and Over overlap (50% of the smaller)"},
        {"dead patch",
         [](Screen& t) {
             // Sticker spans 0 to 100 in height over a card that spans -100 to 100, so it lies
             // over the card's upper half.
             t.Button("Card", {0, 0}, {200, 200});
             ui::MakeImage(t.h.world(), "Sticker", *t.canvas, "", {0, 50}, {200, 100});
         },
         "Card (button) is partly covered by Sticker: a touch there does nothing (44% of it answers)"},
    };
    for (const Case& c : cases) {
        // A fresh screen for each case keeps one layout's targets out of the next one's
        // measurements.
        Screen t;
        c.build(t);
        EXPECT_THAT(Screen::All(t.Check()), HasSubstr(c.message)) << c.what;
    }
}

// The canvases are stacked by their orders 0, 10 and 20. The full-screen Dim image hides Behind,
// while the tray lies above it. TrayCard sits inside its own scroll view, and that must not be
// reported as an overlap.
TEST_F(TouchTargetsTest, LeavesOutWhatIsHiddenAndKeepsWhatSitsInItsScrollView) {
    Button("Behind", {0, 0}, {200, 200});
    ui::Fill(h.world(), "Dim", ui::MakeCanvas(h.world(), "Popup", 10).gameObject())
        .gameObject()
        .AddComponent<engine::Image>();
    auto& view = ui::Rect(h.world(), "Tray", ui::MakeCanvas(h.world(), "Top", 20).gameObject(), {0, -400},
                          {1000, 250});
    view.gameObject().AddComponent<engine::Image>();
    view.gameObject().AddComponent<engine::ScrollRect>().content = view;
    ui::MakeButton(h.world(), "TrayCard", view.gameObject(), "", {0, 0}, {200, 200});

    std::vector<std::string> names;
    for (const TouchTarget& t : List()) names.push_back(t.name + ":" + t.kind);
    EXPECT_THAT(names, ::testing::UnorderedElementsAre("Tray:scroll view", "TrayCard:button"));
    EXPECT_TRUE(Check().empty()) << All(Check());
}

TEST_F(TouchTargetsTest, MeasuresTapItemsByTheirCollidersAndCornersFromTheEdges) {
    auto& cam = h.world().CreateObject("Main Camera").AddComponent<engine::Camera>();
    cam.transform().SetLocalPosition({0, 0, engine::Camera::kDefaultZ});
    auto& item = h.world().CreateObject("Lever");
    item.AddComponent<ClickItem>();
    // 10 world units over 1080 pixels: a 1-unit box is 108 px, 10.8 mm.
    item.AddComponent<engine::BoxCollider2D>().size = {1.0f, 2.0f};
    // Anchored to the top left corner with its pivot in the middle, the button's left edge lies at
    // 100 - 160 / 2 = 20 units, or 2.0 mm from the screen edge. The top edge comes out the same.
    Button("Home", {100, -100}, {160, 160}, ui::Anchor{{0, 1}, {0.5f, 0.5f}});

    const auto targets = List();
    // Exactly two targets must exist before they are indexed below. Their order is not relied on,
    // so Home's box is picked by name.
    ASSERT_EQ(targets.size(), 2u);
    const auto lines = All(harness::CheckTargets(
        targets, kTenthMm, {{"Home", targets[0].name == "Home" ? targets[0].box : targets[1].box}}, "Fixture"));
    EXPECT_THAT(lines, HasSubstr("Lever (tap item) is 10.8 mm x 21.6 mm"));
    EXPECT_THAT(lines, HasSubstr("Home comes within 2.0 mm of the screen edge, under 8.0 mm"));
}

}  // namespace
