/*
 * Pins down the loading overlay frame by frame. Its bar gains 0.01 a frame while it shows, so on
 * the hundredth frame it is full, the panel hides, the loading-complete event is raised and the
 * banners change. Most tests register a stage with the overlay, load it, attach a counter to the
 * event and then step 99 frames and one more, which catches an end that is even a single frame
 * early or late. The rest vary when the overlay is shown, who its parent is and what the scene
 * offers around it.
 */
#include "core/scene_names.h"
#include "menus/load_scene.h"

#include <gtest/gtest.h>

#include <string>

#include "scenes/pieces/loading_pieces.h"
#include "scenes/pieces/ui_pieces.h"
#include "tests/menus/menu_test_support.h"

namespace {

using menu_test::AdRequests;
using menu_test::Object;

class LoadSceneTest : public ::testing::Test {
protected:
    void SetUp() override { menu_test::ResetGameStatics(); }
    void TearDown() override { menu_test::ResetGameStatics(); }
};

struct BannerRow {
    const char* scene;
    const char* banner;  // the request after the big banner goes; nullptr: none
};

// The overlay is built the same way for each row, so the banner can only depend on the scene's
// name. The four assembly scenes ask for none; the others ask for 0 or 1.
const BannerRow kBannerRows[] = {
    {SceneNames::MainMenu, "ShowBannerAll(0)"},  {SceneNames::Level8, "ShowBannerAll(0)"},
    {SceneNames::Level9, "ShowBannerAll(0)"},    {SceneNames::Fueling, "ShowBannerAll(0)"},
    {SceneNames::Truck1Assembling, nullptr},     {SceneNames::ShipAssembling, nullptr},
    {SceneNames::TowTruckAssembling, nullptr},   {SceneNames::HeliAssembling, nullptr},
    {SceneNames::WashScene, "ShowBannerAll(1)"}, {SceneNames::Level3_1, "ShowBannerAll(1)"},
    {SceneNames::DressUp, "ShowBannerAll(1)"},
};

TEST_F(LoadSceneTest, OverlayFinishesAfterHundredFramesWithTheSceneBanner) {
    for (const auto& row : kBannerRows) {
        SCOPED_TRACE(row.scene);
        harness::Harness h;
        menu_test::RegisterStage(h, row.scene, [](engine::World& w) { scenes::BuildLoadingOverlay(w); });
        ASSERT_TRUE(h.Load(row.scene));
        int raised = 0;
        menu_test::CountLoadingComplete(raised);
        auto& panel = Object(h, "LoadingPanel");
        auto* loader = panel.GetComponent<LoadScene>();
        ASSERT_NE(loader, nullptr);
        // False marks an overlay over the scene that is already running; when its bar is full it
        // must not load another, as the checks at the end of the row confirm.
        EXPECT_FALSE(loader->isLoadScene);
        EXPECT_TRUE(menu_test::Requested("ShowBigBannnerAll"));

        h.Frames(99);
        EXPECT_EQ(raised, 0);
        EXPECT_TRUE(panel.activeSelf());
        h.Frames(1);
        EXPECT_EQ(raised, 1);
        EXPECT_FALSE(panel.activeSelf());
        EXPECT_FLOAT_EQ(loader->slider->value(), 1.0f);
        const auto& requests = AdRequests();
        // Order matters here: the big banner is hidden first and the scene's own banner, if there
        // is one, is requested after it.
        ASSERT_GE(requests.size(), 2u);
        if (row.banner) {
            EXPECT_EQ(requests.back(), row.banner);
            EXPECT_EQ(requests[requests.size() - 2], "HideBigBannnerAll");
        } else {
            EXPECT_EQ(requests.back(), "HideBigBannnerAll");
        }
        // Leaves time for a second event or a late scene change to show itself.
        h.Frames(60);
        EXPECT_EQ(raised, 1);
        EXPECT_EQ(h.world().currentScene(), row.scene);
        EXPECT_TRUE(h.world().pendingScene().empty());
    }
}

TEST_F(LoadSceneTest, BarSitsAtItsLoadingPlaceAndCannotBePushedByAFinger) {
    harness::Harness h;
    menu_test::RegisterStage(h, SceneNames::Level1, [](engine::World& w) { scenes::BuildLoadingOverlay(w); });
    ASSERT_TRUE(h.Load(SceneNames::Level1));
    auto& bar = Object(h, "LoadingBar");
    EXPECT_FLOAT_EQ(bar.GetComponent<engine::RectTransform>()->anchoredPosition.y, -204.0f);
    h.Frames(10);
    const float before = bar.GetComponent<engine::Slider>()->value();
    const engine::Rect r = bar.GetComponent<engine::RectTransform>()->screenRect();
    // Presses at 95 percent of the bar's width. A bar that took touches would jump there; this one
    // only gains 0.02, the ordinary fill of the two frames the tap lasts.
    h.Tap({r.min.x + r.size.x * 0.95f, r.min.y + r.size.y * 0.5f});
    EXPECT_NEAR(bar.GetComponent<engine::Slider>()->value(), before + 0.02f, 1e-4f);
}

// An overlay a scene keeps for later (the main menu's, shown with the selection panel).
void OverlayUnderHiddenHolder(engine::World& w) {
    auto& canvas = scenes::ui::MakeCanvas(w, "MenuCanvas", 0).gameObject();
    auto& holder = scenes::ui::Fill(w, "Holder", canvas).gameObject();
    scenes::BuildLoadingOverlay(w, &holder);
    // Hidden before the builder returns, so no frame runs with the overlay showing. The panel
    // itself stays active and only its parent is off, which must be enough to hold the fill back.
    holder.SetActive(false);
}

TEST_F(LoadSceneTest, OverlayUnderAHiddenParentWaitsUntilItShows) {
    harness::Harness h;
    menu_test::RegisterStage(h, SceneNames::MainMenu, OverlayUnderHiddenHolder);
    ASSERT_TRUE(h.Load(SceneNames::MainMenu));
    int raised = 0;
    menu_test::CountLoadingComplete(raised);
    // Three times the frames of a whole fill, so a bar that ran while hidden would have ended long
    // before.
    h.Frames(300);
    EXPECT_EQ(raised, 0);

    Object(h, "Holder").SetActive(true);
    h.Frames(99);
    EXPECT_EQ(raised, 0);
    h.Frames(1);
    EXPECT_EQ(raised, 1);
}

TEST_F(LoadSceneTest, HidingStopsTheFillAndShowingAgainStartsFromZero) {
    harness::Harness h;
    menu_test::RegisterStage(h, SceneNames::MainMenu, [](engine::World& w) { scenes::BuildLoadingOverlay(w); });
    ASSERT_TRUE(h.Load(SceneNames::MainMenu));
    int raised = 0;
    menu_test::CountLoadingComplete(raised);
    auto& panel = Object(h, "LoadingPanel");
    auto& bar = *Object(h, "LoadingBar").GetComponent<engine::Slider>();

    h.Frames(50);
    panel.SetActive(false);
    h.Frames(200);
    EXPECT_EQ(raised, 0);
    // Fifty frames made 0.5, and the 200 hidden frames added nothing to it.
    EXPECT_NEAR(bar.value(), 0.5f, 1e-4f);

    panel.SetActive(true);
    // Checked before any frame runs: the showing itself sets the bar back to zero, not the next
    // update.
    EXPECT_FLOAT_EQ(bar.value(), 0.0f);
    h.Frames(99);
    EXPECT_EQ(raised, 0);
    h.Frames(1);
    EXPECT_EQ(raised, 1);

    // Finished, it runs once more for each showing.
    panel.SetActive(true);
    h.Frames(100);
    EXPECT_EQ(raised, 2);
}

TEST_F(LoadSceneTest, AnOverlayBuiltDuringPlayIsAnOverlayOnItsOwnBar) {
    harness::Harness h;
    menu_test::RegisterStage(h, SceneNames::Level1);
    // Gives a mistaken load of the menu a real scene to reach, so it would be seen in the scene
    // check below.
    h.world().scenes().Register(SceneNames::MainMenu, [](engine::World& w) { w.CreateObject("MenuStub"); });
    ASSERT_TRUE(h.Load(SceneNames::Level1));
    h.Frames(2);
    int raised = 0;
    menu_test::CountLoadingComplete(raised);

    scenes::BuildLoadingOverlay(h.world());
    h.Frames(99);
    EXPECT_EQ(raised, 0);
    h.Frames(1);
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(Object(h, "LoadingPanel").activeSelf());
    // A scene change requested as the bar ended would take effect within these frames.
    h.Frames(2);
    EXPECT_EQ(h.world().currentScene(), SceneNames::Level1);
    EXPECT_FALSE(h.Logged("GameStart"));
    EXPECT_FALSE(h.Logged("has no bar"));
}

TEST_F(LoadSceneTest, WithoutAdsOrHubTheBarStillEnds) {
    harness::Harness h;
    // Registered directly and not through RegisterStage, so the scene has no event hub. The
    // overlay must log that and still hide itself, or the player would be stuck behind it.
    h.world().scenes().Register("Bare", [](engine::World& w) { scenes::BuildLoadingOverlay(w); });
    ASSERT_TRUE(h.Load("Bare"));
    h.Frames(100);
    EXPECT_FALSE(Object(h, "LoadingPanel").activeSelf());
    EXPECT_TRUE(h.Logged("no event hub"));
}

}  // namespace
