// "Level7": the helicopter's flight, the ladder, the crash, then the fire engine puts the
// wreck out by touch. Set RC_SHOT_DIR to a folder to also get a screenshot of every beat at
// every screen shape, for looking.

#include "scenes/heli_crash_scene.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "core/audio_manager.h"
#include "core/singleton.h"
#include "engine/animator.h"
#include "engine/audio.h"
#include "engine/audio_source.h"
#include "engine/renderer.h"
#include "engine/silent_audio_backend.h"
#include "engine/sprite_renderer.h"
#include "engine/world.h"
#include "menus/main_menu.h"
#include "missions/fire/fire_scene_manager.h"
#include "missions/fire/rescue_fire_level_manager.h"
#include "missions/rescue/heli_crash_scene_manager.h"
#include "missions/rescue/helicopter.h"
#include "tests/support/fueling_child.h"
#include "tests/support/game_statics.h"
#include "tests/support/harness.h"
#include "tests/support/hose_child.h"
#include "tests/support/menu_child.h"
#include "tests/support/monkey.h"
#include "tests/support/saved_mission.h"

namespace {

using harness::SceneRequested;

// The id is used both to choose the vehicle and to look up its saved mission. It is a numbering of
// its own: the scene is Level7 and the log lines checked below say Level9.
constexpr int kVehicle = 5;

using harness::SavedMission;

// Derives from TestWithParam so that Level7Screens can reuse it for TEST_P. The TEST_F tests have
// no parameter, which is why the screen comes in through the constructor with a default.
class Level7Test : public ::testing::TestWithParam<glm::ivec2> {
protected:
    explicit Level7Test(glm::ivec2 screen = {1280, 720}) : h(1, screen), menu(h, screen), screen_(screen) {}

    void SetUp() override {
        harness::ResetGameStatics();
        Singleton::isSelected = true;
        Singleton::SelectedLevel = kVehicle;
    }
    void TearDown() override { harness::ResetGameStatics(); }

    void Open() {
        ASSERT_TRUE(h.Load("Level7"));
        ASSERT_TRUE(h.Until([&] { return h.world().Find("LoadingPanel") == nullptr; }, 5.0f));
        Shoot("1_loaded");
    }
    HeliCrashSceneManager& C() {
        return *h.world().Find("HeliCrashSceneManager")->GetComponent<HeliCrashSceneManager>();
    }
    Helicopter& Rig() { return *C().helicopter; }
    FireSceneManager& M() { return *FireSceneManager::Instance; }
    glm::vec3 HeliAt() { return child.Where("Heli"); }
    // Counts the rungs switched on over all three ladder sections: 15 with the ladder down, 0 once
    // the helicopter has crashed.
    int RungsShown() {
        int n = 0;
        for (const auto* section : {&Rig().Step1, &Rig().Step2, &Rig().Step3})
            for (const auto& rung : *section) n += rung->activeSelf() ? 1 : 0;
        return n;
    }
    // Works from the recorded calls: a clip counts as playing if it was started and has fewer
    // stops than starts. Two plays and one stop give true, one of each gives false. A clip that
    // ends without a Stop call still counts, so this suits looping sounds.
    bool Playing(const std::string& clip) {
        const auto* play = h.world().audio().silent()->Last(engine::AudioCall::Kind::Play, clip);
        const auto* stop = h.world().audio().silent()->Last(engine::AudioCall::Kind::Stop, clip);
        return play && (!stop || h.world().audio().silent()->Count(engine::AudioCall::Kind::Stop, clip) <
                                     h.world().audio().silent()->Count(engine::AudioCall::Kind::Play, clip));
    }
    // The volume of the clip's looping channel, or -1 while it does not loop.
    float LoopVolume(const std::string& clip) {
        // A channel is matched by its object's name. One that plays the clip without looping is
        // passed over, so a single blast does not hide a loop.
        for (const engine::AudioSource* channel : AudioManager::instance->Channels())
            if (channel->gameObject().name() == clip && channel->isPlaying() && channel->loop()) return channel->volume();
        return -1.0f;
    }
    void WaitForTheCrash() {
        // 30 seconds is a ceiling, not a fixed wait: Until stops once its condition holds. It has
        // to cover the entire flight, as the fire engine's button test calls this straight after
        // Open.
        ASSERT_TRUE(h.Until([&] { return C().crashed(); }, 30.0f));
        Shoot("5_crashed");
    }
    void WaitForTheFireEngine() {
        // Instance is tested before M() dereferences it, because the fire engine's manager may not
        // exist yet when the wait begins.
        ASSERT_TRUE(h.Until([&] { return FireSceneManager::Instance && M().startGame; }, 8.0f));
        Shoot("6_fire_engine");
    }
    // The fire engine's part, by touch: drive up, panel, water, hose, every fire out.
    void PutTheWreckOut() {
        // Each step waits for the state the next one needs: the drive has ended (isLeft false),
        // the board is open, the water is on (isWater), the hose is out. Call it after
        // WaitForTheFireEngine, since M() needs its Instance.
        ASSERT_TRUE(menu.Tap("AccelerateButton"));
        ASSERT_TRUE(h.Until([&] { return !M().isLeft; }, 10.0f));
        h.Seconds(0.5f);
        h.TapObject("ControlPanel");
        h.Frames(1);
        ASSERT_TRUE(child.Shown("ControlPanelBoard"));
        ASSERT_TRUE(menu.Tap("WaterSwitch"));
        h.Seconds(1.1f);
        ASSERT_TRUE(M().isWater);
        h.TapObject("Water");
        h.Frames(2);
        ASSERT_TRUE(child.Shown("Pipe"));
        Shoot("7_hose_out");
        // A fire that is already out is passed over, in case the jet aimed at one has reached its
        // neighbour. The second loop then checks all three after the last spray.
        for (const char* fire : {"Fire1", "Fire2", "Fire3"})
            if (hose.Burning(fire)) hose.Spray("Pipe", fire);
        for (const char* fire : {"Fire1", "Fire2", "Fire3"}) EXPECT_FALSE(hose.Burning(fire)) << fire;
        Shoot("8_fires_out");
    }
    void Shoot(const std::string& beat) {
        const char* dir = std::getenv("RC_SHOT_DIR");
        // With the variable unset or empty no picture is taken, so ordinary runs skip that work.
        // Otherwise the beat 1_loaded at 1280 by 720 becomes level7_1_loaded_1280x720.png.
        if (!dir || !*dir) return;
        const std::string file = (std::filesystem::path(dir) / ("level7_" + beat + "_" + std::to_string(screen_.x) +
                                                                "x" + std::to_string(screen_.y) + ".png"))
                                     .string();
        EXPECT_TRUE(h.Screenshot(file)) << file;
        h.world().SetRenderer(nullptr);
    }

    harness::Harness h;
    harness::FuelingChild child{h};
    harness::HoseChild hose{h};
    harness::MenuChild menu;
    glm::ivec2 screen_;
};

// One run from loading to the wash, told in beats. Each Until starts where the last one ended, so
// its limit covers one beat only, and the checks after it describe that moment; a longer wait put
// in between can let the next beat overtake them.
TEST_F(Level7Test, TheFlightLetsThreePeopleDownThenCrashesAndTheWreckBurnsUntilHosedOut) {
    Open();
    EXPECT_FALSE(child.Shown("HeliSkipButton"));
    EXPECT_TRUE(child.Shown("HeliHomeButton"));
    EXPECT_FALSE(child.Shown("FireScene"));
    // The run's own helicopter, in its own colours, wrecked in them too.
    EXPECT_NE(child.Object("Body")
                  .transform()
                  .Find("Chassis/Body")
                  ->gameObject()
                  .GetComponent<engine::SpriteRenderer>()
                  ->sprite.find("paint="),
              std::string::npos);
    EXPECT_NE(child.Object("DamageHeli").GetComponent<engine::SpriteRenderer>()->sprite.find("paint="),
              std::string::npos);

    // Flying in with the camera, over the burning area.
    ASSERT_TRUE(h.Until([&] { return std::abs(HeliAt().x - C().EndPosX) < 1e-3f; }, 5.0f));
    EXPECT_NEAR(child.Where("Main Camera").x, C().EndPosX, 1e-3f);
    EXPECT_TRUE(Playing("HelicopterSound"));
    EXPECT_TRUE(Playing("Fire2Sound"));
    Shoot("2_arrived");

    // Door open, three sections down, the first person on the ladder.
    ASSERT_TRUE(h.Until([&] { return child.Shown("Boy"); }, 4.0f));
    EXPECT_TRUE(Rig().isLadderDown);
    EXPECT_TRUE(child.Shown("Interior"));
    h.Seconds(1.5f);
    EXPECT_EQ(RungsShown(), 15);
    Shoot("3_climbing");

    // Each climbs down to the field and walks away; the next follows.
    ASSERT_TRUE(h.Until([&] { return child.Shown("FrontPoseBoy"); }, 3.0f));
    EXPECT_FALSE(child.Shown("Boy"));
    EXPECT_TRUE(child.Shown("Girl"));
    ASSERT_TRUE(h.Until([&] { return child.Shown("FrontPoseGirl1"); }, 7.0f));
    EXPECT_NEAR(child.Where("FrontPoseBoy").x, HeliCrashSceneManager::kBoyWalksTo, 1e-3f);
    Shoot("4_walking_away");

    // Ladder up and the crash.
    WaitForTheCrash();
    EXPECT_EQ(RungsShown(), 0);
    EXPECT_FALSE(Rig().isLadderDown);
    EXPECT_FALSE(child.Shown("Body"));
    EXPECT_TRUE(child.Shown("DamageHeli"));
    EXPECT_TRUE(child.Shown("HelicopterFire"));
    EXPECT_FALSE(Rig().Fan->GetComponent<engine::Animator>()->enabled());
    EXPECT_NEAR(HeliAt().y, HeliCrashSceneManager::kFallY, 1e-3f);
    EXPECT_FALSE(Playing("HelicopterSound"));
    EXPECT_FALSE(Playing("HooterSound"));

    // A second later the fire engine's stage; the wreck moves only once its look has ended.
    ASSERT_TRUE(h.Until([&] { return child.Shown("FireScene"); }, 1.5f));
    EXPECT_FALSE(child.Shown("CrashCanvas"));
    h.Seconds(1.0f);
    EXPECT_NEAR(HeliAt().y, HeliCrashSceneManager::kFallY, 1e-3f);
    EXPECT_TRUE(child.Shown("FrontPoseGirl"));
    WaitForTheFireEngine();
    // The fire engine comes with its siren, as in its own street.
    EXPECT_FLOAT_EQ(LoopVolume("HooterSound"), FireSceneManager::kHooterVolume);
    EXPECT_FALSE(child.Shown("FrontPoseBoy"));
    EXPECT_FALSE(child.Shown("FrontPoseGirl1"));
    EXPECT_NEAR(HeliAt().x, HeliCrashSceneManager::kWreckSeen.x, 1e-3f);
    EXPECT_NEAR(HeliAt().y, HeliCrashSceneManager::kWreckSeen.y, 1e-3f);
    EXPECT_FLOAT_EQ(child.Object("Heli").transform().localScale().x, HeliCrashSceneManager::kWreckSeenScale);
    EXPECT_FALSE(child.Shown("SkipButton"));

    PutTheWreckOut();
    EXPECT_TRUE(h.Logged("Level Completed!"));
    EXPECT_EQ(RescueFireLevelManager::Instance->tempcount, 3);
    EXPECT_TRUE(SavedMission(h, kVehicle));
    ASSERT_TRUE(h.Until([&] { return SceneRequested(h, "WashScene"); }, 6.0f));
    EXPECT_TRUE(h.UnexpectedErrors().empty());
}

TEST_F(Level7Test, TheHelicopterAndThePeopleAnswerATapWithoutHoldingTheFlightUp) {
    Open();
    h.Seconds(4.5f);
    const float size = child.Object("Body").transform().localScale().x;
    h.TapObject("Body");
    h.Frames(3);
    EXPECT_GT(child.Object("Body").transform().localScale().x, size);
    EXPECT_EQ(h.world().audio().silent()->Count(engine::AudioCall::Kind::Play, "ItemPick"), 1);
    h.Seconds(0.5f);
    // The tap makes only a passing pulse: the scale must come back to the value read before it, or
    // repeated taps would let the helicopter grow.
    EXPECT_FLOAT_EQ(child.Object("Body").transform().localScale().x, size);
    ASSERT_TRUE(h.Until([&] { return std::abs(HeliAt().x - C().EndPosX) < 1e-3f; }, 2.0f));
    ASSERT_TRUE(h.Until([&] { return child.Shown("FrontPoseBoy"); }, 8.0f));
    h.TapObject("FrontPoseBoy");
    h.Frames(2);
    EXPECT_EQ(h.world().audio().silent()->Count(engine::AudioCall::Kind::Play, "Yeah"), 1);
    WaitForTheCrash();
}

TEST_F(Level7Test, SkipOnAReplayGoesToTheWashWithoutSaving) {
    Singleton::Level.LevelStatus = true;
    Open();
    ASSERT_TRUE(menu.Tap("HeliSkipButton"));
    h.Frames(2);
    EXPECT_FALSE(child.Shown("HeliSkipButton"));
    EXPECT_TRUE(h.Logged("Users: key: Level9: value: Skip"));
    h.Seconds(0.8f);
    // Leaving is delayed: the request must still be absent 0.8 s after Skip and present within
    // another 0.5 s, so it falls between about 0.8 and 1.3 s.
    EXPECT_FALSE(SceneRequested(h, "WashScene"));
    ASSERT_TRUE(h.Until([&] { return SceneRequested(h, "WashScene"); }, 0.5f));
    // This Skip leaves without a save, unlike the fire engine's own SkipButton, which finishes the
    // mission.
    EXPECT_FALSE(SavedMission(h, kVehicle));
}

TEST_F(Level7Test, HomeDuringTheFlightGoesToTheMenu) {
    Open();
    h.Seconds(2.0f);
    ASSERT_TRUE(menu.Tap("HeliHomeButton"));
    ASSERT_TRUE(h.Until([&] { return SceneRequested(h, "MainMenu"); }, 1.0f));
    EXPECT_TRUE(MainMenu::isHome);
    EXPECT_TRUE(h.Logged("Users: key: Level9: value: Home"));
}

TEST_F(Level7Test, TheFireEngineBringsItsOwnButtonsOnceTheWreckBurns) {
    // Makes this a replay, so that the SkipButton tapped below is there; on a first run it stays
    // hidden.
    Singleton::Level.LevelStatus = true;
    Open();
    WaitForTheCrash();
    WaitForTheFireEngine();
    EXPECT_FALSE(child.Shown("HeliHomeButton"));
    EXPECT_TRUE(child.Shown("HomeButton"));
    EXPECT_TRUE(child.Shown("BackButton"));
    // Its Skip finishes the mission through the count, saving it.
    ASSERT_TRUE(menu.Tap("SkipButton"));
    h.Frames(2);
    EXPECT_TRUE(SavedMission(h, kVehicle));
    ASSERT_TRUE(h.Until([&] { return SceneRequested(h, "WashScene"); }, 6.0f));
}

TEST_F(Level7Test, MonkeyNeverBreaksIt) {
    Open();
    const auto counts = harness::Monkey(h, 7).Run(40.0f);
    EXPECT_GT(counts.taps + counts.holds + counts.drags, 0);
    // The monkey may never get as far as the fire stage, and then there is no counter to check.
    // Where there is one, extra touches must not count a fire twice and push the total past its
    // goal.
    if (auto* counter = RescueFireLevelManager::Instance.get()) {
        EXPECT_LE(counter->tempcount, counter->LevelCompleteCount);
    }
}

class Level7Screens : public Level7Test {
protected:
    // GetParam is usable here because gtest sets the parameter before it builds the fixture, and
    // the harness needs the size at construction.
    Level7Screens() : Level7Test(GetParam()) {}
};

TEST_P(Level7Screens, TheWreckCanBeHosedOutOnEveryScreenShape) {
    Open();
    // These fixed waits, 16 seconds in all, only time the pictures. The steps after them wait on
    // the game's state, and go straight on if the crash has already come.
    h.Seconds(5.0f);
    Shoot("2_arrived");
    h.Seconds(3.0f);
    Shoot("3_climbing");
    h.Seconds(8.0f);
    Shoot("4_walking_away");
    WaitForTheCrash();
    WaitForTheFireEngine();
    PutTheWreckOut();
    EXPECT_TRUE(SavedMission(h, kVehicle));
}

INSTANTIATE_TEST_SUITE_P(Shapes, Level7Screens,
                         ::testing::Values(glm::ivec2{1024, 768}, glm::ivec2{1280, 720}, glm::ivec2{2520, 1080},
                                           glm::ivec2{720, 720}),
                         [](const auto& shape) {
                             // gtest needs each name in the suite to be unique, so a size may be
                             // listed only once.
                             return std::to_string(shape.param.x) + "x" + std::to_string(shape.param.y);
                         });

}  // namespace
