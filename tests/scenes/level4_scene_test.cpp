/*
 * Plays the Level4 mission through the harness: the flight and crash, the fires round the wreck,
 * the cabin fires, the passengers' exit and the request for the wash. Shorter cases cover the shut
 * door, the skip button and the way out during the flight. Tests begin with Open; those that fight
 * the outdoor fires then need WaitForTheFireEngine and DriveUp, in that order, before the pipe can
 * be used. The outdoor helpers read the fires from their colliders and keep no count of their own,
 * which lets the long test compare them with the count in PlaneSceneManager.
 */
#include "scenes/level4_scene.h"

#include <string>

#include <gtest/gtest.h>

#include "core/audio_manager.h"
#include "core/parallexing.h"
#include "core/singleton.h"
#include "engine/box_collider.h"
#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/audio.h"
#include "engine/audio_source.h"
#include "engine/silent_audio_backend.h"
#include "engine/sprite_renderer.h"
#include "engine/world.h"
#include "missions/fire/fire_scene_manager.h"
#include "missions/fire/indoor_scene_manager.h"
#include "missions/fire/rescue_fire_level_manager.h"
#include "missions/rescue/plane_scene_manager.h"
#include "tests/support/fueling_child.h"
#include "tests/support/game_statics.h"
#include "tests/support/harness.h"
#include "tests/support/hose_child.h"
#include "tests/support/menu_child.h"
#include "tests/support/saved_mission.h"

namespace {

using harness::SceneRequested;

// The fires are named from 1, so the loops below run from 1 up to and including this number.
constexpr int kWreckFires = PlaneSceneManager::kFiresRoundTheWreck;

using harness::SavedMission;

class Level4Test : public ::testing::Test {
protected:
    void SetUp() override {
        harness::ResetGameStatics();
        Singleton::isSelected = true;
        // The same index is handed to SavedMission at the end of the long test, so the two have to
        // change together.
        Singleton::SelectedLevel = 3;
    }
    void TearDown() override { harness::ResetGameStatics(); }

    void Open() {
        ASSERT_TRUE(h.Load("Level4"));
        ASSERT_TRUE(h.Until([&] { return h.world().Find("LoadingPanel") == nullptr; }, 5.0f));
    }
    // Dereferences Instance without a check, so call it only once Open has loaded the scene.
    PlaneSceneManager& P() { return *PlaneSceneManager::Instance; }
    // The crash, the hand-over and the look over the wreck, until the truck may drive.
    void WaitForTheFireEngine() {
        // Instance is tested before startGame because the wait begins during the flight, when the
        // fire scene's manager may not exist yet.
        ASSERT_TRUE(
            h.Until([&] { return FireSceneManager::Instance && FireSceneManager::Instance->startGame; }, 20.0f));
    }
    void DriveUp() {
        ASSERT_TRUE(menu.Tap("AccelerateButton"));
        ASSERT_TRUE(h.Until([&] { return !FireSceneManager::Instance->isLeft; }, 10.0f));
        h.Seconds(0.5f);
        // The truck's own panel, then its water switch, then the outlet.
        h.TapObject("ControlPanel");
        h.Frames(1);
        ASSERT_TRUE(menu.Tap("WaterSwitch"));
        // The water needs time after the switch. isWater is asserted before the outlet is tapped,
        // so a failure here points at the switch and not at the pipe.
        h.Seconds(1.1f);
        ASSERT_TRUE(FireSceneManager::Instance->isWater);
        h.TapObject("Water");
        h.Frames(2);
        ASSERT_TRUE(child.Shown("Pipe"));
    }
    bool Burning(int i) {
        // The collider on the fire's box decides, not its picture: for i = 3 the object is
        // Fire3Box, and a disabled collider counts as out.
        auto* box = child.Object("Fire" + std::to_string(i) + "Box").GetComponent<engine::Collider>();
        return box->enabled();
    }
    // Holds the water under one fire until it is out.
    void Spray(int i) {
        // The pointer stays down from here until Release, and the frame in between lets the game
        // take the press before the drag starts.
        h.Press(h.ScreenOfObject("Pipe"));
        h.Frames(1);
        const glm::vec3 at = child.Where("Fire" + std::to_string(i));
        // Just under the fire: the wreck burns low, and further down are the drive buttons.
        child.Glide(h.ScreenOfObject("Pipe"), h.ScreenOf({at.x, at.y - 2.0f, 0}), 0.5f);
        // The result of the wait is dropped on purpose; the check that follows asks Burning again
        // and reports where the nozzle ended up.
        h.Until([&] { return !Burning(i); }, 4.0f);
        // ADD_FAILURE records the failure and carries on, unlike an ASSERT, which would return
        // with the pointer still held down and upset the next spray.
        if (Burning(i)) {
            const glm::vec3 nozzle = child.Where("Pipe");
            ADD_FAILURE() << "Fire" << i << " at " << at.x << "," << at.y << " is still burning; the nozzle got to "
                          << nozzle.x << "," << nozzle.y;
        }
        h.Release();
        h.Frames(2);
    }
    // The count is the total that should be out, not how many more to spray: PutOut(kWreckFires -
    // 1) followed by PutOut(kWreckFires) sprays only what is left, and PutOut(0) sprays nothing.
    // Out is asked again before each fire, so a neighbour put out by the same water counts towards
    // the total.
    void PutOut(int count) {
        for (int i = 1; i <= kWreckFires && Out() < count; ++i)
            if (Burning(i)) Spray(i);
    }
    int Out() {
        int out = 0;
        for (int i = 1; i <= kWreckFires; ++i) out += Burning(i) ? 0 : 1;
        return out;
    }
    // Counts calls of one kind for a clip, so a result above 0 for Play says that the sound was
    // started, not that it is still playing.
    int Sounds(engine::AudioCall::Kind kind, const std::string& clip) {
        return h.world().audio().silent()->Count(kind, clip);
    }
    // The volume of the clip's looping channel, or -1 while it does not loop.
    float LoopVolume(const std::string& clip) {
        // Channels are matched by the name of their game object, which has to equal the clip's
        // name. The -1 lies outside the range of real volumes, so a missing loop can't pass for a
        // quiet one.
        for (const engine::AudioSource* channel : AudioManager::instance->Channels())
            if (channel->gameObject().name() == clip && channel->isPlaying() && channel->loop()) return channel->volume();
        return -1.0f;
    }
    bool DoorTappable() { return child.Object("Door").GetComponent<engine::BoxCollider>()->enabled(); }
    // Taps the place where the door's picture stands whether or not the collider is enabled, so it
    // serves the tests of the shut door as well.
    void TapDoor() {
        h.TapWorld(child.Object("DoorPicture").transform().position());
        h.Frames(2);
    }

    harness::Harness h;
    harness::FuelingChild child{h};
    harness::MenuChild menu{h};
    harness::HoseChild hose{h};
};

TEST_F(Level4Test, ThePlaneCrashesTheWreckIsHosedOutTheCabinIsPutOutAndThePassengersWalkOut) {
    Open();
    EXPECT_FALSE(child.Shown("PlaneSkipButton"));
    EXPECT_TRUE(child.Shown("PlaneHomeButton"));
    EXPECT_FALSE(child.Shown("FireScene"));
    EXPECT_FALSE(child.Shown("PlaneIndoorScene"));
    auto* fields = child.Object("Fields").GetComponent<Parallexing>();

    // The engine fails as the plane starts to shake: the sound's wait runs beside the flight's.
    const float cruise = child.Object("Plane").transform().localPosition().y;
    auto failing = [&] { return Sounds(engine::AudioCall::Kind::Play, "AeroplanSound"); };
    ASSERT_TRUE(h.Until([&] { return failing() > 0; }, 4.0f));
    // On the same frame the shake has just begun: up a little, not yet dropping.
    EXPECT_GE(child.Object("Plane").transform().localPosition().y, cruise);
    EXPECT_LE(child.Object("Plane").transform().localPosition().y, cruise + 0.05f);
    EXPECT_EQ(child.Object("Plane").transform().localEulerAngles().z, 0.0f);
    // The check on the first frame also passes at exactly the cruising height; two frames later
    // the plane has to be strictly above it, which shows that the shake really moves it.
    h.Frames(2);
    EXPECT_GT(child.Object("Plane").transform().localPosition().y, cruise);
    EXPECT_GT(Sounds(engine::AudioCall::Kind::Play, "PlaneMoving"), 0);

    // The engine fails, the plane dives, the gear comes down and the front leg breaks.
    ASSERT_TRUE(h.Until([&] { return fields->isPlaneCrashed; }, 12.0f));
    EXPECT_EQ(child.Object("Plane").GetComponent<engine::SpriteRenderer>()->sprite, P().CrashedPlane);
    EXPECT_EQ(child.Object("FrontWheel").GetComponent<engine::SpriteRenderer>()->sprite, P().DamageWheel);
    EXPECT_NEAR(child.Object("Plane").transform().localPosition().y, -4.01f, 1e-4f);
    EXPECT_TRUE(child.Shown("CrashFlames"));
    // The sky stops where it was.
    const float sky = child.Object("Sky").GetComponent<ScrollingSpriteRenderer>()->textureOffset.x;
    h.Seconds(1.1f);
    EXPECT_FLOAT_EQ(child.Object("Sky").GetComponent<ScrollingSpriteRenderer>()->textureOffset.x, sky);
    EXPECT_NEAR(child.Object("Plane").transform().localPosition().x, -0.69f, 1e-3f);

    WaitForTheFireEngine();
    EXPECT_FLOAT_EQ(LoopVolume("HooterSound"), FireSceneManager::kHooterVolume);
    EXPECT_FALSE(child.Shown("PlaneScene"));
    EXPECT_TRUE(child.Shown("FireTruck"));
    EXPECT_FALSE(DoorTappable());
    DriveUp();

    // One fire short of the full number is the closest the door can come to opening, so it is
    // checked here that both the collider and the indicator are still off.
    PutOut(kWreckFires - 1);
    ASSERT_EQ(Out(), kWreckFires - 1);
    EXPECT_EQ(P().tempLevelcount, kWreckFires - 1);
    EXPECT_FALSE(DoorTappable());
    EXPECT_FALSE(child.Shown("DoorIndicator"));
    PutOut(kWreckFires);
    ASSERT_EQ(Out(), kWreckFires);

    // The eighth fire opens the way in; the count starts again for the cabin.
    EXPECT_TRUE(DoorTappable());
    EXPECT_TRUE(child.Shown("DoorIndicator"));
    EXPECT_FALSE(child.Shown("ProgressBar"));
    EXPECT_EQ(P().tempLevelcount, 0);
    EXPECT_TRUE(h.Logged("Video Ad Call"));

    // Indicator and collider must be off right after the tap, though the cabin may take up to two
    // seconds to appear; a second tap in between finds nothing to hit.
    TapDoor();
    EXPECT_FALSE(child.Shown("DoorIndicator"));
    EXPECT_FALSE(DoorTappable());
    ASSERT_TRUE(h.Until([&] { return h.Logged("Indoor Plane!"); }, 2.0f));
    EXPECT_TRUE(child.Shown("PlaneIndoorScene"));
    EXPECT_FALSE(child.Shown("FireScene"));
    EXPECT_FALSE(child.Shown("FireTruck"));
    EXPECT_TRUE(child.Shown("Boy"));
    EXPECT_TRUE(child.Shown("Girl"));
    EXPECT_FALSE(child.Shown("BoyBackPose"));
    EXPECT_FALSE(child.Shown("GirlBackPose"));
    EXPECT_TRUE(child.Shown("IndoorPipe"));
    EXPECT_FALSE(child.Shown("SkipButton"));
    EXPECT_GT(Sounds(engine::AudioCall::Kind::Play, "Fire2Sound"), 0);

    // The cabin's fires count from 0: the last one sends the passengers out and saves the rescue.
    const int cabinFires = IndoorSceneManager::Instance->MaxLevelCount;
    // With a count of 0 the loop below would not run at all and its checks would say nothing.
    ASSERT_GT(cabinFires, 0);
    for (int i = 1; i <= cabinFires; ++i) {
        const std::string fire = "IndoorFire" + std::to_string(i);
        if (hose.Burning(fire)) hose.Spray("IndoorPipe", fire);
        EXPECT_FALSE(hose.Burning(fire)) << fire;
        // After round i the count has to be exactly i, so the cabin fires must go out one at a
        // time: if the water for IndoorFire1 reached IndoorFire2 too, the count would be 2 in
        // round 1. The last round is left out because finishing sets the count back to 0, as
        // checked below.
        if (i < cabinFires) {
            EXPECT_EQ(P().tempLevelcount, i);
        }
    }
    EXPECT_TRUE(h.Logged("Indoor Scene Completed!"));
    EXPECT_GT(Sounds(engine::AudioCall::Kind::Stop, "Fire2Sound"), 0);
    EXPECT_EQ(P().tempLevelcount, 0);
    EXPECT_FALSE(child.Shown("Boy"));
    EXPECT_FALSE(child.Shown("Girl"));
    EXPECT_FALSE(child.Shown("IndoorPipe"));
    EXPECT_TRUE(child.Shown("GirlBackPose"));
    EXPECT_TRUE(child.Shown("BoyBackPose"));
    EXPECT_TRUE(Singleton::Level.LevelStatus);
    EXPECT_TRUE(SavedMission(h, 3));
    // The girl goes out first, then the boy.
    h.Seconds(1.1f);
    EXPECT_FALSE(child.Shown("GirlBackPose"));
    EXPECT_TRUE(child.Shown("BoyBackPose"));
    h.Seconds(2.0f);
    EXPECT_FALSE(child.Shown("BoyBackPose"));
    EXPECT_EQ(h.world().currentScene(), "Level4");
    ASSERT_TRUE(h.Until([&] { return SceneRequested(h, "WashScene"); }, 3.0f));
    EXPECT_TRUE(h.UnexpectedErrors().empty());
}

TEST_F(Level4Test, TheDoorTappedBeforeTheFiresAreOutDoesNothing) {
    Open();
    WaitForTheFireEngine();
    DriveUp();
    // The first round taps with no fire put out, the second with a single one left. Both use the
    // same run, so the second also shows that the earlier tap had no late effect.
    for (int out : {0, kWreckFires - 1}) {
        PutOut(out);
        // Read after the spraying and just before the tap, so only a turn caused by the tap can
        // make a difference.
        const glm::vec3 turned = child.Object("Door").transform().localEulerAngles();
        TapDoor();
        // In the long test a valid tap leads into the cabin within this time, so a door that had
        // opened would have shown it by now.
        h.Seconds(2.0f);
        EXPECT_FALSE(h.Logged("Indoor Plane!")) << out << " fires out";
        EXPECT_FALSE(P().doorOpened()) << out << " fires out";
        EXPECT_EQ(child.Object("Door").transform().localEulerAngles(), turned) << out << " fires out";
        EXPECT_TRUE(child.Shown("FireScene")) << out << " fires out";
    }
}

// The first field goes into LevelStatus before loading, the second is what the plane's skip button
// should then show.
struct SkipCase {
    bool replay;
    bool shownInTheFlight;
};

class Level4SkipTest : public Level4Test, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(Level4SkipTest, SkipIsOfferedOnReplaysOnlyAndOnlyUntilTheFireEngineComesOut) {
    // Set after the reset in SetUp and before Open, so the scene is loaded with it.
    Singleton::Level.LevelStatus = GetParam().replay;
    Open();
    EXPECT_EQ(child.Shown("PlaneSkipButton"), GetParam().shownInTheFlight);
    WaitForTheFireEngine();
    EXPECT_FALSE(child.Shown("PlaneSkipButton"));
    EXPECT_FALSE(child.Shown("SkipButton"));
    // The extra second catches a skip button that turns up late, after the fire engine's scene has
    // taken over.
    h.Seconds(1.0f);
    EXPECT_FALSE(child.Shown("SkipButton"));
}

INSTANTIATE_TEST_SUITE_P(Runs, Level4SkipTest, ::testing::Values(SkipCase{false, false}, SkipCase{true, true}));

TEST_F(Level4Test, SkipOnAReplayLeavesForTheWashBeforeTheCrashIsPlayedOut) {
    Singleton::Level.LevelStatus = true;
    Open();
    h.Seconds(1.0f);
    ASSERT_TRUE(menu.Tap("PlaneSkipButton"));
    h.Frames(2);
    EXPECT_FALSE(child.Shown("PlaneSkipButton"));
    // The limit is far shorter than the rest of the flight, so reaching the wash in time means
    // that the skip did it.
    ASSERT_TRUE(h.Until([&] { return SceneRequested(h, "WashScene"); }, 1.5f));
    EXPECT_TRUE(h.UnexpectedErrors().empty());
}

// Pairs a stage button with the scene that it has to request.
struct WayOut {
    const char* button;
    const char* scene;
};

class Level4WayOutTest : public Level4Test, public ::testing::WithParamInterface<WayOut> {};

// The flight is ten seconds with nothing to do: the stage buttons are there all the same.
TEST_P(Level4WayOutTest, BackAndHomeWorkDuringTheFlight) {
    Open();
    // Two seconds in, the plane is still flying, well before the fire engine and its own buttons
    // come into play.
    h.Seconds(2.0f);
    ASSERT_TRUE(menu.Tap(GetParam().button));
    ASSERT_TRUE(h.Until([&] { return SceneRequested(h, GetParam().scene); }, 1.0f));
}

INSTANTIATE_TEST_SUITE_P(Buttons, Level4WayOutTest,
                         ::testing::Values(WayOut{"PlaneBackButton", "Fueling"},
                                           WayOut{"PlaneHomeButton", "MainMenu"}));

}  // namespace
