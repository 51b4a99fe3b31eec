/*
 * Drives the title menu through a test harness and checks what a player would see, hear and open:
 * tweened objects, panels, prompts, links, trophies, banners and sound. Most tests open the menu
 * with menu_test::OpenMenu, tap objects by name, and then read back visibility, settings, recorded
 * audio calls, ad requests or opened links. Some game state sits in statics that outlive a scene,
 * so they are reset around each test, and once more per case where one test runs several
 * harnesses. Flags that the menu reads while opening must be set before it is loaded.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/scene_names.h"
#include "engine/device.h"
#include "engine/image.h"
#include "engine/settings.h"
#include "services/ads_manager.h"
#include "services/game_links.h"
#include "tests/menus/menu_test_kit.h"
#include "tests/support/grown_up.h"

namespace {

using menu_test::Shown;
using menu_test::Tap;

// The harness is a member, so it is already built when the constructor's reset runs and still
// alive when the destructor's reset runs.
class MainMenuTest : public ::testing::Test {
protected:
    MainMenuTest() { menu_test::ResetGameStatics(); }
    ~MainMenuTest() override { menu_test::ResetGameStatics(); }

    // Passing true to Find also returns inactive objects, so hidden ones can be measured. The
    // result is dereferenced unchecked, so the name must exist in the loaded scene.
    engine::Transform& TransformOf(const std::string& name) { return h.world().Find(name, true)->transform(); }
    // Stays 0 while the rating prompt is unanswered, and becomes 1 after Later or after the store
    // link has been opened.
    int RateUs() { return h.world().settings().GetInt("rateus"); }
    AdsManager& Ads() { return *AdsManager::Instance; }
    bool Requested(const std::string& request) {
        const auto& r = Ads().requests();
        return std::find(r.begin(), r.end(), request) != r.end();
    }
    // Trophy objects are named by vehicle id, so id 2 reads the picture on Trophy2.
    std::string TrophyPicture(int id) {
        return h.world().Find("Trophy" + std::to_string(id), true)->GetComponent<engine::Image>()->sprite;
    }

    harness::Harness h;
};

TEST_F(MainMenuTest, TheTitleScreenKeepsMovingToItsMusic) {
    ASSERT_TRUE(h.Load(SceneNames::MainMenu));
    // A quarter second in, halfway through each beat: the logo and the fan move evenly,
    // the trucks and the Play button ease out.
    h.Frames(15);
    // Even movement from 1 to 0.85 is at 1 - 0.15 / 2 = 0.925 halfway through.
    EXPECT_NEAR(TransformOf("Logo").localScale().x, 0.925f, 0.006f);
    // Half a turn per 0.1 s is 1800 degrees a second, so 0.25 s gives -450. The tolerance of 31 is
    // just over one frame's 30 degrees.
    EXPECT_NEAR(TransformOf("HelicopterTailFan").localEulerAngles().z, -450.0f, 31.0f);
    // A quadratic ease-out has covered three quarters of its way at half time: 1 + 0.3 * 0.75 =
    // 1.225.
    EXPECT_NEAR(TransformOf("PlayButton").localScale().x, 1.225f, 0.012f);
    for (const char* truck : {"Truck1", "Truck2"}) {
        SCOPED_TRACE(truck);
        EXPECT_NEAR(TransformOf(truck).localScale().x, 1.0375f, 0.003f);
        // Three quarters of the 6 units that the peak check below expects.
        EXPECT_NEAR(TransformOf(truck).localPosition().y, 4.5f, 0.25f);
    }
    const auto* music = menu_test::Sounds(h).Last(engine::AudioCall::Kind::Play, "MenuMusic");
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->loop);
    EXPECT_FLOAT_EQ(music->volume, MainMenu::kMusicVolume);

    const std::vector<std::string> spinners{"SoundButton", "PrivacyPolicyButton", "RateUsButton", "MoreGamesButton",
                                            "AchievmentButton"};
    float logoMin = 1, playMax = 1, truckMax = 0;
    // Counts one for each tilted button in each frame, so a single 0.6 s spin of one button adds
    // about 36.
    int spinningFrames = 0;
    // 300 frames are five seconds, sampled one at a time so that the extremes of each swing are
    // caught. With the first quarter second the fan reaches about -9450 degrees, as its angle adds
    // up instead of wrapping at 360.
    for (int frame = 0; frame < 300; ++frame) {
        h.Frames(1);
        logoMin = std::min(logoMin, TransformOf("Logo").localScale().x);
        playMax = std::max(playMax, TransformOf("PlayButton").localScale().x);
        truckMax = std::max(truckMax, TransformOf("Truck2").localPosition().y);
        for (const auto& b : spinners)
            if (TransformOf(b).localEulerAngles().z != 0.0f) ++spinningFrames;
    }
    EXPECT_NEAR(logoMin, 0.85f, 0.01f);
    EXPECT_NEAR(playMax, 1.3f, 0.01f);
    EXPECT_NEAR(truckMax, 6.0f, 0.1f);
    // The tail fan never stops turning: five seconds at half a turn per 0.1 s.
    EXPECT_LT(TransformOf("HelicopterTailFan").localEulerAngles().z, -8000.0f);
    // A button spins for 0.6 s of every 2 s, and ends upright again.
    EXPECT_GT(spinningFrames, 60);
    // Longer than one 0.6 s spin, so a spin under way when the loop ended is over by now. The
    // limit of one tilted button leaves room for a new spin that has just begun.
    h.Seconds(0.7f);
    int tilted = 0;
    for (const auto& b : spinners) tilted += TransformOf(b).localEulerAngles().z != 0.0f ? 1 : 0;
    EXPECT_LE(tilted, 1);
}

TEST_F(MainMenuTest, PlayOpensTheSelectionUnderItsLoadingCover) {
    menu_test::OpenMenu(h);
    // Drops the sounds made while the menu opened, so the first recorded play below belongs to the
    // tap.
    menu_test::Sounds(h).ClearCalls();
    ASSERT_TRUE(Tap(h, "PlayButton"));
    EXPECT_TRUE(Shown(h, "SelectionPanel"));
    EXPECT_TRUE(Shown(h, "LoadingPanel"));
    EXPECT_EQ(menu_test::Played(h).front(), "PlayClickSound");
    ASSERT_TRUE(h.Until([&] { return !Shown(h, "LoadingPanel"); }, 4.0f));
    // The selection is showing, so its banner stays.
    EXPECT_EQ(Ads().bannerShownAt(), AdsManager::kTop);
}

TEST_F(MainMenuTest, TheBackKeyAsksForARatingUntilAnsweredThenOffersToLeave) {
    menu_test::OpenMenu(h);
    // The key acts when it is let go, not while it is held.
    h.input().PressBack();
    // The press takes two frames to play out: the key is still down in the first and let go in the
    // second.
    h.Frames(1);
    EXPECT_FALSE(Shown(h, "RateUs"));
    h.Frames(1);
    EXPECT_TRUE(Shown(h, "RateUs"));
    EXPECT_FALSE(Shown(h, "ExistPanel"));
    // Back closes the open prompt without counting as an answer, so the setting stays 0 and the
    // next back key asks again.
    h.Back();
    EXPECT_FALSE(Shown(h, "RateUs"));
    EXPECT_EQ(RateUs(), 0);

    h.Back();
    // Tap returns false for a hidden object, so this also proves that the rating prompt came up
    // again.
    ASSERT_TRUE(Tap(h, "Later"));
    EXPECT_FALSE(Shown(h, "RateUs"));
    EXPECT_EQ(RateUs(), 1);

    // With the rating answered, the same key now toggles the leave prompt: one press opens it, the
    // next closes it.
    h.Back();
    EXPECT_TRUE(Shown(h, "ExistPanel"));
    EXPECT_FALSE(Shown(h, "RateUs"));
    h.Back();
    EXPECT_FALSE(Shown(h, "ExistPanel"));

    h.Back();
    ASSERT_TRUE(Tap(h, "ExitNo"));
    EXPECT_FALSE(Shown(h, "ExistPanel"));
    EXPECT_FALSE(h.world().quitRequested());
    // No leaves the prompt closed for good: the next back key opens it again.
    h.Back();
    ASSERT_TRUE(Tap(h, "ExitYes"));
    EXPECT_TRUE(h.world().quitRequested());
}

TEST_F(MainMenuTest, RatingOpensTheStorePageAndCountsAsAnAnswer) {
    menu_test::OpenMenu(h);
    ASSERT_TRUE(Tap(h, "RateUsButton"));
    EXPECT_TRUE(Shown(h, "RateUs"));
    ASSERT_TRUE(Tap(h, "RateUsLink"));
    // The tap alone opens nothing; the link goes out once the grown-up check has been answered.
    EXPECT_TRUE(h.world().device().openedLinks().empty());
    ASSERT_TRUE(harness::GrownUp(h).Answer());
    const std::string store = std::string(game_links::kStorePagePrefix) + h.world().device().applicationIdentifier();
    // Comparing the whole list also proves that the link was opened exactly once.
    EXPECT_EQ(h.world().device().openedLinks(), std::vector<std::string>{store});
    EXPECT_EQ(RateUs(), 1);
    EXPECT_FALSE(Shown(h, "RateUs"));
    // Opening the store page has set the same flag as Later, so back goes straight to the leave
    // prompt.
    h.Back();
    EXPECT_TRUE(Shown(h, "ExistPanel"));
}

TEST_F(MainMenuTest, MoreGamesOpensTheConfiguredLink) {
    menu_test::OpenMenu(h);
    ASSERT_TRUE(Tap(h, "MoreGamesButton"));
    EXPECT_TRUE(h.world().device().openedLinks().empty());
    ASSERT_TRUE(harness::GrownUp(h).Answer());
    EXPECT_EQ(h.world().device().openedLinks(), std::vector<std::string>{game_links::kMoreGames});
}

TEST_F(MainMenuTest, AnEmptyTrophyRoomShowsTheHint) {
    menu_test::OpenMenu(h);
    menu_test::Sounds(h).ClearCalls();
    ASSERT_TRUE(Tap(h, "AchievmentButton"));
    EXPECT_TRUE(Shown(h, "AchievmentPanel"));
    EXPECT_FALSE(Shown(h, "MainCanvas"));
    EXPECT_TRUE(Shown(h, "InfoPanel"));
    // -1 stands for no banner on screen; closing the room brings it back to the top.
    EXPECT_EQ(Ads().bannerShownAt(), -1);
    const auto played = menu_test::Played(h);
    // Gives the index of a clip's first play, or the list size when it was not played. An index
    // below the size therefore means the clip was heard, and a missing ButtonClick would fail the
    // order check.
    const auto at = [&](const char* clip) { return std::find(played.begin(), played.end(), clip) - played.begin(); };
    ASSERT_LT(at("Popupsound"), static_cast<long>(played.size()));
    EXPECT_LT(at("ButtonClick"), at("Popupsound"));
    EXPECT_LT(at("WashItemWorkingComplete"), static_cast<long>(played.size()));
    for (int id = 0; id < VehicleCatalogue::Count; ++id) EXPECT_EQ(TrophyPicture(id), "menu/trophy_locked.svg");

    ASSERT_TRUE(Tap(h, "InfoClose"));
    EXPECT_FALSE(Shown(h, "InfoPanel"));
    ASSERT_TRUE(Tap(h, "BackAchievement"));
    EXPECT_FALSE(Shown(h, "AchievmentPanel"));
    EXPECT_TRUE(Shown(h, "MainCanvas"));
    EXPECT_EQ(Ads().bannerShownAt(), AdsManager::kTop);
}

TEST_F(MainMenuTest, FinishedVehiclesShowTheirCups) {
    menu_test::OpenMenu(h);
    // Written after the menu has opened, so the trophy room has to show the record as it stands
    // when tapped, not as it was at load.
    menu_test::Record().LevelsStatus[2] = true;
    menu_test::Record().LevelsStatus[7] = true;
    menu_test::Record().Status[5] = true;  // a mission alone earns no cup
    ASSERT_TRUE(Tap(h, "AchievmentButton"));
    // One finished vehicle is enough to keep the hint away.
    EXPECT_FALSE(Shown(h, "InfoPanel"));
    for (int id = 0; id < VehicleCatalogue::Count; ++id) {
        SCOPED_TRACE(id);
        EXPECT_EQ(TrophyPicture(id), id == 2 || id == 7 ? "menu/trophy_gold.svg" : "menu/trophy_locked.svg");
    }
}

// The two flags a run leaves behind, followed by what the menu must show and the value isHome must
// hold afterwards.
struct ReturnCase {
    const char* name;
    bool isSelected;
    bool isHome;
    bool selectionShown;
    bool coverShown;
    bool homeAfter;
};

TEST_F(MainMenuTest, ComingBackFromARunOpensWhatTheRunLeftBehind) {
    const ReturnCase cases[] = {
        {"first visit", false, false, false, false, false},
        {"left a run without going home", true, false, true, true, false},
        {"run still selected wins over home", true, true, true, true, true},
        {"came home", false, true, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The statics carry over from one case to the next, so each case starts from a reset and
        // its own harness.
        menu_test::ResetGameStatics();
        Singleton::isSelected = c.isSelected;
        MainMenu::isHome = c.isHome;
        harness::Harness run;
        run.world().device().SetNetworkReachable(true);
        menu_test::OpenMenu(run);
        EXPECT_EQ(Shown(run, "SelectionPanel"), c.selectionShown);
        EXPECT_EQ(Shown(run, "LoadingPanel"), c.coverShown);
        // The flag is used up when it decides what opens. When isSelected wins, isHome stays true.
        EXPECT_EQ(MainMenu::isHome, c.homeAfter);
        const auto& r = AdsManager::Instance->requests();
        const bool interstitial = std::find(r.begin(), r.end(), "ShowMediationInterstitial") != r.end();
        EXPECT_EQ(interstitial, c.isSelected || c.isHome);
        // The line is logged on the home path alone, so only the fourth case expects it.
        EXPECT_EQ(run.Logged("Ads Calling....."), !c.isSelected && c.isHome);

        // In the first case no cover is up and the wait is met at once. Only the fourth case lifts
        // a cover off the bare title and ends at -1; the other three end with the banner at the
        // top.
        ASSERT_TRUE(run.Until([&] { return !Shown(run, "LoadingPanel"); }, 4.0f));
        // Once the cover lifts over the bare title screen the banners go.
        EXPECT_EQ(AdsManager::Instance->bannerShownAt(), c.selectionShown || !c.coverShown ? AdsManager::kTop : -1);
    }
}

TEST_F(MainMenuTest, ThePrivacyPanelOffersToAgreeOnceThenOnlyToClose) {
    menu_test::OpenMenu(h);
    ASSERT_TRUE(Tap(h, "PrivacyPolicyButton"));
    EXPECT_TRUE(Shown(h, "GDPRPanel"));
    EXPECT_TRUE(Shown(h, "PrivacyButton"));
    EXPECT_FALSE(Shown(h, "PrivacyCloseButton"));
    ASSERT_TRUE(Tap(h, "PrivacyPolicyLink"));
    EXPECT_TRUE(h.world().device().openedLinks().empty());
    ASSERT_TRUE(harness::GrownUp(h).Answer());
    EXPECT_EQ(h.world().device().openedLinks(), std::vector<std::string>{game_links::kPrivacyPolicy});

    ASSERT_TRUE(Tap(h, "PrivacyButton"));
    EXPECT_FALSE(Shown(h, "GDPRPanel"));
    EXPECT_EQ(h.world().settings().GetInt("privacy"), 1);

    // After agreeing, the panel can still be opened, but it now offers the close button in place
    // of the agree button.
    ASSERT_TRUE(Tap(h, "PrivacyPolicyButton"));
    EXPECT_FALSE(Shown(h, "PrivacyButton"));
    ASSERT_TRUE(Tap(h, "PrivacyCloseButton"));
    EXPECT_FALSE(Shown(h, "GDPRPanel"));

    // The answer is kept: the next menu starts with only the close button.
    menu_test::OpenMenu(h);
    EXPECT_FALSE(Shown(h, "GDPRPanel"));
    // The panel around both buttons is hidden, so Shown would be false for either. Their own
    // active flags tell which one will appear.
    auto* agree = h.world().Find("PrivacyButton", true);
    auto* close = h.world().Find("PrivacyCloseButton", true);
    ASSERT_TRUE(agree && close);
    EXPECT_FALSE(agree->activeSelf());
    EXPECT_TRUE(close->activeSelf());
}

TEST_F(MainMenuTest, TheSoundButtonMutesAndUnmutesEverything) {
    menu_test::OpenMenu(h);
    EXPECT_TRUE(Shown(h, "SoundOn"));
    ASSERT_TRUE(Tap(h, "SoundOn"));
    // Muting works on the master volume, so it covers every sound at once.
    EXPECT_FLOAT_EQ(h.world().audio().masterVolume(), 0.0f);
    EXPECT_TRUE(Shown(h, "SoundOff"));
    EXPECT_FALSE(Shown(h, "SoundOn"));

    // The choice holds when the menu comes back.
    menu_test::OpenMenu(h);
    EXPECT_TRUE(Shown(h, "SoundOff"));
    ASSERT_TRUE(Tap(h, "SoundOff"));
    EXPECT_FLOAT_EQ(h.world().audio().masterVolume(), 1.0f);
    EXPECT_TRUE(Shown(h, "SoundOn"));
}

}  // namespace
