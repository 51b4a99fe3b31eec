/*
 * Drives the main menu through the harness: starting up with a good or a damaged progress file,
 * the layout of the title, the artwork of the panels and a long spell of random tapping. Stored
 * progress goes in as a file in the harness's data folder, written before Startup is loaded, and
 * is read back through LevelSelection::LevelNumber. Tests that need several runs reset the statics
 * and build a new harness for each, because static state would otherwise leak from one run into
 * the next.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "core/audio_manager.h"
#include "core/nrbf.h"
#include "core/persistable_so.h"
#include "core/scene_names.h"
#include "engine/device.h"
#include "engine/event_system.h"
#include "engine/rect_transform.h"
#include "engine/settings.h"
#include "scenes/main_menu_scene.h"
#include "services/ads_defination.h"
#include "services/ads_manager.h"
#include "tests/menus/menu_test_kit.h"
#include "tests/support/device_profiles.h"
#include "tests/support/monkey.h"

namespace {

using menu_test::Shown;
using menu_test::Tap;

class MainMenuSceneTest : public ::testing::Test {
protected:
    // Members are built before this body runs and destroyed after the destructor's body, so h
    // exists during both resets.
    MainMenuSceneTest() { menu_test::ResetGameStatics(); }
    ~MainMenuSceneTest() override { menu_test::ResetGameStatics(); }

    template <class T>
    std::size_t Live() {
        return h.world().FindComponents<T>(true).size();
    }

    harness::Harness h;
};

TEST_F(MainMenuSceneTest, StartUpLeadsIntoTheMenuWithTheStoredProgress) {
    ::LevelStatus stored;
    // Two flags are set but the expected LevelNumber is 9, one past the highest index set (8 + 1),
    // so a plain count of the flags, which is 2, would fail.
    stored.Status[0] = stored.Status[8] = true;
    {
        // The inner block closes the stream, and so flushes the file, before Startup reads it.
        // Binary mode keeps the encoded bytes from being altered by newline translation.
        std::ofstream out(h.dataDir() / "RescueCrew_0.pso", std::ios::binary);
        out << nrbf::EncodeString(stored.ToJson());
    }
    ASSERT_TRUE(h.Load(SceneNames::Startup));
    ASSERT_TRUE(h.Until([&] { return h.world().currentScene() == SceneNames::MainMenu; }, 5.0f));
    h.Frames(2);
    // The menu's own copies of the kept services went away again.
    EXPECT_EQ(Live<PersistableSO>(), 1u);
    EXPECT_EQ(Live<AudioManager>(), 1u);
    EXPECT_EQ(Live<AdsManager>(), 1u);
    EXPECT_EQ(Live<AdsDefination>(), 1u);

    ASSERT_TRUE(menu_test::OpenSelection(h));
    EXPECT_EQ(LevelSelection::LevelNumber, 9);
}

TEST_F(MainMenuSceneTest, AProgressFileThatCannotBeReadStartsLikeAFirstPlay) {
    ::LevelStatus stored;
    stored.Status[0] = stored.LevelsStatus[0] = true;
    const std::string whole = nrbf::EncodeString(stored.ToJson());
    // The first case begins like a real file and breaks off halfway, the second is wrong from its
    // first byte.
    for (const std::string& bytes : {whole.substr(0, whole.size() / 2), std::string("not a progress file")}) {
        SCOPED_TRACE(bytes.size());
        menu_test::ResetGameStatics();
        harness::Harness run;
        {
            std::ofstream out(run.dataDir() / "RescueCrew_0.pso", std::ios::binary);
            out << bytes;
        }
        ASSERT_TRUE(run.Load(SceneNames::Startup));
        ASSERT_TRUE(run.Until([&] { return run.world().currentScene() == SceneNames::MainMenu; }, 5.0f));
        run.Frames(2);
        ASSERT_TRUE(menu_test::OpenSelection(run));
        // Status[0] was set in the record, so 0 shows that nothing from the readable half was
        // taken over.
        EXPECT_EQ(LevelSelection::LevelNumber, 0);
        ASSERT_TRUE(Tap(run, "SelectionHome"));
        // LevelsStatus[0] was set as well; this page checks that it, too, was dropped.
        ASSERT_TRUE(Tap(run, "AchievmentButton"));
        EXPECT_TRUE(Shown(run, "InfoPanel"));
    }
}

// The title's buttons never cover the trucks, whatever the beat, on a 16:9 or a wider phone.
TEST_F(MainMenuSceneTest, TheTitleButtonsStayClearOfTheTrucks) {
    // The comparisons are strict, so rectangles that only touch don't overlap: with x from 0 to 10
    // and from 10 to 20, 10 < 10 is false.
    const auto overlap = [](const engine::Rect& a, const engine::Rect& b) {
        return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
    };
    // The corner buttons keep their distance from the edges in millimetres, so the screens
    // a child plays on count: the 8-inch 4:3 tablet brings them furthest in.
    struct Screen {
        glm::ivec2 pixels;
        float dpi;
    };
    const std::vector<Screen> screens{{{1280, 720}, harness::Harness::kScreenDpi},
                                      {{2340, 1080}, harness::Harness::kScreenDpi},
                                      {harness::kDeviceProfiles[0].pixels, harness::kDeviceProfiles[0].dpi()},
                                      {harness::kDeviceProfiles[1].pixels, harness::kDeviceProfiles[1].dpi()},
                                      {harness::kDeviceProfiles[2].pixels, harness::kDeviceProfiles[2].dpi()}};
    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.pixels.x);
        menu_test::ResetGameStatics();
        harness::Harness run(1, screen.pixels);
        // Has to be set before the menu opens, because the corner buttons turn millimetres into
        // pixels with it.
        run.world().eventSystem().screenDpi = screen.dpi;
        menu_test::OpenMenu(run);
        // Looks the object up on each call, so the rectangle is the one for the current frame
        // while things move with the beat.
        const auto rect = [&](const char* name) {
            return run.world().Find(name)->GetComponent<engine::RectTransform>()->screenRect();
        };
        // A single frame would catch only one moment of the beat. Each frame compares 2 trucks
        // with 6 buttons, which makes 12 checks, or 720 per screen.
        for (int frame = 0; frame < 60; ++frame) {
            run.Frames(1);
            for (const char* truck : {"Truck1", "Truck2"})
                for (const char* button : {"PlayButton", "SoundButton", "PrivacyPolicyButton", "RateUsButton",
                                           "MoreGamesButton", "AchievmentButton"})
                    ASSERT_FALSE(overlap(rect(truck), rect(button))) << truck << " under " << button;
        }
    }
}

TEST_F(MainMenuSceneTest, EveryScreenDrawsOnlyArtThatExists) {
    menu_test::OpenMenu(h);
    // Set before the trophies page is opened, so that the page is drawn with an entry filled in.
    menu_test::Record().LevelsStatus[4] = true;
    // Drawing is what makes missing art show up in the log, so a panel is covered only if it is
    // shot while open. The name becomes the file name and the trace.
    const auto shoot = [&](const char* what) {
        SCOPED_TRACE(what);
        ASSERT_TRUE(h.Screenshot((h.dataDir() / (std::string(what) + ".png")).string()));
    };
    shoot("title");
    ASSERT_TRUE(menu_test::OpenSelection(h));
    for (int id = 0; id < VehicleCatalogue::Count; ++id) ASSERT_TRUE(Tap(h, "VehicleButton" + std::to_string(id)));
    shoot("selection");
    ASSERT_TRUE(Tap(h, "SelectionHome"));
    ASSERT_TRUE(Tap(h, "AchievmentButton"));
    shoot("trophies");
    ASSERT_TRUE(Tap(h, "BackAchievement"));
    // Back on the title brings up the rate-us panel, and the second Back closes it so that the
    // privacy button can be tapped.
    h.Back();
    shoot("rate us");
    h.Back();
    ASSERT_TRUE(Tap(h, "PrivacyPolicyButton"));
    shoot("privacy");
    ASSERT_TRUE(Tap(h, "PrivacyPolicyLink"));
    ASSERT_TRUE(Shown(h, "GrownUpGatePanel"));
    shoot("grown-up gate");
    // Read once at the end, when the log holds the messages from all the shots.
    for (const auto& line : h.log()) EXPECT_EQ(line.find("drawing a placeholder"), std::string::npos) << line;
}

TEST_F(MainMenuSceneTest, SurvivesAChildTappingEverywhere) {
    // Fixed seeds make a failing run repeatable, and the trace tells which one it was.
    for (std::uint64_t seed : {1u, 7u, 42u}) {
        SCOPED_TRACE(seed);
        menu_test::ResetGameStatics();
        harness::Harness run(seed);
        // Every vehicle's run leads straight back into the menu, so the monkey keeps playing it.
        for (const auto& v : VehicleCatalogue::All())
            run.world().scenes().Register(std::string(v.assemblyScene), scenes::BuildMainMenuScene);
        menu_test::OpenMenu(run);
        const auto counts = harness::Monkey(run, seed).Run(60.0f);
        run.Frames(2);
        // Without a single tap the checks below would pass for nothing.
        EXPECT_GT(counts.taps, 0);
        // However the taps fall, none of them leaves the game.
        EXPECT_TRUE(run.world().device().openedLinks().empty());
        // The monkey may re-enter the menu many times; exactly one of each shows that the copies
        // brought by a reload don't pile up.
        EXPECT_EQ(run.world().FindComponents<MainMenu>(true).size(), 1u);
        EXPECT_EQ(run.world().FindComponents<PersistableSO>(true).size(), 1u);
        EXPECT_EQ(run.world().FindComponents<AudioManager>(true).size(), 1u);
    }
}

}  // namespace
