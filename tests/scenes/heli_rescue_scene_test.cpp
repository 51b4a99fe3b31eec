#include "scenes/heli_rescue_scene.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "core/singleton.h"
#include "engine/camera.h"
#include "engine/slider.h"
#include "engine/sprite_renderer.h"
#include "engine/world.h"
#include "menus/main_menu.h"
#include "missions/fire/rescue_fire_level_manager.h"
#include "missions/rescue/helicopter.h"
#include "missions/rescue/water.h"
#include "tests/support/fueling_child.h"
#include "tests/support/game_statics.h"
#include "tests/support/harness.h"
#include "tests/support/heli_child.h"
#include "tests/support/saved_mission.h"

namespace {

using harness::SceneRequested;

constexpr int kPeople = 4;
constexpr int kHeliFires = 18;

using harness::SavedMission;

class Level5Test : public ::testing::Test {
protected:
    explicit Level5Test(glm::ivec2 screen = {1280, 720}) : h(1, screen), screen_(screen) {}

    void SetUp() override {
        harness::ResetGameStatics();
        Singleton::isSelected = true;
        Singleton::SelectedLevel = 4;
    }
    void TearDown() override { harness::ResetGameStatics(); }

    void Open() {
        ASSERT_TRUE(h.Load("Level5"));
        ASSERT_TRUE(h.Until([&] { return h.world().Find("LoadingPanel") == nullptr; }, 5.0f));
        h.Frames(2);
    }
    HeliRescueSceneManager& M() { return child.M(); }
    Helicopter& Rig() { return *child.Object("Heli").GetComponent<Helicopter>(); }
    int Count() { return RescueFireLevelManager::Instance->tempcount; }
    std::string TankPicture() { return child.Object("WaterTank").GetComponent<engine::SpriteRenderer>()->sprite; }
    void Shot(const std::string& beat) {
        const char* dir = std::getenv("RC_SHOT_DIR");
        if (!dir || !*dir) return;
        const std::string file = (std::filesystem::path(dir) / ("level5_" + beat + "_" + std::to_string(screen_.x) +
                                                                "x" + std::to_string(screen_.y) + ".png"))
                                     .string();
        EXPECT_TRUE(h.Screenshot(file)) << file;
    }

    // Up to the tower: the lever comes out, three pulls let the ladder all the way down.
    void FlyInAndLowerTheLadder() {
        ASSERT_TRUE(child.FlyTo(kTowerStart));
        ASSERT_TRUE(child.Shown("Lever"));
        EXPECT_TRUE(child.Shown("LeverIndicator"));
        child.PullLever(3);
        EXPECT_TRUE(Rig().isLadderDown);
        EXPECT_FALSE(child.Shown("LeverIndicator"));
    }
    // Hovers low over each person in turn until they are aboard.
    void PickEveryoneUp() {
        for (int n = 1; n <= kPeople; ++n) {
            const std::string person = "Person" + std::to_string(n);
            ASSERT_TRUE(child.FlyTo(child.Object(person).transform().position().x - kLadderAhead)) << person;
            // Down until the ladder reaches them: they grab it and the helicopter holds still.
            child.HoldUntil(
                "DownButton", [&] { return !child.Shown(person) || child.Heli().y <= M().MaxDown; }, 6.0f);
            ASSERT_TRUE(h.Until([&] { return !child.Shown(person); }, 2.0f)) << person;
            EXPECT_TRUE(M().isRescuingKid);
            if (n == 1) Shot("climb");
            ASSERT_TRUE(h.Until([&] { return !M().isRescuingKid; }, 4.5f)) << person;
            EXPECT_EQ(Count(), n);
            ASSERT_TRUE(child.Climb());
        }
    }
    // The tank in the lake for five fillings.
    void FillTheTank() {
        ASSERT_TRUE(child.FlyTo(kLakeX));
        ASSERT_TRUE(child.Descend());
        ASSERT_TRUE(h.Until([&] { return child.Shown("WaterProgressBar"); }, 1.0f));
        h.Seconds(5.0f);
        Shot("filling");
        ASSERT_TRUE(h.Until([&] { return child.Shown("RescueScene"); }, 9.0f));
        h.Frames(2);
    }
    // Water on each column of windows in turn, while there is water.
    void PourOnTheFires(int columns) {
        for (int c = 0; c < columns && child.Shown("WaterThrowButton"); ++c) {
            const float x = child.Object("Fire" + std::to_string(c + 1)).transform().position().x;
            ASSERT_TRUE(child.FlyTo(x));
            child.HoldUntil(
                "WaterThrowButton",
                [&] {
                    return !child.FireBurning("Fire" + std::to_string(c + 1)) &&
                           !child.FireBurning("Fire" + std::to_string(c + 13));
                },
                8.0f);
            if (c == 0) Shot("pouring");
        }
    }

    // The lever area lies before the tower; the ladder hangs a little ahead of the helicopter's middle.
    static constexpr float kTowerStart = 96.0f;
    static constexpr float kLadderAhead = 0.45f;
    static constexpr float kBetweenPeople = 3.0f;
    static constexpr float kLakeX = 13.0f;

    harness::Harness h;
    harness::HeliChild child{h};
    glm::ivec2 screen_;
};

class Level5Screens : public Level5Test, public ::testing::WithParamInterface<glm::ivec2> {
protected:
    Level5Screens() : Level5Test(GetParam()) {}
};

TEST_P(Level5Screens, EveryRescueATankfulARefillAndTheFiresOutSaveTheMissionAndGoToTheWash) {
    Open();
    Shot("start");
    EXPECT_TRUE(child.Shown("DownIndicator"));
    EXPECT_FALSE(child.Shown("HomeButton") && child.Shown("SkipButton"));
    FlyInAndLowerTheLadder();
    Shot("ladder");
    PickEveryoneUp();
    EXPECT_EQ(M().RescueLevelCompleteCount, 0);
    // The lake sign comes 5 s after the last person is aboard.
    ASSERT_TRUE(h.Until([&] { return child.Shown("WaterSceneButton"); }, 6.0f));
    EXPECT_FALSE(child.Shown("Lever"));
    Shot("lake_sign");
    ASSERT_TRUE(child.TapLakeSign());
    h.Frames(2);
    ASSERT_TRUE(child.Shown("WaterScene"));
    EXPECT_FALSE(child.Shown("RescueScene"));
    EXPECT_FALSE(child.Shown("Ladder"));
    EXPECT_TRUE(child.Shown("WaterTank"));
    EXPECT_TRUE(child.Shown("UpIndicator"));
    Shot("lake");
    // Over the lake the limits are the lake's: no further than its far shore, down to the water.
    child.Hold("ForwardButton", 4.0f);
    EXPECT_NEAR(child.Heli().x, HeliRescueSceneManager::kLakeEndPoint, 0.01f);
    FillTheTank();
    EXPECT_EQ(TankPicture(), "heli_rescue/tank_6.svg");
    EXPECT_TRUE(child.Shown("WaterThrowButton"));
    EXPECT_TRUE(child.Shown("LevelProgressBar"));
    EXPECT_NEAR(child.Heli().x, M().StartPoint, 0.01f);
    EXPECT_NEAR(child.Heli().y, M().MaxUp, 0.01f);

    // Fifteen fires empty the tank, a level every three: back to the lake once.
    PourOnTheFires(6);
    EXPECT_EQ(Count(), kPeople + 15);
    EXPECT_FALSE(child.Shown("WaterThrowButton"));
    EXPECT_FALSE(child.Shown("WaterParticles"));
    EXPECT_EQ(TankPicture(), "heli_rescue/tank_1.svg");
    ASSERT_TRUE(child.TapLakeSign());
    h.Frames(2);
    FillTheTank();
    PourOnTheFires(6);
    EXPECT_EQ(Count(), kPeople + kHeliFires);
    EXPECT_FALSE(child.Shown("WaterThrowButton"));
    EXPECT_TRUE(Singleton::Level.LevelStatus);
    EXPECT_TRUE(SavedMission(h, 4));
    Shot("done");
    ASSERT_TRUE(h.Until([&] { return SceneRequested(h, "WashScene"); }, 6.0f));
    EXPECT_TRUE(h.UnexpectedErrors().empty());
}

// A slow tablet shows a few frames a second, and a held stick carries the helicopter a whole
// frame's flight at a time: the water must still be aimed at every column of fires.
class Level5LongFrames : public Level5Test, public ::testing::WithParamInterface<float> {};

TEST_P(Level5LongFrames, EveryColumnOfFiresCanBeAimedAtWhenTheFramesComeSlowly) {
    Open();
    FlyInAndLowerTheLadder();
    PickEveryoneUp();
    ASSERT_TRUE(h.Until([&] { return child.Shown("WaterSceneButton"); }, 6.0f));
    ASSERT_TRUE(child.TapLakeSign());
    h.Frames(2);
    FillTheTank();
    h.SetFrameStep(GetParam());
    for (int c = 1; c <= 5; ++c) {
        const std::string top = "Fire" + std::to_string(c);
        ASSERT_TRUE(child.AimAt(child.Object(top).transform().position().x)) << top;
        EXPECT_TRUE(child.HoldUntil(
            "WaterThrowButton", [&] { return !child.FireBurning(top); }, 8.0f))
            << top << " still burns with the helicopter at x " << child.Heli().x;
    }
}

INSTANTIATE_TEST_SUITE_P(FrameSteps, Level5LongFrames, ::testing::Values(0.1f, 0.16f, 0.25f, 1.0f / 3.0f),
                         [](const ::testing::TestParamInfo<float>& p) {
                             return std::to_string(static_cast<int>(p.param * 1000.0f)) + "ms";
                         });

TEST_F(Level5Test, TheHelicopterStaysInsideItsLimitsAndTwoControlsWorkAtOnce) {
    Open();
    const glm::vec3 start = child.Heli();
    EXPECT_NEAR(start.x, M().StartPoint, 0.01f);
    EXPECT_NEAR(start.y, M().MaxUp, 0.05f);
    child.Hold("ReverseButton", 1.0f);
    child.Hold("UpButton", 1.0f);
    EXPECT_NEAR(child.Heli().x, M().StartPoint, 0.01f);
    EXPECT_NEAR(child.Heli().y, M().MaxUp, 0.05f);
    child.Hold("DownButton", 3.0f);
    EXPECT_NEAR(child.Heli().y, HeliRescueSceneManager::kBuildingMaxDown, 0.01f);
    // Forward with one finger, up with another: the helicopter climbs as it flies.
    h.Press(child.ButtonAt("ForwardButton"), 0);
    h.Press(child.ButtonAt("UpButton"), 1);
    h.Seconds(0.5f);
    EXPECT_GT(child.Heli().x, M().StartPoint + 2.0f);
    EXPECT_GT(child.Heli().y, HeliRescueSceneManager::kBuildingMaxDown + 0.5f);
    h.Release(1);
    // Held on past the tower, it stops at the end of the street, and the camera with it.
    h.Seconds(14.0f);
    h.Release(0);
    h.Seconds(1.0f);
    EXPECT_NEAR(child.Heli().x, HeliRescueSceneManager::kBuildingEndPoint, 0.01f);
    EXPECT_NEAR(child.Object("Main Camera").transform().position().x, HeliRescueSceneManager::kBuildingEndPoint, 0.01f);
}

TEST_F(Level5Test, TheLeverHearsNoPressWhileItTurnsAndTakesTheLadderUpAgainAfterThree) {
    Open();
    EXPECT_FALSE(child.Shown("Lever"));
    ASSERT_TRUE(child.FlyTo(kTowerStart));
    ASSERT_TRUE(child.Shown("Lever"));
    // Twice in a row: the second press falls in the lever's turn.
    child.TapButton("Lever");
    h.Frames(6);
    child.TapButton("Lever");
    h.Seconds(1.2f);
    EXPECT_EQ(Rig().count, 1);
    EXPECT_FALSE(child.Shown("Col1"));
    child.PullLever(2);
    EXPECT_TRUE(Rig().isLadderDown);
    EXPECT_TRUE(child.Shown("Col2"));
    child.PullLever(3);
    EXPECT_FALSE(Rig().isLadderDown);
    EXPECT_FALSE(child.Shown("Col1"));
    EXPECT_FALSE(child.Shown("Col2"));
    EXPECT_EQ(Count(), 0);
}

TEST_F(Level5Test, NobodyIsTakenByALadderHighAboveOrLowOutOfReachAndTheClimbHoldsTheHelicopterStill) {
    Open();
    FlyInAndLowerTheLadder();
    const float over = child.Object("Person2").transform().position().x - kLadderAhead;
    ASSERT_TRUE(child.FlyTo(over));
    h.Seconds(2.0f);
    EXPECT_TRUE(child.Shown("Person2"));
    EXPECT_EQ(Count(), 0);
    // Low, with the ladder hanging halfway between two people: out of everyone's reach.
    const float halfway = child.Object("Person2").transform().position().x - kBetweenPeople / 2;
    // Flying back, the ladder hangs ahead of the middle the other way.
    ASSERT_TRUE(child.FlyTo(halfway + kLadderAhead));
    ASSERT_TRUE(child.Descend());
    h.Seconds(1.0f);
    EXPECT_NEAR(child.Object("Col2").transform().position().x, halfway, 0.3f);
    EXPECT_TRUE(child.Shown("Person1"));
    EXPECT_TRUE(child.Shown("Person2"));
    EXPECT_EQ(Count(), 0);
    // Up to them facing forward, where the ladder hangs ahead of the middle.
    ASSERT_TRUE(child.FlyTo(over));
    ASSERT_TRUE(h.Until([&] { return !child.Shown("Person2"); }, 1.0f));
    ASSERT_TRUE(M().isRescuingKid);
    EXPECT_TRUE(child.Shown("Person2Climber"));
    EXPECT_FALSE(child.Shown("Lever"));
    const glm::vec3 held = child.Heli();
    const float camera = child.Object("Main Camera").transform().position().x;
    child.Hold("ForwardButton", 1.0f);
    child.Hold("UpButton", 1.0f);
    EXPECT_EQ(child.Heli(), held);
    EXPECT_FLOAT_EQ(child.Object("Main Camera").transform().position().x, camera);
    ASSERT_TRUE(h.Until([&] { return !M().isRescuingKid; }, 3.0f));
    EXPECT_EQ(Count(), 1);
    EXPECT_FALSE(child.Shown("Person2Climber"));
    EXPECT_TRUE(child.Shown("Lever"));
    EXPECT_EQ(M().RescueLevelCompleteCount, kPeople - 1);
}

TEST_F(Level5Test, ATankLiftedOutBeforeItsTwoSecondsCountsNothingAndShortDipsAddUpToAFullTank) {
    Open();
    FlyInAndLowerTheLadder();
    PickEveryoneUp();
    ASSERT_TRUE(h.Until([&] { return child.Shown("WaterSceneButton"); }, 6.0f));
    ASSERT_TRUE(child.TapLakeSign());
    h.Frames(2);
    Water& lake = *Water::Instance;
    ASSERT_TRUE(child.FlyTo(kLakeX));
    ASSERT_TRUE(child.Descend());
    h.Seconds(1.0f);
    ASSERT_TRUE(child.Climb());
    h.Seconds(1.0f);
    EXPECT_EQ(lake.count, 1);
    EXPECT_EQ(TankPicture(), "heli_rescue/tank_0.svg");
    // Two short dips of one filling each, then the rest in one go.
    for (int dip = 0; dip < 2; ++dip) {
        ASSERT_TRUE(child.Descend());
        h.Seconds(2.6f);
        ASSERT_TRUE(child.Climb());
        h.Seconds(1.5f);
    }
    EXPECT_EQ(lake.count, 3);
    EXPECT_EQ(TankPicture(), "heli_rescue/tank_3.svg");
    EXPECT_TRUE(child.Shown("WaterScene"));
    ASSERT_TRUE(child.Descend());
    ASSERT_TRUE(h.Until([&] { return child.Shown("RescueScene"); }, 9.0f));
    EXPECT_EQ(TankPicture(), "heli_rescue/tank_6.svg");
    EXPECT_TRUE(child.Shown("WaterThrowButton"));
    EXPECT_EQ(lake.count, 1);
    EXPECT_TRUE(h.Logged("Level Complete!"));
}

TEST_F(Level5Test, HomeLeavesForTheMenuAndThereIsNoSkipOrBack) {
    Open();
    EXPECT_EQ(h.world().Find("SkipButton", true), nullptr);
    EXPECT_EQ(h.world().Find("BackButton", true), nullptr);
    ASSERT_TRUE(child.TapButton("HomeButton"));
    ASSERT_TRUE(h.Until([&] { return SceneRequested(h, "MainMenu"); }, 1.0f));
    EXPECT_TRUE(MainMenu::isHome);
    EXPECT_TRUE(h.Logged("Event: Users: key: " + Singleton::GetLevelNumber() + ": value: Home"));
}

INSTANTIATE_TEST_SUITE_P(Shapes, Level5Screens,
                         ::testing::Values(glm::ivec2{1280, 720}, glm::ivec2{1024, 768}, glm::ivec2{2520, 1080},
                                           glm::ivec2{720, 720}));

}  // namespace
