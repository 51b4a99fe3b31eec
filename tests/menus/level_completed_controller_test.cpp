/*
 * Drives the level-complete panel through a harness world: the fixture loads a wash scene that
 * holds the panel hidden, and the tests show it or press its buttons and then look at what that
 * left behind. The evidence comes from the scene objects, from the save file RescueCrew_0.pso
 * decoded off the disk, and from the recorded ad requests, opened links and log lines. The
 * selected vehicle and the progress record live in statics that outlast a world, so they are reset
 * before and after each test, and the vehicle is chosen before the scene loads.
 */
#include "core/scene_names.h"
#include "menus/level_completed_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

#include "core/nrbf.h"
#include "core/persistable_so.h"
#include "engine/device.h"
#include "engine/rect_transform.h"
#include "scenes/pieces/level_complete_piece.h"
#include "tests/menus/menu_test_support.h"
#include "tests/support/grown_up.h"

namespace {

using menu_test::Object;

// Not 0, so that a panel which ignored the selection and took the first entry would be caught.
constexpr int kVehicle = 3;

class LevelCompletedTest : public ::testing::Test {
protected:
    void SetUp() override {
        menu_test::ResetGameStatics();
        // Starts out true so that the two ways home can be told apart: Home must leave it set,
        // GoHome must clear it.
        Singleton::isSelected = true;
        Singleton::SelectedLevel = kVehicle;
        menu_test::RegisterStage(h, SceneNames::WashScene,
                                 [](engine::World& w) { scenes::BuildLevelCompletePanel(w); });
        // Home and GoHome need a scene to land in; one bare object is enough to see the change.
        h.world().scenes().Register(SceneNames::MainMenu, [](engine::World& w) { w.CreateObject("MenuStub"); });
        ASSERT_TRUE(h.Load(SceneNames::WashScene));
        panel = &Object(h, "LevelCompletePanel");
    }
    void TearDown() override { menu_test::ResetGameStatics(); }

    // Runs a frame after activation, so checks see the panel after an update and not merely
    // switched on.
    void Show() {
        panel->SetActive(true);
        h.Frames(1);
    }
    // Presses at the button's centre on screen, so the tap goes through input and not straight to
    // the handler.
    void TapButton(const std::string& name) {
        h.Tap(Object(h, name).GetComponent<engine::RectTransform>()->screenCenter());
        h.Frames(1);
    }
    // Rebuilds the record from the file alone: the bytes are unwrapped to a JSON string, which
    // overwrites a fresh LevelStatus. A value that was only changed in memory therefore cannot
    // pass for a saved one.
    LevelStatus StoredRecord() {
        std::ifstream in(h.dataDir() / "RescueCrew_0.pso", std::ios::binary);
        std::string bytes{std::istreambuf_iterator<char>(in), {}};
        LevelStatus record;
        record.OverwriteFromJson(nrbf::DecodeString(bytes));
        return record;
    }

    harness::Harness h;
    // Points into the loaded scene and owns nothing; the tests that leave for the menu do not
    // touch it afterwards.
    engine::GameObject* panel = nullptr;
};

TEST_F(LevelCompletedTest, ShownItHoldsTheVehiclesTrophyAndSavesTheRun) {
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(std::filesystem::exists(h.dataDir() / "RescueCrew_0.pso"));
    Show();

    auto* controller = panel->GetComponent<LevelCompletedController>();
    ASSERT_EQ(controller->Trophies.size(), 10u);
    const auto* trophy = Object(h, "Trophy").GetComponent<engine::Image>();
    EXPECT_EQ(trophy->sprite, controller->Trophies[kVehicle].sprite);
    EXPECT_EQ(trophy->color, controller->Trophies[kVehicle].color);
    const auto& vehicle = Object(h, "TrophyVehicle");
    EXPECT_TRUE(vehicle.activeInHierarchy());
    EXPECT_EQ(vehicle.GetComponent<engine::Image>()->sprite, controller->Trophies[kVehicle].vehicle);
    EXPECT_NE(controller->Trophies[kVehicle].vehicle, controller->Trophies[0].vehicle);

    const LevelStatus stored = StoredRecord();
    // Exactly one of the ten flags may be set: id 3 must be true and the other nine false.
    for (int id = 0; id < 10; ++id) EXPECT_EQ(stored.LevelsStatus[id], id == kVehicle) << id;
    EXPECT_TRUE(stored.WashingStatus);
    EXPECT_FALSE(stored.AssemblingStatus);
    EXPECT_TRUE(PersistableSO::Instance->LevelStatus->LevelsStatus[kVehicle]);

    // The same vehicle again: one trophy, the same record.
    std::ifstream first(h.dataDir() / "RescueCrew_0.pso", std::ios::binary);
    const std::string before{std::istreambuf_iterator<char>(first), {}};
    // Hiding first makes the next Show a real second activation. The file is then compared byte
    // for byte, so even a harmless-looking extra entry would fail.
    panel->SetActive(false);
    Show();
    std::ifstream second(h.dataDir() / "RescueCrew_0.pso", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(second), {}), before);
}

TEST_F(LevelCompletedTest, APanelBuiltDuringPlayRecordsNothingUntilItShows) {
    h.Frames(2);
    // This second panel is built while the scene is already running. The fixture's own panel stays
    // hidden throughout, so a save file could only come from this one.
    LevelCompletedController& late = scenes::BuildLevelCompletePanel(h.world());
    h.Frames(2);
    EXPECT_FALSE(late.gameObject().activeSelf());
    EXPECT_FALSE(std::filesystem::exists(h.dataDir() / "RescueCrew_0.pso"));
    EXPECT_FALSE(PersistableSO::Instance->LevelStatus->LevelsStatus[kVehicle]);

    late.gameObject().SetActive(true);
    h.Frames(1);
    EXPECT_TRUE(StoredRecord().LevelsStatus[kVehicle]);
    EXPECT_EQ(late.trophy->sprite, late.Trophies[kVehicle].sprite);
}

TEST_F(LevelCompletedTest, TrophyPulsesAndTheButtonsTakeTurnsSpinningAWholeTurn) {
    Show();
    // A quarter of a second in, the scale should be near 1.05; the tolerance absorbs the frame
    // that Show has already run.
    h.Seconds(0.25f);
    EXPECT_NEAR(Object(h, "Trophy").transform().localScale().x, 1.05f, 0.01f);

    const auto& buttons = panel->GetComponent<LevelCompletedController>()->LevelCompletedButtons;
    ASSERT_EQ(buttons.size(), 3u);
    auto z = [](const engine::Ref<engine::GameObject>& b) { return b->transform().localEulerAngles().z; };
    int spins = 0;
    bool spinning = false;
    float deepest = 0;
    // Seven seconds at 60 frames a second, enough for three spins that start two seconds apart.
    for (int frame = 0; frame < 60 * 7; ++frame) {
        h.Frames(1);
        int turning = 0;
        for (const auto& b : buttons) {
            turning += z(b) != 0.0f;
            deepest = std::min(deepest, z(b));
        }
        EXPECT_LE(turning, 1);
        // Counts only the step from rest to turning. Two spins with no upright frame between them
        // would count as one and leave the total short.
        if (turning && !spinning) ++spins;
        spinning = turning > 0;
    }
    // A spin every two seconds, each a whole turn that ends upright (else the next could
    // not start from rest).
    EXPECT_GE(spins, 3);
    // Angles are sampled once a frame and return to zero at the end, so the deepest sample falls
    // somewhat short of a full -360.
    EXPECT_LT(deepest, -340.0f);
}

TEST_F(LevelCompletedTest, HomeKeepsTheSelectionAndAsksForTheTopBannerTwice) {
    Show();
    TapButton("Home");
    EXPECT_EQ(h.world().currentScene(), SceneNames::MainMenu);
    EXPECT_TRUE(Singleton::isSelected);
    const auto& r = menu_test::AdRequests();
    ASSERT_GE(r.size(), 2u);
    // Loading and showing may have added requests of their own, so only the end of the list is
    // compared.
    EXPECT_EQ(r[r.size() - 1], "ShowBannerAll(0)");
    EXPECT_EQ(r[r.size() - 2], "ShowBannerAll(0)");
}

TEST_F(LevelCompletedTest, GoHomeClearsTheSelectionAndTheBanners) {
    Show();
    TapButton("GoHome");
    EXPECT_EQ(h.world().currentScene(), SceneNames::MainMenu);
    EXPECT_FALSE(Singleton::isSelected);
    EXPECT_EQ(menu_test::AdRequests().back(), "HideBannerAll");
}

TEST_F(LevelCompletedTest, RateUsOpensTheStorePageAndStays) {
    Show();
    TapButton("RateUs");
    // The tap by itself opens nothing; the link follows only after the grown-up's sum is answered.
    EXPECT_TRUE(h.world().device().openedLinks().empty());
    ASSERT_TRUE(harness::GrownUp(h).Answer());
    const auto& links = h.world().device().openedLinks();
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0], "market://details?id=" + h.world().device().applicationIdentifier());
    EXPECT_EQ(links[0], AdsDefination::rates_us);
    EXPECT_TRUE(menu_test::ChannelPlayed("Popupsound"));
    EXPECT_EQ(h.world().currentScene(), SceneNames::WashScene);
}

// Does without the fixture, which would select a valid vehicle. Id 12 lies past the ten entries, 0
// to 9, and both the picture and the record have to refuse it, each with its own log line.
TEST(LevelCompletedEdge, AVehicleOutsideTheCatalogueIsLoggedAndNothingIsSaved) {
    menu_test::ResetGameStatics();
    harness::Harness h;
    Singleton::SelectedLevel = 12;
    menu_test::RegisterStage(h, SceneNames::WashScene, [](engine::World& w) { scenes::BuildLevelCompletePanel(w); });
    ASSERT_TRUE(h.Load(SceneNames::WashScene));
    Object(h, "LevelCompletePanel").SetActive(true);
    h.Frames(5);
    EXPECT_TRUE(h.Logged("no trophy picture for vehicle 12"));
    EXPECT_TRUE(h.Logged("cannot record the run of vehicle 12"));
    EXPECT_FALSE(std::filesystem::exists(h.dataDir() / "RescueCrew_0.pso"));
    menu_test::ResetGameStatics();
}

}  // namespace
