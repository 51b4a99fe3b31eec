/*
 * Follows the vehicle selection inside the main menu, from the Play tap to the load of the
 * assembly scene. Opening the selection offers a vehicle worked out from the finished missions,
 * tapping another changes the static LevelNumber along with highlight, picture and caption, and a
 * tap on the big picture confirms. Confirming carries the id and the progress flags into
 * Singleton, where the tests read them back. Because that state is static, it is reset around each
 * test and between the rows of the tables, and the progress record is filled after the menu opens
 * but before the selection does.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "core/scene_names.h"
#include "engine/box_collider_2d.h"
#include "engine/image.h"
#include "engine/text.h"
#include "scenes/main_menu_scene.h"
#include "tests/menus/menu_test_kit.h"

namespace {

using menu_test::Shown;
using menu_test::Tap;

class LevelSelectionTest : public ::testing::Test {
protected:
    // Members are built before this body runs, so the reset comes after the harness exists but
    // before a test opens the menu.
    LevelSelectionTest() { menu_test::ResetGameStatics(); }
    ~LevelSelectionTest() override { menu_test::ResetGameStatics(); }

    // Stands in for the assembly scenes, counting how often each is built.
    void StubScene(const std::string& name) {
        // The name is captured by copy because the builder runs later, at scene load, when the
        // caller's string may be gone.
        h.world().scenes().Register(name, [this, name](engine::World& w) {
            ++builds[name];
            w.CreateObject("Stub " + name);
        });
    }

    // Collects ids in ascending order, so comparing with a one-element list proves both that the
    // right highlight shows and that no other does. The odd spelling of the object name has to
    // match the scene, or the list would come back empty.
    std::vector<int> ShownHighlights() {
        std::vector<int> out;
        for (int id = 0; id < VehicleCatalogue::Count; ++id)
            if (Shown(h, "Higlighter" + std::to_string(id))) out.push_back(id);
        return out;
    }

    std::string BigPicture() { return h.world().Find("BG")->GetComponent<engine::Image>()->sprite; }
    std::string Caption() { return h.world().Find("LevelImg")->GetComponent<engine::Text>()->text; }
    float StageY() { return h.world().Find("SelectionStage")->transform().localPosition().y; }

    harness::Harness h;
    std::map<std::string, int> builds;
};

// One state of progress: the ids whose missions are marked finished, and the id the selection
// should then offer.
struct ProgressCase {
    const char* name;
    std::set<int> missionsDone;
    int offered;
};

TEST_F(LevelSelectionTest, OpeningOffersTheNextVehicleOfTheProgression) {
    // Vehicle 0 holds everything back while undone, so {8, 9, 3} still offers 0. With 0 done the
    // offer moves to 8, yet {0, 9} gives 3 although 8 is undone: a finished 9 is enough to get
    // past it. With all ten done the offer is 1.
    const ProgressCase cases[] = {
        {"nothing done", {}, 0},
        {"first mission done", {0}, 8},
        {"0, 8 and 9 done", {0, 8, 9}, 3},
        {"0 and 9 done, 8 not", {0, 9}, 3},
        {"everything done", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 1},
        {"a later one done without the first", {8, 9, 3}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A world for each row, together with the reset at the end of the loop, keeps one row's
        // record and offer out of the next.
        harness::Harness run;
        menu_test::OpenMenu(run);
        // Has to come before the Play tap, since the offer is worked out as the selection opens.
        for (int id : c.missionsDone) menu_test::Record().Status[id] = true;
        ASSERT_TRUE(Tap(run, "PlayButton"));
        // However many steps the chain took, each of its sounds is heard once.
        EXPECT_EQ(menu_test::Sounds(run).VoicesOf("SelectSound").size(), 1u);
        EXPECT_EQ(menu_test::Sounds(run).VoicesOf("ButtonClick").size(), 1u);
        // Once the loading overlay has gone the stage has finished its drop, which is why its
        // height can be compared exactly below.
        ASSERT_TRUE(run.Until([&] { return !Shown(run, "LoadingPanel"); }, 4.0f));

        EXPECT_EQ(LevelSelection::LevelNumber, c.offered);
        std::vector<int> highlighted;
        for (int id = 0; id < VehicleCatalogue::Count; ++id)
            if (Shown(run, "Higlighter" + std::to_string(id))) highlighted.push_back(id);
        EXPECT_EQ(highlighted, std::vector<int>{c.offered});
        EXPECT_EQ(run.world().Find("BG")->GetComponent<engine::Image>()->sprite, scenes::VehiclePictures()[c.offered]);
        EXPECT_EQ(run.world().Find("LevelImg")->GetComponent<engine::Text>()->text, scenes::VehicleNames()[c.offered]);
        EXPECT_FLOAT_EQ(run.world().Find("SelectionStage")->transform().localPosition().y, LevelSelection::kDropY);
        menu_test::ResetGameStatics();
    }
}

TEST_F(LevelSelectionTest, TappingAVehicleHighlightsItAndDropsTheStageAgain) {
    menu_test::OpenMenu(h);
    ASSERT_TRUE(menu_test::OpenSelection(h));
    // Opening the selection plays the same two sounds, so they are cleared to make sure those
    // found below belong to the vehicle tap.
    menu_test::Sounds(h).ClearCalls();

    ASSERT_TRUE(Tap(h, "VehicleButton7"));
    EXPECT_EQ(LevelSelection::LevelNumber, 7);
    EXPECT_EQ(ShownHighlights(), std::vector<int>{7});
    EXPECT_EQ(BigPicture(), scenes::VehiclePictures()[7]);
    EXPECT_EQ(Caption(), "Rescue Ship");
    const auto played = menu_test::Played(h);
    EXPECT_NE(std::find(played.begin(), played.end(), "SelectSound"), played.end());
    EXPECT_NE(std::find(played.begin(), played.end(), "ButtonClick"), played.end());
    // The stage starts again from above, falls evenly and settles at the bottom of its drop.
    const float top = h.world().FindComponent<LevelSelection>()->startPos.y;
    // Straight after the tap the stage must be well above its resting height, which shows that the
    // drop started over.
    EXPECT_GT(StageY(), LevelSelection::kDropY + 20.0f);
    // The tap's last frame was the drop's first.
    h.Seconds(LevelSelection::kDropSeconds / 2 - harness::Harness::kFrame);
    // An even fall is halfway down at half time; three units of slack cover the rounding to whole
    // frames.
    EXPECT_NEAR(StageY(), (top + LevelSelection::kDropY) / 2, 3.0f);
    // Runs a tenth of a second past the end, so a stage that overshot or kept moving would miss
    // the exact value.
    h.Seconds(LevelSelection::kDropSeconds / 2 + 0.1f);
    EXPECT_FLOAT_EQ(StageY(), LevelSelection::kDropY);
}

TEST_F(LevelSelectionTest, AnIdOutsideTheCatalogueChangesNothing) {
    menu_test::OpenMenu(h);
    StubScene(SceneNames::Truck1Assembling);
    ASSERT_TRUE(menu_test::OpenSelection(h));
    auto* selection = h.world().FindComponent<LevelSelection>();
    ASSERT_NE(selection, nullptr);
    // Covers one below the range, the first id past its end, and one far beyond. The offer made on
    // opening, 0, must survive all three.
    for (int id : {-1, 10, 99}) selection->SelectLevel(id);
    EXPECT_EQ(LevelSelection::LevelNumber, 0);
    EXPECT_EQ(ShownHighlights(), std::vector<int>{0});
    EXPECT_TRUE(h.Logged("SelectLevel: no vehicle 10"));

    // Written straight into the static because SelectLevel refuses such an id; LoadLevel has to
    // check for itself.
    LevelSelection::LevelNumber = 42;
    selection->LoadLevel();
    // Longer than the load delay, so a load that had been started by mistake would have changed
    // the scene by now.
    h.Seconds(1.0f);
    EXPECT_FALSE(Singleton::isSelected);
    EXPECT_TRUE(h.Logged("LoadLevel: no vehicle 42"));
    EXPECT_EQ(h.world().currentScene(), SceneNames::MainMenu);
}

// Reads the same collider before, during and after the selection. Leaving through SelectionHome
// has to switch it back on, not just hide the panel.
TEST_F(LevelSelectionTest, TheNativeAdAreaIsOffOnlyWhileTheSelectionShows) {
    menu_test::OpenMenu(h);
    auto* area = h.world().Find("NativeAd", true)->GetComponent<engine::BoxCollider2D>();
    EXPECT_TRUE(area->enabled());
    ASSERT_TRUE(menu_test::OpenSelection(h));
    EXPECT_FALSE(area->enabled());
    ASSERT_TRUE(Tap(h, "SelectionHome"));
    EXPECT_FALSE(Shown(h, "SelectionPanel"));
    EXPECT_TRUE(area->enabled());
}

// One confirmed vehicle with the scene it loads and the name it is reported under. That name does
// not follow from the id: 3 reports Level4, but 9 reports Level3.
struct RunCase {
    int id;
    const char* scene;
    const char* analyticsName;
};

TEST_F(LevelSelectionTest, ConfirmingStartsTheRunAndLoadsItsAssemblyHalfASecondLater) {
    const RunCase cases[] = {
        {3, SceneNames::Truck1Assembling, "Level4"},
        {9, SceneNames::TowTruckAssembling, "Level3"},
        {5, SceneNames::HeliAssembling, "Level9"},
        {1, SceneNames::Truck2Assembling, "Level10"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        menu_test::ResetGameStatics();
        harness::Harness run;
        int loads = 0;
        run.world().scenes().Register(c.scene, [&loads](engine::World& w) {
            ++loads;
            w.CreateObject("Assembly stand-in");
        });
        menu_test::OpenMenu(run);
        LevelStatus& record = menu_test::Record();
        // Three flags are raised and dress-up is left alone, so the checks on Singleton::Level
        // show that each flag is carried over separately and not set as a block.
        record.AssemblingStatus = true;
        record.FuelingStatus = true;
        record.WashingStatus = true;
        record.Status[3] = true;  // only vehicle 3's mission is done
        ASSERT_TRUE(menu_test::OpenSelection(run));
        ASSERT_TRUE(Tap(run, "VehicleButton" + std::to_string(c.id)));

        // A double tap: the second one must not start a second load.
        ASSERT_TRUE(Tap(run, "BG"));
        // Taken after the first confirming tap, as the start from which the load delay is
        // measured.
        const long long confirmedAt = run.world().time().frameCount;
        run.Tap(menu_test::CentreOf(run, "BG"));

        EXPECT_TRUE(Singleton::isSelected);
        EXPECT_EQ(Singleton::SelectedLevel, c.id);
        EXPECT_TRUE(Singleton::Level.AssemblingStatus);
        EXPECT_FALSE(Singleton::Level.DressupStatus);
        EXPECT_TRUE(Singleton::Level.FuelingStatus);
        EXPECT_TRUE(Singleton::Level.WashingStatus);
        // The mission flag belongs to the chosen vehicle: true in the row for id 3, false in the
        // other three.
        EXPECT_EQ(Singleton::Level.LevelStatus, c.id == 3);
        EXPECT_TRUE(run.Logged(std::string("Event: Users: key: LevelSelection: value: ") + c.analyticsName));
        EXPECT_TRUE(run.Logged("Selected Level: " + std::to_string(c.id)));
        EXPECT_EQ(menu_test::Sounds(run).Count(engine::AudioCall::Kind::Play, "LetsGo"), 1);

        ASSERT_TRUE(run.Until([&] { return run.world().currentScene() == c.scene; }, 2.0f));
        // Turns the frames since the confirmation into seconds; the result may differ from
        // kLoadDelay by two frames at most.
        const auto frames = static_cast<float>(run.world().time().frameCount - confirmedAt);
        EXPECT_NEAR(frames * harness::Harness::kFrame, LevelSelection::kLoadDelay, 2 * harness::Harness::kFrame);
        // A load started by the second tap would fall due within this second and raise the count
        // to 2.
        run.Seconds(1.0f);
        EXPECT_EQ(loads, 1);
    }
}

TEST_F(LevelSelectionTest, AVehicleWithoutAFinishedMissionStartsWithoutItsSkip) {
    menu_test::OpenMenu(h);
    StubScene(SceneNames::Truck1Assembling);
    menu_test::Record().Status[3] = true;
    // Vehicle 0 has no finished mission, so confirming must write false over this value; merely
    // leaving the flag alone would keep the skip from the earlier run.
    Singleton::Level.LevelStatus = true;  // left over from an earlier run
    ASSERT_TRUE(menu_test::OpenSelection(h));
    ASSERT_TRUE(Tap(h, "VehicleButton0"));
    ASSERT_TRUE(Tap(h, "BG"));
    EXPECT_EQ(Singleton::SelectedLevel, 0);
    EXPECT_FALSE(Singleton::Level.LevelStatus);
    EXPECT_FALSE(Singleton::Level.AssemblingStatus);
}

}  // namespace
