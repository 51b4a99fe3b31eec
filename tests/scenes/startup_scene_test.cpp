/*
 * Runs the startup scene from its first frame to the opening of the menu. The loading bar takes a
 * fixed number of frames, then one analytics event is sent and the menu loads while the services
 * live on. A stub stands in for the menu, so only the hand-over is tested. Another test puts a
 * save file in place first and checks that its progress is in memory once the menu is open.
 */
#include "core/scene_names.h"
#include "scenes/startup_scene.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "core/nrbf.h"
#include "core/persistable_so.h"
#include "menus/load_scene.h"
#include "tests/menus/menu_test_support.h"

namespace {

class StartupSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        menu_test::ResetGameStatics();
        // Registers a one-object scene under the menu's name, so finding MenuStub proves the menu
        // was opened.
        h.world().scenes().Register(SceneNames::MainMenu, [](engine::World& w) { w.CreateObject("MenuStub"); });
    }
    void TearDown() override { menu_test::ResetGameStatics(); }

    harness::Harness h;
};

TEST_F(StartupSceneTest, IsTheFirstScene) {
    EXPECT_STREQ(app::GameApp::kFirstScene, "Startup");
    EXPECT_TRUE(h.world().scenes().Has(app::GameApp::kFirstScene));
}

TEST_F(StartupSceneTest, BarFillsInHundredFramesThenReportsAndOpensTheMenuWithTheServicesKept) {
    ASSERT_TRUE(h.Load(SceneNames::Startup));
    auto* loader = h.world().FindComponent<LoadScene>();
    ASSERT_NE(loader, nullptr);
    EXPECT_TRUE(loader->isLoadScene);
    auto* store = PersistableSO::Instance.get();
    auto* audio = AudioManager::instance.get();
    auto* ads = AdsManager::Instance.get();
    auto* settings = AdsDefination::Instance.get();
    ASSERT_TRUE(store && audio && ads && settings);

    // Tests the exact boundary: nothing is reported after 99 frames, and the 100th both sends
    // GameStart and changes the scene.
    h.Frames(99);
    EXPECT_FALSE(h.Logged("Event: GameStart"));
    EXPECT_EQ(h.world().currentScene(), SceneNames::Startup);
    h.Frames(1);
    EXPECT_TRUE(h.Logged("Event: GameStart"));
    EXPECT_EQ(h.world().currentScene(), SceneNames::MainMenu);
    ASSERT_NE(h.world().Find("MenuStub"), nullptr);

    EXPECT_EQ(PersistableSO::Instance.get(), store);
    EXPECT_EQ(AudioManager::instance.get(), audio);
    EXPECT_EQ(AdsManager::Instance.get(), ads);
    EXPECT_EQ(AdsDefination::Instance.get(), settings);
    // The whole list is compared, so an extra, missing or reordered ad request fails.
    EXPECT_EQ(ads->requests(),
              (std::vector<std::string>{"ShowBannerAll(0)", "ShowBigBannnerAll", "HideBigBannnerAll"}));
    ASSERT_EQ(settings->analyticsReports().size(), 1u);
    EXPECT_EQ(settings->analyticsReports()[0].event, "GameStart");
    EXPECT_FALSE(settings->analyticsReports()[0].hasParameter);

    // Another 200 frames in the menu must not send the event again.
    h.Frames(200);
    EXPECT_EQ(settings->analyticsReports().size(), 1u);
}

TEST_F(StartupSceneTest, TheStoredProgressIsLoadedBeforeTheMenuOpens) {
    LevelStatus stored;
    stored.LevelsStatus[4] = true;
    stored.DressupStatus = true;
    {
        // The file must be there before the scene loads. The braces close the stream, so its
        // contents are written out by then.
        std::ofstream out(h.dataDir() / "RescueCrew_0.pso", std::ios::binary);
        out << nrbf::EncodeString(stored.ToJson());
    }
    ASSERT_TRUE(h.Load(SceneNames::Startup));
    ASSERT_TRUE(h.Until([&] { return h.world().currentScene() == SceneNames::MainMenu; }, 3.0f));
    auto record = PersistableSO::Instance->LevelStatus;
    EXPECT_TRUE(record->LevelsStatus[4]);
    EXPECT_TRUE(record->DressupStatus);
    // An entry that was not set stays false, which rules out a record simply filled with true.
    EXPECT_FALSE(record->LevelsStatus[0]);
}

}  // namespace
