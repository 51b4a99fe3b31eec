/*
 * Checks how the loading panel ends in its two modes, on a stage registered under the Level2 name.
 * With isLoadScene true it fills and closes by itself; with false it closes at once and shows the
 * cross promotion if there is one. Neither mode may raise OnLoadingComplete here.
 */
#include "core/scene_names.h"
#include "menus/new_loading.h"

#include <gtest/gtest.h>

#include "engine/rect_transform.h"
#include "scenes/pieces/loading_pieces.h"
#include "tests/menus/menu_test_support.h"

namespace {

using menu_test::Object;

class NewLoadingTest : public ::testing::Test {
protected:
    void SetUp() override { menu_test::ResetGameStatics(); }
    void TearDown() override { menu_test::ResetGameStatics(); }

    // The listener is added after the load because the EventManager comes with the scene, so
    // raises during loading are not counted.
    void Open(bool isLoadScene, bool withCrossPromotion = true) {
        menu_test::RegisterStage(h, SceneNames::Level2, [=](engine::World& w) {
            scenes::BuildNewLoading(w, nullptr, isLoadScene, withCrossPromotion);
        });
        ASSERT_TRUE(h.Load(SceneNames::Level2));
        menu_test::CountLoadingComplete(raised);
    }

    harness::Harness h;
    int raised = 0;
};

TEST_F(NewLoadingTest, FillsInHundredFramesAndGoesQuietly) {
    Open(true);
    auto& panel = Object(h, "NewLoadingPanel");
    EXPECT_EQ(menu_test::AdRequests().back(), "HideBannerAll");
    EXPECT_FLOAT_EQ(Object(h, "LoadingBar").GetComponent<engine::RectTransform>()->anchoredPosition.y, -204.0f);
    // Stops one frame short of the hundred, so the next single frame must close the panel.
    h.Frames(99);
    EXPECT_TRUE(panel.activeSelf());
    h.Frames(1);
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_FALSE(Object(h, "Crosspormotion").activeSelf());
    h.Frames(30);
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(h.world().currentScene(), SceneNames::Level2);
    EXPECT_TRUE(h.world().pendingScene().empty());
}

TEST_F(NewLoadingTest, HandsOverToTheCrossPromotionAtOnce) {
    Open(false);
    EXPECT_FALSE(Object(h, "NewLoadingPanel").activeSelf());
    auto& promo = Object(h, "Crosspormotion");
    EXPECT_TRUE(promo.activeSelf());
    // Longer than the full hundred-frame fill, so a bar still at 0 shows that filling did not
    // start.
    h.Frames(150);
    EXPECT_FLOAT_EQ(Object(h, "LoadingBar").GetComponent<engine::Slider>()->value(), 0.0f);
    EXPECT_EQ(raised, 0);

    h.Tap(Object(h, "CrossPromotionClose").GetComponent<engine::RectTransform>()->screenCenter());
    EXPECT_FALSE(promo.activeSelf());
    EXPECT_TRUE(menu_test::ChannelPlayed("ClosePopup"));
}

TEST_F(NewLoadingTest, WithoutACrossPromotionItJustGoes) {
    Open(false, false);
    EXPECT_FALSE(Object(h, "NewLoadingPanel").activeSelf());
    // Find also searches inactive objects here, so null means the promotion was not built.
    EXPECT_EQ(h.world().Find("Crosspormotion", true), nullptr);
    h.Frames(10);
    EXPECT_EQ(raised, 0);
}

}  // namespace
