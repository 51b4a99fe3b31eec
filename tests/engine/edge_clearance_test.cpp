#include <gtest/gtest.h>

#include "engine/edge_clearance.h"
#include "engine/event_system.h"
#include "tests/engine/ui_builder.h"
#include "tests/support/harness.h"

namespace {

constexpr glm::vec2 kTopLeft{0, 1};
// 1920x1080 at 254 dpi: a canvas unit is a pixel is a tenth of a millimetre.
constexpr float kTenthMmDpi = 254.0f;

struct Corner {
    harness::Harness h{1, {1920, 1080}};
    uitest::UiBuilder ui{h.world()};
    engine::GameObject* canvas = &ui.MakeCanvas("Canvas").gameObject();

    explicit Corner(float dpi) { h.world().eventSystem().screenDpi = dpi; }

    engine::RectTransform& Control(const char* name, glm::vec2 at, engine::EdgeClearance* follows = nullptr) {
        auto& rt = ui.Panel(name, *canvas, at, {180, 180}, kTopLeft);
        auto& c = rt.gameObject().AddComponent<engine::EdgeClearance>();
        c.follows = follows;
        c.Apply();
        return rt;
    }
};

TEST(EdgeClearance, KeepsTheControlsClearOfTheEdgeAndOfEachOtherOnTheGlass) {
    struct Case {
        float dpi;
        glm::vec2 back, home;  // placed centres
    };
    // 8.5 mm from the edge plus half the control; Home 4.3 mm beyond Back. On a coarse
    // screen Back keeps its built place, far enough already, and Home only moves out of
    // touching it (4.3 mm at 40 dpi is 6.8 pixels).
    const Case cases[] = {
        {kTenthMmDpi, {175, -175}, {175 + 90 + 43 + 90, -175}},
        {40.0f, {110, -110}, {110 + 90 + 6.77f + 90, -110}},
    };
    for (const Case& c : cases) {
        Corner s(c.dpi);
        auto& back = s.Control("Back", {110, -110});
        auto& home = s.Control("Home", {290, -110}, back.gameObject().GetComponent<engine::EdgeClearance>());
        EXPECT_NEAR(back.anchoredPosition.x, c.back.x, 0.5f) << c.dpi;
        EXPECT_NEAR(back.anchoredPosition.y, c.back.y, 0.5f) << c.dpi;
        EXPECT_NEAR(home.anchoredPosition.x, c.home.x, 0.5f) << c.dpi;
        EXPECT_NEAR(home.anchoredPosition.y, c.home.y, 0.5f) << c.dpi;
    }
}

TEST(EdgeClearance, FollowsADensityChangeAndComesBackToTheDesign) {
    Corner s(kTenthMmDpi);
    auto& back = s.Control("Back", {110, -110});
    s.h.world().eventSystem().screenDpi = 40.0f;
    s.h.Frames(1);
    EXPECT_NEAR(back.anchoredPosition.x, 110.0f, 0.5f);
    s.h.world().eventSystem().screenDpi = kTenthMmDpi;
    s.h.Frames(1);
    EXPECT_NEAR(back.anchoredPosition.x, 175.0f, 0.5f);
}

TEST(RoundHitArea, TheCornersOfARoundButtonAreNotTheButtonAtAnyTurn) {
    harness::Harness h{1, {1920, 1080}};
    uitest::UiBuilder ui{h.world()};
    auto& canvas = ui.MakeCanvas("Canvas").gameObject();
    auto& button = ui.Panel("Round", canvas, {0, 0}, {200, 200});
    button.gameObject().GetComponent<engine::Image>()->roundHitArea = true;
    const glm::vec2 centre{960, 540};
    for (float turn : {0.0f, 45.0f}) {
        button.transform().SetLocalEulerAngles({0, 0, turn});
        EXPECT_FALSE(h.world().eventSystem().RaycastAll(centre).empty()) << turn;
        EXPECT_FALSE(h.world().eventSystem().RaycastAll(centre + glm::vec2(95, 0)).empty()) << turn;
        // Inside the square's corner, outside the disc.
        EXPECT_TRUE(h.world().eventSystem().RaycastAll(centre + glm::vec2(80, 80)).empty()) << turn;
    }
}

}  // namespace
