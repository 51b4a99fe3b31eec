/*
 * Runs the lifter through whole assembly scenes: the platform's rise after loading, the puff at a
 * placement, the finale that lowers the vehicle and sends it away, and the buttons that leave
 * early. Open brings a scene to rest and counts OnLevelCompleted, while Finish fires the event
 * that starts the finale. Several tests step the clock through the finale's phases, so a changed
 * duration there changes the sums here. Tests that open several scenes reset the game statics
 * between them.
 */
#include "core/scene_names.h"
#include "stages/assembly/lifter.h"

#include <cmath>

#include <gtest/gtest.h>

#include "core/event_manager.h"
#include "engine/audio.h"
#include "engine/silent_audio_backend.h"
#include "engine/rect_transform.h"
#include "scenes/assembly_scene.h"
#include "stages/assembly/truck_items_controller.h"
#include "tests/stages/assembly/assembly_test_support.h"

namespace {

using engine::GameObject;

class LifterTest : public ::testing::Test {
protected:
    void SetUp() override { assembly_test::ResetStatics(); }
    void TearDown() override { assembly_test::ResetStatics(); }

    Lifter& Open(const std::string& scene) {
        EXPECT_TRUE(assembly_test::LoadReady(h, scene));
        // The rise is over 1.6 s after the overlay goes, as the first test checks, so two seconds
        // leave the platform at rest.
        h.Seconds(2.0f);
        Lifter* l = h.world().FindComponent<Lifter>();
        if (!l) throw std::runtime_error("no lifter");
        // Each call adds a listener, so a test that opens several scenes and counts completions
        // has to reset both the statics and the counter between them.
        EventManager::Instance->OnLevelCompleted.AddListener([this] { ++completed; });
        return *l;
    }
    GameObject& Object(const std::string& name) { return assembly_test::Object(h, name); }
    // Starts the finale without a single part being dragged into place.
    void Finish() { EventManager::Instance->OnTruckAssemblyCompleted.Invoke(); }

    harness::Harness h;
    int completed = 0;
};

TEST_F(LifterTest, ThePlatformStartsDownAndRisesWithTheLegsOnceLoaded) {
    // Loads without Open, because the lowered platform and the legs of zero height can only be
    // seen before the overlay has gone.
    ASSERT_TRUE(h.Load(SceneNames::BoatAssembling));
    Lifter& lifter = *h.world().FindComponent<Lifter>();
    EXPECT_FLOAT_EQ(Object("Plane").transform().position().y, lifter.groundPosY);
    EXPECT_FLOAT_EQ(Object("Pipe1").transform().localScale().y, 0.0f);
    ASSERT_TRUE(h.Until([&] { return h.world().Find("LoadingPanel") == nullptr; }, 4.0f));
    h.Seconds(1.6f);
    EXPECT_FLOAT_EQ(Object("Plane").transform().position().y, lifter.StartPos.y);
    EXPECT_FLOAT_EQ(Object("Pipe4").transform().localScale().y, 1.0f);
    EXPECT_TRUE(Object("Indicator").activeSelf());
}

TEST_F(LifterTest, TheTowTruckTurnsItsWheelsTheOtherWay) {
    struct Row {
        const char* scene;
        float shift;
    };
    for (const Row r : {Row{SceneNames::TowTruckAssembling, 180.0f}, Row{SceneNames::Truck2Assembling, -180.0f}}) {
        Open(r.scene);
        Finish();
        // Lowering 1 s + 1.5 s, bounce 0.5 s, then the shift of 3 s after 1 s.
        h.Seconds(1.0f + 1.5f + 0.5f + 1.0f + 1.5f);
        // The waits add up to 5.5 s: the shift starts at 4 s and lasts 3 s, so half of it is done
        // and the wheel should stand near 90 or -90 degrees.
        const float halfway = Object("FrontWheel").transform().localEulerAngles().z;
        EXPECT_NEAR(halfway, r.shift / 2, 8.0f) << r.scene;
        h.Seconds(1.5f + 0.5f + 0.15f);  // shift done, drive-away spinning 0.15 s
        const float spinning = Object("FrontWheel").transform().localEulerAngles().z;
        // The product is positive only if the wheel now turns against its shift: after a shift of
        // 180 the angle must be negative, after -180 positive.
        EXPECT_GT(spinning * -r.shift, 0.0f) << r.scene;
        assembly_test::ResetStatics();
    }
}

TEST_F(LifterTest, WheelsRollTheWayTheTruckDrives) {
    // On screen: a truck leaving to the right turns its wheels clockwise.
    for (const char* scene : {SceneNames::Truck2Assembling, SceneNames::TowTruckAssembling}) {
        Open(scene);
        Finish();
        h.Seconds(1.0f + 1.5f + 0.5f + 1.0f + 3.0f + 0.5f + 0.2f);  // into the drive away
        // Follows a point on the wheel in world space, so any turning or mirroring by the parents
        // counts. The local angle alone would not show which way the wheel rolls on screen.
        auto rimAngle = [&] {
            const engine::Transform& wheel = Object("FrontWheel").transform();
            const glm::vec3 d = wheel.TransformPoint({0.3f, 0.0f, 0.0f}) - wheel.position();
            return std::atan2(d.y, d.x);
        };
        const float truckX = Object("Truck").transform().position().x;
        const float before = rimAngle();
        h.Frames(1);
        float turned = rimAngle() - before;
        // atan2 jumps between pi and -pi. A rim going from -3.1 to 3.1 reads as a turn of 6.2, and
        // taking off a full circle gives about -0.08, a small clockwise step.
        if (turned > 3.14159f) turned -= 6.28318f;
        if (turned < -3.14159f) turned += 6.28318f;
        EXPECT_GT(Object("Truck").transform().position().x, truckX) << scene;
        EXPECT_LT(turned, 0.0f) << scene << " wheels roll backwards";
        assembly_test::ResetStatics();
    }
}

TEST_F(LifterTest, ATruckWithoutWheelsOrSmokeStillDrivesOff) {
    Lifter& lifter = Open(SceneNames::Truck1Assembling);
    // Cleared only after Open, so the scene is built in full and it is the finale that has to cope
    // with the null pointers.
    lifter.TruckFrontWheel = nullptr;
    lifter.TruckBackWheel1 = nullptr;
    lifter.TruckBackWheel2 = nullptr;
    TruckItemsController::Instance->Smoke = nullptr;
    Finish();
    ASSERT_TRUE(h.Until([&] { return completed == 1; }, 15.0f));
    EXPECT_FLOAT_EQ(Object("Truck").transform().localPosition().x, Lifter::kTruckDriveToX);
    EXPECT_TRUE(Singleton::Level.AssemblingStatus);
}

TEST_F(LifterTest, TheOnePuffHidesTwoSecondsAfterTheFirstPlacement) {
    Open(SceneNames::ShipAssembling);
    GameObject& puff = Object("DropParticle");
    EventManager::Instance->OnitemAssemble.Invoke({1, 1, 0});
    EXPECT_TRUE(puff.activeSelf());
    h.Seconds(1.0f);
    // A second placement moves the same puff but does not extend its time. It is gone 2.05 s after
    // the first placement; a restarted timer would have kept it until 3 s.
    EventManager::Instance->OnitemAssemble.Invoke({3, 2, 0});
    EXPECT_EQ(puff.transform().position(), glm::vec3(3, 2, 0));
    h.Seconds(1.05f);
    EXPECT_FALSE(puff.activeSelf());
}

TEST_F(LifterTest, TheRotorFallsSilentOnceTheHelicopterHasFlownAway) {
    Open(SceneNames::HeliAssembling);
    Finish();
    auto& sounds = *h.world().audio().silent();
    // Waits until the rotor is really heard; otherwise the empty list at the end would also pass
    // for a sound that never started.
    ASSERT_TRUE(h.Until([&] { return !sounds.VoicesOf("HelicopterSound").empty(); }, 5.0f));
    ASSERT_TRUE(h.Until([&] { return completed == 1; }, 20.0f));
    EXPECT_TRUE(sounds.VoicesOf("HelicopterSound").empty()) << "still heard after it left";
}

TEST_F(LifterTest, SkipMovesOnWithoutTheCompletionReport) {
    // Set before the scene opens, since the skip button is expected to be on show once the scene
    // is ready.
    Singleton::Level.AssemblingStatus = true;
    Lifter& lifter = Open(SceneNames::HeliAssembling);
    ASSERT_TRUE(Object("SkipButton").activeSelf());
    lifter.Skip();
    EXPECT_TRUE(lifter.isSkip);
    // Skipping still fires OnLevelCompleted once, so the game moves on; only the reported value
    // differs, Skip in place of Completed.
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(h.Logged("Event: Users: key: Assembling-"));
    EXPECT_TRUE(h.Logged(": value: Skip"));
    EXPECT_FALSE(h.Logged(": value: Completed"));
}

TEST_F(LifterTest, HomeButtonsReportAndGoToTheMenu) {
    struct Row {
        const char* button;
        const char* value;
        bool isHome;
    };
    for (const Row r : {Row{"BackButton", ": value: Back", false}, Row{"HomeButton", ": value: Home", true}}) {
        // Starts as true so that clearing it is visible. Both buttons lead to the menu, but the
        // home button must also clear this flag.
        Singleton::isSelected = true;
        Open(SceneNames::Truck3Assembling);
        h.Tap(Object(r.button).GetComponent<engine::RectTransform>()->screenCenter());
        EXPECT_TRUE(h.Logged(r.value)) << r.button;
        EXPECT_EQ(h.world().currentScene(), SceneNames::MainMenu) << r.button;
        // The menu consumes isHome as it starts; the cleared run is what stays visible.
        if (r.isHome) {
            EXPECT_FALSE(Singleton::isSelected);
        }
        assembly_test::ResetStatics();
    }
}

// How a vehicle leaves is the builder's data, not something read from the scene's name.
TEST_F(LifterTest, TheDepartureIsTheScenesDataWhateverItsName) {
    struct Row {
        Lifter::Departure departure;
        bool flies, drives;
    };
    for (const Row r : {Row{Lifter::Departure::Stay, false, false}, Row{Lifter::Departure::DriveOff, false, true},
                        Row{Lifter::Departure::FlyAway, true, false}}) {
        // The builder below keeps a reference to this data, so it must live until Open has loaded
        // the scene in the same pass. The vehicle is a helicopter in all three rows, so only the
        // departure value can explain the difference.
        scenes::AssemblySceneData data{"Workshop", Vehicles::Helicopter, 1.0f, r.departure};
        h.world().scenes().Register("Workshop", [&data](engine::World& w) { scenes::BuildAssemblyScene(w, data); });
        Lifter& lifter = Open("Workshop");
        // The scene name is registered again in each pass; this check would catch a builder left
        // over from the pass before.
        EXPECT_EQ(lifter.departure, r.departure);
        const glm::vec3 start = Object("Truck").transform().localPosition();
        Finish();
        ASSERT_TRUE(h.Until([&] { return completed == 1; }, 15.0f)) << static_cast<int>(r.departure);
        const glm::vec3 end = Object("Truck").transform().localPosition();
        EXPECT_EQ(end.y > start.y + 1.0f, r.flies);
        // Flying away also carries the vehicle to the right, so only the height tells it from
        // driving off. Staying does neither, yet the level must still complete.
        EXPECT_EQ(end.x > start.x + 5.0f, r.drives || r.flies);
        assembly_test::ResetStatics();
        completed = 0;
    }
}

// The finale is one script on the Lifter: gone with it, nothing more happens.
TEST_F(LifterTest, TheFinaleEndsWithTheLifter) {
    Lifter& lifter = Open(SceneNames::Truck2Assembling);
    Finish();
    h.Seconds(3.2f);  // lowered, hopping
    h.world().Destroy(lifter.gameObject());
    // This takes the clock to 13.2 s after Finish, well past the 7.5 s at which the drive away
    // would begin, so a finale that had outlived its lifter would show in the checks below.
    h.Seconds(10.0f);
    EXPECT_EQ(completed, 0);
    EXPECT_LT(Object("Truck").transform().localPosition().x, Lifter::kTruckDriveToX);
}

}  // namespace
