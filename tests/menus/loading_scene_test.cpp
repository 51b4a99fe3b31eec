/*
 * Checks the tap-to-continue screen, which ends either by itself on its four hundredth frame or at
 * once when the prompt is tapped. Both ways hide the screen and raise the loading-complete event
 * once, but only the tap asks for an interstitial and changes the banners. The fixture loads the
 * stage and attaches the event counter before any frame is stepped, so the frame counts in the
 * tests run from the first showing.
 */
#include "core/scene_names.h"
#include "menus/loading_scene.h"

#include <gtest/gtest.h>

#include "engine/device.h"
#include "engine/rect_transform.h"
#include "scenes/pieces/loading_pieces.h"
#include "tests/menus/menu_test_support.h"

namespace {

using menu_test::Object;

class LoadingSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        menu_test::ResetGameStatics();
        menu_test::RegisterStage(h, SceneNames::Level5, [](engine::World& w) { scenes::BuildTapToContinue(w); });
        ASSERT_TRUE(h.Load(SceneNames::Level5));
        menu_test::CountLoadingComplete(raised);
        screen = &Object(h, "LoadingScreen");
    }
    void TearDown() override { menu_test::ResetGameStatics(); }

    // Only gives the prompt's place on screen; the caller does the tapping.
    glm::vec2 TapPrompt() { return Object(h, "Tap").GetComponent<engine::RectTransform>()->screenCenter(); }

    harness::Harness h;
    int raised = 0;
    engine::GameObject* screen = nullptr;
};

TEST_F(LoadingSceneTest, EndsByItselfAfterFourHundredFramesBehindAHiddenBar) {
    auto* loading = screen->GetComponent<LoadingScene>();
    ASSERT_NE(loading, nullptr);
    EXPECT_FALSE(loading->slider->gameObject().activeSelf());
    EXPECT_FALSE(loading->slider->interactable);
    EXPECT_TRUE(menu_test::Requested("ShowBigBannnerAll"));

    h.Frames(15);
    // The prompt pulses linearly towards 1.1 over half a second.
    EXPECT_NEAR(Object(h, "Tap").transform().localScale().x, 1.05f, 0.005f);

    // With the 15 frames above this makes 399, one short of the end.
    h.Frames(384);
    EXPECT_EQ(raised, 0);
    EXPECT_TRUE(screen->activeSelf());
    h.Frames(1);
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(screen->activeSelf());
    // The banners stay as they were.
    EXPECT_EQ(menu_test::AdRequests().back(), "ShowBigBannnerAll");
    h.Frames(400);
    EXPECT_EQ(raised, 1);
}

TEST_F(LoadingSceneTest, TapOnThePromptEndsItOnceAndForAll) {
    h.world().device().SetNetworkReachable(true);
    h.Frames(30);
    h.Tap(TapPrompt());
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(screen->activeSelf());
    EXPECT_TRUE(h.Logged("Interstitial Show Karwa diya"));
    EXPECT_TRUE(menu_test::ChannelPlayed("ButtonClick"));
    const auto& r = menu_test::AdRequests();
    ASSERT_GE(r.size(), 3u);
    // Read from the end of the list: the interstitial comes first, then the top banner, and the
    // big banner goes last.
    EXPECT_EQ(r[r.size() - 3], "ShowMediationInterstitial");
    EXPECT_EQ(r[r.size() - 2], "ShowBannerAll(0)");
    EXPECT_EQ(r.back(), "HideBigBannnerAll");

    // Longer than the whole wait, so a count still running after the tap would raise the event
    // again.
    h.Frames(500);
    h.Tap(TapPrompt());
    EXPECT_EQ(raised, 1);
}

TEST_F(LoadingSceneTest, ShownAgainItPulsesAndCountsAfresh) {
    h.Frames(100);
    // Calls the handler directly with 100 frames already counted. If the next showing kept that
    // count, it would end after 300 frames and not the 400 checked below.
    screen->GetComponent<LoadingScene>()->TapToContinue();
    EXPECT_FLOAT_EQ(Object(h, "Tap").transform().localScale().x, 1.0f);
    screen->SetActive(true);
    h.Frames(399);
    EXPECT_EQ(raised, 1);
    // A pulse left over from the first showing and added to the new one would push the scale past
    // its 1.1 peak.
    EXPECT_LE(Object(h, "Tap").transform().localScale().x, 1.1f + 1e-4f);
    h.Frames(1);
    EXPECT_EQ(raised, 2);
}

}  // namespace
