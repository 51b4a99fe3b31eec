/*
 * Drives a Vehicle through scripted time in a small world and checks what can be seen and heard of
 * it: wheel angles, the body's height, ladder sounds, blinking lights and what the scene
 * controller is told. Apart from the bare-rig test, each test calls Build, which registers and
 * loads a "Rig" scene and leaves pointers to the vehicle and to a FakeScene controller in the
 * fixture. The test then calls the rig's methods or moves the truck onto the spots, steps the
 * harness clock, and reads the objects by name. Time has to be stepped after a call before its
 * motion can be measured, as the vehicle's tweens run with the world.
 */
#include "core/vehicle.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/audio_manager.h"
#include "core/vehicle_scene.h"
#include "engine/audio.h"
#include "engine/box_collider_2d.h"
#include "engine/camera.h"
#include "engine/silent_audio_backend.h"
#include "engine/sprite_renderer.h"
#include "engine/world.h"
#include "tests/support/harness.h"

namespace {

using engine::GameObject;
using Rules = VehicleScene::SpinRules;

// Makes 500 equal samples, enough for a clip that can be started. What matters is the name, which
// Played and Stopped look for in the audio log.
AudioManager::Clip Tone(const std::string& name) {
    std::vector<float> samples(500, 0.25f);
    return engine::AudioClip::FromFloat(name, samples, 1, 1000);
}

// A scene controller as the fueling, fire and car-accident scenes have them: it sets the
// spin rules and writes down what the rig tells it.
class FakeScene : public engine::Component, public VehicleScene {
public:
    Rules rules = Rules::Default;
    Vehicles kind = Vehicles::Truck1;
    bool showsTowIndicator = false;
    bool keepsFireSpot = false;
    std::vector<std::string> heard;

    Rules spinRules() const override { return rules; }
    Vehicles fueledKind() const override { return kind; }
    void OnFireSpotEntered(Vehicle&, GameObject& spot) override {
        heard.push_back("fire spot " + spot.name());
        // The vehicle has hidden the spot by the time it calls this, so switching it on again here
        // wins and the spot stays. DrivingOffASpotTheControllerKeptIsLeavingIt depends on that
        // order.
        if (keepsFireSpot) spot.SetActive(true);
    }
    void OnFireSpotLeft(Vehicle&, GameObject& spot) override { heard.push_back("left " + spot.name()); }
    bool OnTowSpotEntered(Vehicle&, GameObject&) override {
        heard.push_back("tow spot");
        // The vehicle hides the tow spot when this returns true and leaves it in view when it
        // returns false.
        return showsTowIndicator;
    }
    void OnLadderMoved(Vehicle&, bool out) override { heard.push_back(out ? "ladder out" : "ladder in"); }
};

// What a test may vary in the rig. The defaults give an idling truck with all its parts and a
// controller, so a test names just what differs. Designated initialisers must follow the order of
// these fields.
struct Shape {
    bool idle = true;  // PlayAnimationOnStart off
    bool thirdWheel = true;
    bool ladder = true;
    bool scene = true;
    std::string tag = "Untagged";
};

// The rest places of body and ladder are not zero, so a motion that worked from the origin instead
// of from the starting place would fail the height checks.
constexpr float kBodyY = 0.4f;
constexpr glm::vec3 kLadderAt{0.5f, 1.2f, 0.0f};
// The truck's box reaches from x = -1 to 1 at the start, so the spots lie well clear of it until a
// test moves the truck here.
constexpr glm::vec3 kSpotAt{6.0f, 0.0f, 0.0f};
constexpr float kTol = 0.02f;

class VehicleTest : public ::testing::Test {
protected:
    // The audio manager is reached through static state, so it is cleared on both sides of a test:
    // nothing comes in from an earlier one and nothing is left for the next.
    void SetUp() override { AudioManager::ResetForTests(); }
    void TearDown() override { AudioManager::ResetForTests(); }

    void Build(const Shape& shape) {
        // The builder runs later, when the scene is loaded, and stays registered after Build
        // returns. It therefore holds its own copy of the shape, which is often a temporary of the
        // caller.
        h.world().scenes().Register("Rig", [this, shape](engine::World& w) {
            auto& cam = w.CreateObject("Main Camera");
            cam.transform().SetLocalPosition({0, 0, engine::Camera::kDefaultZ});
            cam.AddComponent<engine::Camera>();
            auto& am = w.CreateObject("AudioManager").AddComponent<AudioManager>();
            am.LadderMove = Tone("LadderMove");
            am.LadderDown = Tone("LadderDown");
            // Without a controller the pointer is left as it was, which is why tests that build in
            // a loop set it back to null themselves.
            if (shape.scene) scene = &w.CreateObject("Controller").AddComponent<FakeScene>();

            auto& truck = w.CreateObject("Truck");
            truck.SetTag(shape.tag);
            auto& area = truck.AddComponent<engine::BoxCollider2D>();
            area.isTrigger = true;
            area.size = {2.0f, 1.0f};
            auto part = [&](const char* name, glm::vec3 at = {}) -> GameObject& {
                auto& o = w.CreateObject(name, &truck);
                o.transform().SetLocalPosition(at);
                return o;
            };
            // The component is added first and its parts are wired afterwards, so the vehicle must
            // not read them while it is being added. The check of stratBodyPos right after loading
            // shows that it reads the body's place later.
            Vehicle& v = truck.AddComponent<Vehicle>();
            v.PlayAnimationOnStart = !shape.idle;
            v.Body = &part("Body", {0, kBodyY, 0});
            v.FontWheel = &part("FrontWheel", {1, -0.5f, 0});
            v.BackWheel1 = &part("BackWheel1", {-1, -0.5f, 0});
            if (shape.thirdWheel) v.BackWheel2 = &part("BackWheel2", {-0.3f, -0.5f, 0});
            if (shape.ladder) v.Ladder = &part("Ladder", kLadderAt);
            v.ControlPanel = &part("ControlPanel");
            v.Light1 = &part("Light1");
            v.Light2 = &part("Light2");
            auto& hooter = part("Hooter");
            hooter.AddComponent<engine::SpriteRenderer>();
            v.Hooter = &hooter;

            // Both spots share one place and differ in nothing but their names, so a truck moved
            // to kSpotAt reaches the two together and has to tell them apart by name.
            for (const char* name : {"Trigger", "towTrigger"}) {
                auto& spot = w.CreateObject(name);
                spot.transform().SetLocalPosition(kSpotAt);
                auto& box = spot.AddComponent<engine::BoxCollider2D>();
                box.isTrigger = true;
            }
        });
        // GoogleTest's ASSERT macros need a function that returns void, so Build hands its results
        // over in the fixture's fields.
        ASSERT_TRUE(h.Load("Rig"));
        rig = h.world().FindComponent<Vehicle>();
        ASSERT_NE(rig, nullptr);
    }

    // The name must exist in the rig, as the result is dereferenced unchecked. Tests also use this
    // for spots and lights that are switched off.
    GameObject& O(const char* name) { return *h.world().Find(name, true); }
    float Y(const char* name) { return O(name).transform().localPosition().y; }
    // Tests expect both 300 and -10 from this, so the angle has to come back as it was turned,
    // signed and not folded into one range.
    float Turn(const char* name) { return O(name).transform().localEulerAngles().z; }
    // Searches the whole call log since the start or the last ClearCalls, so it tells that a clip
    // was started but not when. The loop flag must match too: the tests expect LadderMove to play
    // once and LadderDown to loop.
    bool Played(const char* clip, bool loop) {
        for (const auto& c : h.world().audio().silent()->calls())
            if (c.kind == engine::AudioCall::Kind::Play && c.clip == clip && c.loop == loop) return true;
        return false;
    }
    bool Stopped(const char* clip) {
        for (const auto& c : h.world().audio().silent()->calls())
            if (c.kind == engine::AudioCall::Kind::Stop && c.clip == clip) return true;
        return false;
    }
    bool Heard(const std::string& what) {
        return scene && std::find(scene->heard.begin(), scene->heard.end(), what) != scene->heard.end();
    }

    // The harness owns the world; the two pointers below point into its loaded scene and go stale
    // when another scene replaces it.
    harness::Harness h;
    Vehicle* rig = nullptr;
    FakeScene* scene = nullptr;
};

TEST_F(VehicleTest, IdlingBouncesTheBodyWithTheFlashEasingAndPulsesPanelAndWheels) {
    Build({});
    EXPECT_FLOAT_EQ(rig->stratBodyPos, kBodyY);
    h.Seconds(0.25f);
    // Flash with the default overshoot is one straight run: halfway up at half time.
    EXPECT_NEAR(Y("Body"), kBodyY + 0.15f, kTol);
    h.Seconds(0.25f);
    EXPECT_NEAR(Y("Body"), kBodyY + Vehicle::kBounceHeight, kTol);
    // Panel and wheels reach their largest scale at the same half second as the body its top. The
    // wheels pulse without turning, hence the exact zero angle.
    EXPECT_NEAR(O("ControlPanel").transform().localScale().x, Vehicle::kPulseScale, 0.005f);
    for (const char* wheel : {"FrontWheel", "BackWheel1", "BackWheel2"}) {
        EXPECT_NEAR(O(wheel).transform().localScale().y, Vehicle::kPulseScale, 0.005f) << wheel;
        EXPECT_FLOAT_EQ(Turn(wheel), 0.0f) << wheel;
    }
    h.Seconds(0.5f);
    EXPECT_NEAR(Y("Body"), kBodyY, kTol);
}

TEST_F(VehicleTest, PlayAnimationOnStartDrivesAtOnce) {
    Build({.idle = false});
    h.Seconds(0.15f);
    // 600 degrees a second for 0.15 s is 90 degrees. The panel's scale of exactly 1 shows that the
    // idle pulse did not start.
    EXPECT_NEAR(Turn("FrontWheel"), 90.0f, 4.0f);
    EXPECT_NEAR(Y("Body"), kBodyY + 0.15f, kTol);
    EXPECT_FLOAT_EQ(O("ControlPanel").transform().localScale().x, 1.0f);
}

TEST_F(VehicleTest, DrivingSpinsAtSixHundredDegreesASecondAndStoppingKeepsTheAngle) {
    Build({});
    // After 0.2 s of the 0.5 s rise the body is about 0.12 above its place. Were it not put back,
    // the drive bounce would take that height as its base.
    h.Seconds(0.2f);
    rig->MoveForward();
    EXPECT_FLOAT_EQ(Y("Body"), kBodyY);  // put back before the drive bounce
    // The drive bounce runs up and down every 0.3 s.
    h.Seconds(0.3f);
    EXPECT_NEAR(Y("Body"), kBodyY + Vehicle::kBounceHeight, kTol);
    h.Seconds(0.2f);
    // 0.3 s and 0.2 s of driving make 0.5 s, and 600 degrees a second gives 300.
    EXPECT_NEAR(Turn("FrontWheel"), 300.0f, 6.0f);
    EXPECT_NEAR(Turn("BackWheel2"), 300.0f, 6.0f);

    rig->StopForward();
    EXPECT_FLOAT_EQ(Y("Body"), kBodyY);
    const float stoppedAt = Turn("FrontWheel");
    h.Seconds(0.25f);
    EXPECT_FLOAT_EQ(Turn("FrontWheel"), stoppedAt);
    EXPECT_NEAR(Y("Body"), kBodyY + 0.15f, kTol);  // the idle bounce again, 0.5 s up

    // The next spin starts from 0, not from where the wheel stopped.
    rig->MoveReverse();
    h.Frames(1);
    // One frame is a sixtieth of a second, or 10 degrees. Going on from the old angle would give
    // about 290 instead.
    EXPECT_NEAR(Turn("FrontWheel"), -10.0f, 1.0f);
}

TEST_F(VehicleTest, StopAfterReverseRestoresTheIdleBounceAsAfterForward) {
    Build({});
    rig->MoveReverse();
    h.Seconds(0.15f);
    EXPECT_LT(Turn("BackWheel1"), -80.0f);
    // StopForward ends a reverse drive as well; there is one stop for both directions.
    rig->StopForward();
    EXPECT_FALSE(rig->forwrardTweening.IsActive());
    EXPECT_FALSE(rig->back1forwrardWheelTweening.IsActive());
    EXPECT_TRUE(rig->idleTweening.IsActive());
    const float wheel = Turn("BackWheel1");
    h.Seconds(0.5f);
    EXPECT_FLOAT_EQ(Turn("BackWheel1"), wheel);
    EXPECT_NEAR(Y("Body"), kBodyY + Vehicle::kBounceHeight, kTol);
}

TEST_F(VehicleTest, DrivingAgainReplacesTheSpinsInsteadOfStackingThem) {
    Build({});
    rig->MoveForward();
    rig->MoveForward();
    rig->MoveVehicle();
    h.Seconds(0.3f);
    // One spin covers 180 degrees in 0.3 s however often driving was started. A replaced spin that
    // was still running would also turn the wheel after StopForward, which the last check would
    // catch.
    EXPECT_NEAR(Turn("FrontWheel"), 180.0f, 4.0f);
    rig->StopForward();
    const float wheel = Turn("FrontWheel");
    h.Seconds(0.3f);
    EXPECT_FLOAT_EQ(Turn("FrontWheel"), wheel);
}

TEST_F(VehicleTest, SpinAnglesFollowTheSceneTheKindAndTheTruckTag) {
    struct SpinRow {
        bool scene;
        Rules rules;
        Vehicles kind;
        const char* tag;
        float forward, reverse;
    };
    // Rows pair a rule with a kind or tag that another rule reacts to, to show that it is ignored.
    // Default, or no controller, gives 180 and -180 even for a tow truck tagged "truck". Fueling
    // goes by the kind: the tow truck turns -180 both ways. CarAccident goes by the tag: "truck"
    // swaps the two signs, while a tow truck without it keeps the usual ones.
    const SpinRow rows[] = {
        {false, Rules::Default, Vehicles::Truck1, "truck", 180, -180},
        {true, Rules::Default, Vehicles::TowTruck, "truck", 180, -180},
        {true, Rules::Fueling, Vehicles::Truck1, "Untagged", 180, -180},
        {true, Rules::Fueling, Vehicles::Helicopter, "Untagged", 180, -180},
        {true, Rules::Fueling, Vehicles::TowTruck, "Untagged", -180, -180},
        {true, Rules::CarAccident, Vehicles::TowTruck, "Untagged", 180, -180},
        {true, Rules::CarAccident, Vehicles::Truck1, "truck", -180, 180},
    };
    for (const SpinRow& r : rows) {
        Build({.scene = r.scene, .tag = r.tag});
        if (scene) {
            // The rules change after the scene has loaded, so the vehicle has to ask the
            // controller when it moves and not keep an answer from its start.
            scene->rules = r.rules;
            scene->kind = r.kind;
        }
        SCOPED_TRACE(testing::Message() << "rules " << static_cast<int>(r.rules) << " kind " << static_cast<int>(r.kind)
                                        << " tag " << r.tag);
        EXPECT_FLOAT_EQ(rig->ForwardSpinAngle(), r.forward);
        EXPECT_FLOAT_EQ(rig->ReverseSpinAngle(), r.reverse);
        // And by its effect on the figure: a third of a spin one way or the other.
        rig->MoveForward();
        // Six frames are 0.1 s of a 0.3 s spin, so a 180 degree spin stands at 60.
        h.Frames(6);
        EXPECT_NEAR(Turn("FrontWheel"), r.forward / 3, 4.0f);
        rig->MoveReverse();
        h.Frames(6);
        EXPECT_NEAR(Turn("FrontWheel"), r.reverse / 3, 4.0f);
        scene = nullptr;
    }
}

TEST_F(VehicleTest, TwoWheelsAndNoLadderStillDrive) {
    Build({.thirdWheel = false, .ladder = false});
    rig->MoveForward();
    h.Seconds(0.15f);
    EXPECT_NEAR(Turn("FrontWheel"), 90.0f, 4.0f);
    EXPECT_NEAR(Turn("BackWheel1"), 90.0f, 4.0f);
    EXPECT_FALSE(rig->back2forwrardWheelTweening.IsActive());
    rig->MoveLadder();
    rig->ResetLadder();
    // Four seconds outlast a full ladder run of about three, so a late sound or report would have
    // shown up by now.
    h.Seconds(4.0f);
    EXPECT_FALSE(Played("LadderMove", false));
    EXPECT_TRUE(scene->heard.empty());
    rig->StopForward();
}

TEST_F(VehicleTest, TheLadderSwingsOutThenDropsWithItsSoundsAndComesBackTheOtherWay) {
    Build({});
    rig->MoveLadder();
    EXPECT_TRUE(Played("LadderMove", false));
    EXPECT_TRUE(rig->ladderBusy());
    // The way out is a 2 s swing and then a 1 s drop. The stops at 1, 2.05 and 3.05 s fall halfway
    // through the swing, just into the drop and just past its end.
    h.Seconds(1.0f);
    EXPECT_NEAR(Turn("Ladder"), -45.0f, 1.0f);
    EXPECT_FALSE(Played("LadderDown", true));
    h.Seconds(1.05f);
    EXPECT_NEAR(Turn("Ladder"), Vehicle::kLadderOutAngle, 0.01f);
    EXPECT_TRUE(Played("LadderDown", true));
    EXPECT_NEAR(Y("Ladder"), kLadderAt.y - 0.1f, 0.05f);  // just begun dropping
    h.Seconds(1.0f);
    EXPECT_NEAR(Y("Ladder"), kLadderAt.y - Vehicle::kLadderDrop, 0.001f);
    EXPECT_TRUE(Stopped("LadderDown"));
    EXPECT_TRUE(Heard("ladder out"));
    EXPECT_FALSE(rig->ladderBusy());

    // The log still holds the sounds of the way out, which would satisfy the checks for the way
    // back.
    h.world().audio().silent()->ClearCalls();
    rig->ResetLadder();
    EXPECT_TRUE(Played("LadderMove", false));
    h.Seconds(1.05f);
    EXPECT_NEAR(Y("Ladder"), kLadderAt.y, 0.001f);
    // The swing home has run for 0.05 s here. At an even 45 degrees a second that is 2.25 degrees,
    // within the tolerance of 3.
    EXPECT_NEAR(Turn("Ladder"), Vehicle::kLadderOutAngle, 3.0f);  // lifted first, still out
    EXPECT_TRUE(Played("LadderDown", true));
    EXPECT_FALSE(Heard("ladder in"));
    h.Seconds(2.0f);
    EXPECT_NEAR(Turn("Ladder"), 0.0f, 0.01f);
    EXPECT_TRUE(Stopped("LadderDown"));
    EXPECT_TRUE(Heard("ladder in"));
    EXPECT_EQ(O("Ladder").transform().localPosition(), kLadderAt);
}

TEST_F(VehicleTest, LightsBlinkAndTheSirenFlipsEveryFifthOfASecond) {
    Build({});
    auto& siren = *O("Hooter").GetComponent<engine::SpriteRenderer>();
    // Flips fall at 0.2 s and 0.4 s, so the looks at 0.1, 0.25 and 0.45 s each land clearly
    // between two of them.
    h.Seconds(0.1f);
    EXPECT_TRUE(O("Light1").activeSelf());
    EXPECT_FALSE(siren.flipX);
    h.Seconds(0.15f);
    EXPECT_FALSE(O("Light1").activeSelf());
    EXPECT_FALSE(O("Light2").activeSelf());
    EXPECT_TRUE(siren.flipX);
    h.Seconds(0.2f);
    EXPECT_TRUE(O("Light2").activeSelf());
    EXPECT_FALSE(siren.flipX);
    // Hidden, the vehicle stops blinking; shown again it takes its body's place afresh.
    O("Truck").SetActive(false);
    h.Seconds(0.5f);
    EXPECT_FALSE(siren.flipX);
    O("Body").transform().SetLocalPosition({0, 2, 0});
    O("Truck").SetActive(true);
    EXPECT_FLOAT_EQ(rig->startPos.y, 2.0f);
}

TEST_F(VehicleTest, ReachingAFireSpotHidesItAndTellsTheControllerOnce) {
    Build({});
    O("Truck").transform().SetLocalPosition(kSpotAt);
    h.Frames(3);
    EXPECT_TRUE(h.Logged("Ok Hai"));
    EXPECT_FALSE(O("Trigger").activeSelf());
    EXPECT_TRUE(Heard("fire spot Trigger"));
    // The hidden spot ends the overlap, but that is not the vehicle leaving it.
    h.Frames(3);
    EXPECT_FALSE(h.Logged("Exit Hai"));
    // The list runs from the loading of the scene, so a second report in any of the six frames
    // would make the count 2.
    EXPECT_EQ(std::count(scene->heard.begin(), scene->heard.end(), "fire spot Trigger"), 1);
}

TEST_F(VehicleTest, DrivingOffASpotTheControllerKeptIsLeavingIt) {
    Build({});
    scene->keepsFireSpot = true;
    O("Truck").transform().SetLocalPosition(kSpotAt);
    h.Frames(3);
    // The spot is still active, so this time the overlap ends because the truck went back to the
    // origin, and that does count as leaving.
    O("Truck").transform().SetLocalPosition({});
    h.Frames(3);
    EXPECT_TRUE(h.Logged("Exit Hai"));
    EXPECT_TRUE(Heard("left Trigger"));
}

TEST_F(VehicleTest, TheTowSpotIsHiddenOnlyWhereATowJobShowsItsIndicator) {
    for (bool tows : {false, true}) {
        Build({});
        scene->showsTowIndicator = tows;
        O("Truck").transform().SetLocalPosition(kSpotAt);
        h.Frames(3);
        EXPECT_TRUE(Heard("tow spot"));
        // Reaching the spot is reported in both rounds; the controller's answer alone decides
        // whether it disappears.
        EXPECT_EQ(O("towTrigger").activeSelf(), !tows);
        scene = nullptr;
    }
}

TEST_F(VehicleTest, SpotsWithNoControllerAroundCrashNothing) {
    Build({.scene = false});
    O("Truck").transform().SetLocalPosition(kSpotAt);
    h.Frames(3);
    EXPECT_TRUE(h.Logged("Ok Hai"));
    // Hiding the fire spot is the vehicle's own doing and needs no controller. The tow spot stays,
    // as nobody answered that an indicator is shown.
    EXPECT_FALSE(O("Trigger").activeSelf());
    EXPECT_TRUE(O("towTrigger").activeSelf());
    rig->MoveLadder();
    h.Seconds(3.1f);
    EXPECT_NEAR(Turn("Ladder"), Vehicle::kLadderOutAngle, 0.01f);
}

TEST_F(VehicleTest, ARigWithNothingWiredDoesNothingAndSurvives) {
    // This scene has no parts, camera, audio manager or controller, so each call below has to cope
    // with all of them absent. It does not go through Build, so the fixture's rig pointer stays
    // null and the vehicle is looked up here.
    h.world().scenes().Register(
        "Bare", [](engine::World& w) { w.CreateObject("Truck").AddComponent<Vehicle>().PlayAnimationOnStart = false; });
    ASSERT_TRUE(h.Load("Bare"));
    auto* v = h.world().FindComponent<Vehicle>();
    v->MoveForward();
    v->MoveReverse();
    v->StopForward();
    v->MoveVehicle();
    v->MoveLadder();
    v->VehicleHooter();
    h.Seconds(1.0f);
    // Without a ladder no run begins, so the busy flag must not be left set with nothing to clear
    // it.
    EXPECT_FALSE(v->ladderBusy());
}

}  // namespace
