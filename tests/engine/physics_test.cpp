/*
 * Runs the physics of a World and checks trigger events, collider shapes under transforms, and
 * point and ray queries. PhysicsTest::Make builds an object with a TriggerRecorder and a collider,
 * and the recorder's callbacks append lines to the fixture's log. Step clears that log, runs one
 * physics step and returns a copy, so a test sees just what was heard during that step. The order
 * of the lines matters wherever whole logs are compared. Queries are made straight on
 * world.physics(), without a step before them.
 */
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/box_collider.h"
#include "engine/box_collider_2d.h"
#include "engine/circle_collider_2d.h"
#include "engine/game_object.h"
#include "engine/physics.h"
#include "engine/rigidbody_2d.h"
#include "engine/world.h"

namespace {

using engine::BoxCollider;
using engine::BoxCollider2D;
using engine::CircleCollider2D;
using engine::Collider;
using engine::GameObject;

using Events = std::vector<std::string>;

// Writes "<self> <what> <other>" into a log that outlives the object.
class TriggerRecorder : public engine::Component {
public:
    explicit TriggerRecorder(Events* sink) : sink_(sink) {}
    void OnTriggerEnter2D(Collider& o) override { Add("enter", o); }
    void OnTriggerStay2D(Collider& o) override { Add("stay", o); }
    void OnTriggerExit2D(Collider& o) override { Add("exit", o); }
    void OnTriggerEnter(Collider& o) override { Add("enter3D", o); }
    void OnTriggerStay(Collider& o) override { Add("stay3D", o); }
    void OnTriggerExit(Collider& o) override { Add("exit3D", o); }

private:
    // The names are copied into the line, so it can still be read after either object is
    // destroyed.
    void Add(const char* what, Collider& o) { sink_->push_back(name() + " " + what + " " + o.name()); }
    Events* sink_;
};

class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() { world.log().SetEcho(false); }

    // The position is local to the parent, if there is one. The collider keeps its default size,
    // and the distances in these tests count on boxes one unit wide. Both objects of a pair get a
    // recorder, which is why one meeting logs two lines.
    template <class C = BoxCollider2D>
    C& Make(const std::string& name, glm::vec3 at, bool trigger = true, GameObject* parent = nullptr) {
        GameObject& o = world.CreateObject(name, parent);
        o.transform().SetLocalPosition(at);
        o.AddComponent<TriggerRecorder>(&events);
        C& c = o.AddComponent<C>();
        c.isTrigger = trigger;
        return c;
    }

    // One physics step per frame.
    Events Step() {
        // Whatever was logged between steps is dropped here, so an expected exit has to arrive
        // during World::Step itself.
        events.clear();
        world.Step(engine::Time::kFixedDeltaTime);
        return events;
    }

    engine::World world;
    Events events;
};

// ---------------------------------------------------------------- enter / stay / exit

struct TriggerMoves {
    // One trigger is enough for a pair to be reported; with two plain colliders nobody hears
    // anything.
    bool aTrigger, bTrigger;
    // Per step, where B is: I inside A, J inside elsewhere, O far outside, N just outside,
    // M just inside (a hair's move from N).
    const char* moves;
    const char* expected;  // per step, what both sides hear: E enter, S stay, X exit, - nothing
};

// GoogleTest picks this up to print the parameter in its messages instead of raw bytes.
void PrintTo(const TriggerMoves& s, std::ostream* os) { *os << s.aTrigger << s.bTrigger << " " << s.moves; }

class TriggerScript : public PhysicsTest, public ::testing::WithParamInterface<TriggerMoves> {};

TEST_P(TriggerScript, BothSidesHearEnterOnceStayAfterAndExitOnLeaving) {
    const TriggerMoves s = GetParam();
    Make("A", {0, 0, 0}, s.aTrigger);
    Collider& b = Make("B", {5, 0, 0}, s.bTrigger);
    // Both strings are read at the same index, so `expected` needs one character for each move.
    for (std::size_t i = 0; s.moves[i]; ++i) {
        const char m = s.moves[i];
        // Two unit boxes overlap while their centres are less than 1 apart on both axes. So 1.02
        // leaves a gap of 0.02 and 0.99 overlaps by 0.01, while the start at 5 is far away.
        const glm::vec3 at = m == 'I'   ? glm::vec3(0.5f, 0, 0)
                             : m == 'J' ? glm::vec3(-0.3f, 0.4f, 0)
                             : m == 'N' ? glm::vec3(1.02f, 0, 0)
                             : m == 'M' ? glm::vec3(0.99f, 0, 0)
                                        : glm::vec3(5, 0, 0);
        b.transform().SetLocalPosition(at);
        Events expected;
        const char e = s.expected[i];
        if (e != '-') {
            const std::string what = e == 'E' ? "enter" : e == 'S' ? "stay" : "exit";
            // A was created first and hears first.
            expected = {"A " + what + " B", "B " + what + " A"};
        }
        EXPECT_EQ(Step(), expected) << "step " << i << " of " << s.moves;
    }
}

// In "OIJIO" B jumps between two places inside A without leaving, so it enters once and then
// stays: "-ESSX". In "IOIO" each return after an exit is a new enter.
INSTANTIATE_TEST_SUITE_P(Physics, TriggerScript,
                         ::testing::Values(TriggerMoves{true, false, "IIII", "ESSS"}, TriggerMoves{false, true, "IOIO", "EXEX"},
                                           TriggerMoves{true, true, "OIJIO", "-ESSX"}, TriggerMoves{true, false, "IIOO", "ESX-"},
                                           TriggerMoves{true, true, "NMMNM", "-ESXE"}, TriggerMoves{false, false, "IIO", "---"}));

struct Ending {
    // Also used as the test's name suffix, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    // Runs between two steps, after the pair has entered. A plain function pointer, so the lambdas
    // in the table cannot capture.
    void (*act)(engine::World&, Collider& b);
    Events expected;
};

void PrintTo(const Ending& e, std::ostream* os) { *os << e.name; }

class TriggerEnding : public PhysicsTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(TriggerEnding, ExitGoesToTheLivingSidesOnlyAndNothingFollows) {
    Make("A", {0, 0, 0});
    Collider& b = Make("B", {0.5f, 0, 0}, false);
    // The enter on both sides; without a live pair there would be no exit to test.
    ASSERT_EQ(Step().size(), 2u);
    GetParam().act(world, b);
    EXPECT_EQ(Step(), GetParam().expected);
    EXPECT_EQ(Step(), Events{});
    // The pair must be forgotten, not just silent, or ended pairs would pile up.
    EXPECT_EQ(world.physics().pairCount(), 0);
}

// Who hears the exit depends on what went away. Switching off or destroying just the collider
// leaves B's object and its recorder active, so both sides hear it. Once B's object is hidden, by
// itself or through its parent, or destroyed, only A is left to hear.
INSTANTIATE_TEST_SUITE_P(
    Physics, TriggerEnding,
    ::testing::Values(
        Ending{"ColliderDisabled", [](engine::World&, Collider& b) { b.SetEnabled(false); }, {"A exit B", "B exit A"}},
        Ending{"ObjectHidden", [](engine::World&, Collider& b) { b.gameObject().SetActive(false); }, {"A exit B"}},
        Ending{"ParentHidden",
               [](engine::World& w, Collider& b) {
                   GameObject& p = w.CreateObject("P");
                   b.transform().SetParent(&p.transform());
                   p.SetActive(false);
               },
               {"A exit B"}},
        Ending{"ObjectDestroyed", [](engine::World& w, Collider& b) { w.Destroy(b.gameObject()); }, {"A exit B"}},
        Ending{"ColliderDestroyed", [](engine::World& w, Collider& b) { w.Destroy(b); }, {"A exit B", "B exit A"}},
        Ending{"NoLongerATriggerPair",
               [](engine::World& w, Collider&) { w.Find("A")->GetComponent<Collider>()->isTrigger = false; },
               {"A exit B", "B exit A"}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(PhysicsTest, BecomingATriggerWhileOverlappingEnters) {
    Collider& a = Make("A", {0, 0, 0}, false);
    Make("B", {0.5f, 0, 0}, false);
    EXPECT_EQ(Step(), Events{});
    // A plain field write: the next step has to notice the change, although neither collider
    // moved.
    a.isTrigger = true;
    EXPECT_EQ(Step(), (Events{"A enter B", "B enter A"}));
}

TEST_F(PhysicsTest, ReEnablingAColliderEntersAgain) {
    Make("A", {0, 0, 0});
    Collider& b = Make("B", {0.5f, 0, 0}, false);
    Step();
    b.SetEnabled(false);
    // Delivers the exits, which the next Step clears from the log, so the enters below stand
    // alone.
    Step();
    b.SetEnabled(true);
    EXPECT_EQ(Step(), (Events{"A enter B", "B enter A"}));
}

// Destroys the other object from inside a callback; the object goes at the end of the frame,
// before the next physics step, and its exit is heard as it goes.
class DestroyOther : public engine::Component {
public:
    // Reacts to the stay and not to the enter, so the first step passes normally and the second
    // sets it off.
    void OnTriggerStay2D(Collider& o) override { world().Destroy(o.gameObject()); }
};

TEST_F(PhysicsTest, ObjectDestroyedByACallbackSendsItsExitBeforeItIsFreed) {
    Collider& a = Make("A", {0, 0, 0});
    a.gameObject().AddComponent<DestroyOther>();
    Make("B", {0.5f, 0, 0}, false);
    Step();
    // B is gone by its own turn in that step, so only A hears the stay.
    EXPECT_EQ(Step(), (Events{"A stay B", "A exit B"}));
    // Already gone when the step returns, as the object is removed at the end of that same frame.
    EXPECT_EQ(world.Find("B"), nullptr);
    EXPECT_EQ(Step(), Events{});
}

// Switches C's collider off while A hears about B, and brings in a new trigger D.
class Meddler : public engine::Component {
public:
    // Must be set before the first step, since the callback uses it without a check.
    Collider* victim = nullptr;
    bool spawned = false;
    void OnTriggerEnter2D(Collider& o) override {
        // D enters A as well one step later; only the meeting with B may set this off.
        if (o.name() != "B") return;
        victim->SetEnabled(false);
        if (spawned) return;
        spawned = true;
        // D stands at the origin, over both A and B. It has no recorder, so only the other sides
        // log it, and as it arrives in the middle of a step its enters come with the next one.
        GameObject& d = world().CreateObject("D");
        d.AddComponent<BoxCollider2D>().isTrigger = true;
    }
};

TEST_F(PhysicsTest, CallbacksMaySwitchCollidersOffAndAddNewOnes) {
    Collider& a = Make("A", {0, 0, 0});
    Make("B", {0.5f, 0, 0}, false);
    Collider& c = Make("C", {-0.5f, 0, 0}, false);
    // C overlaps A just as B does, so without the switch there would be an enter between A and C
    // too.
    a.gameObject().AddComponent<Meddler>().victim = &c;
    // C was switched off before its turn: nobody hears of A and C, now or later.
    EXPECT_EQ(Step(), (Events{"A enter B", "B enter A"}));
    EXPECT_EQ(Step(), (Events{"A stay B", "B stay A", "A enter D", "B enter D"}));
}

// ---------------------------------------------------------------- shapes follow transforms

struct Placement {
    const char* name;
    glm::vec3 parentScale;
    glm::vec3 rotation;
    // In the collider's own space, so scale, mirroring and rotation act on it too.
    glm::vec3 offset;
    bool circle;
    glm::vec3 other;  // where a unit box trigger stands
    bool overlaps;
};

void PrintTo(const Placement& p, std::ostream* os) { *os << p.name; }

class ShapePlacement : public PhysicsTest, public ::testing::WithParamInterface<Placement> {};

TEST_P(ShapePlacement, OverlapHonoursRotationScaleAndOffset) {
    const Placement p = GetParam();
    GameObject& parent = world.CreateObject("P");
    parent.transform().SetLocalScale(p.parentScale);
    // The cast gives both branches the common type Collider&, which the conditional needs. For the
    // circle rows the larger scale counts: a radius of 0.5 times 3 is 1.5. A box at (1.8, 1.8) has
    // its nearest corner at (1.3, 1.3), about 1.84 away, so it is missed.
    Collider& a = p.circle ? static_cast<Collider&>(Make<CircleCollider2D>("A", {0, 0, 0}, false, &parent))
                           : Make<BoxCollider2D>("A", {0, 0, 0}, false, &parent);
    a.offset = p.offset;
    a.transform().SetLocalEulerAngles(p.rotation);
    Make("B", p.other);
    // One meeting is two lines, an enter for each side.
    EXPECT_EQ(Step().size(), p.overlaps ? 2u : 0u);
}

// A box turned by 45 degrees reaches 0.707 along x, past the other box's edge at 1.15 - 0.5 =
// 0.65; unturned it stops at 0.5. For the box at (0.95, 0.95) the nearest corner is (0.45, 0.45):
// inside the unturned box, but outside the turned one, where x + y may be at most 0.707. With a
// parent scale of 2 an offset of 1 becomes 2, so that box spans 1 to 3 and meets one starting at
// 2.4.
INSTANTIATE_TEST_SUITE_P(
    Physics, ShapePlacement,
    ::testing::Values(
        Placement{"Plain", {1, 1, 1}, {0, 0, 0}, {0, 0, 0}, false, {1.15f, 0, 0}, false},
        Placement{"TurnedCornerReaches", {1, 1, 1}, {0, 0, 45}, {0, 0, 0}, false, {1.15f, 0, 0}, true},
        Placement{
            "TurnedBoundsOverlapButShapeDoesNot", {1, 1, 1}, {0, 0, 45}, {0, 0, 0}, false, {0.95f, 0.95f, 0}, false},
        Placement{"UnturnedCornerOverlaps", {1, 1, 1}, {0, 0, 0}, {0, 0, 0}, false, {0.95f, 0.95f, 0}, true},
        Placement{"ParentScaleGrowsBox", {2, 2, 1}, {0, 0, 0}, {0, 0, 0}, false, {1.4f, 0, 0}, true},
        Placement{"ParentScaleMovesOffset", {2, 2, 1}, {0, 0, 0}, {1, 0, 0}, false, {2.9f, 0, 0}, true},
        Placement{"MirroredOffsetLeft", {-1, 1, 1}, {0, 0, 0}, {1, 0, 0}, false, {-1.2f, 0, 0}, true},
        Placement{"MirroredOffsetNotRight", {-1, 1, 1}, {0, 0, 0}, {1, 0, 0}, false, {1.2f, 0, 0}, false},
        Placement{"YHalfTurnMirrorsOffset", {1, 1, 1}, {0, 180, 0}, {1, 0, 0}, false, {-1.2f, 0, 0}, true},
        Placement{"CircleTakesLargerScale", {1, 3, 1}, {0, 0, 0}, {0, 0, 0}, true, {0, 1.9f, 0}, true},
        Placement{"CircleGrowsEvenly", {1, 3, 1}, {0, 0, 0}, {0, 0, 0}, true, {1.6f, 0, 0}, true},
        Placement{"CircleMissesPastItsRadius", {1, 3, 1}, {0, 0, 0}, {0, 0, 0}, true, {1.8f, 1.8f, 0}, false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(PhysicsTest, ChangingSizeOrScaleReshapesTheCollider) {
    BoxCollider2D& a = Make("A", {0, 0, 0}, false);
    Make("B", {1.4f, 0, 0});
    EXPECT_EQ(Step(), Events{});
    // B's left edge is at 0.9. A reaches 0.5 at size 1, 1.0 at size 2 and 1.5 at scale 3, so each
    // change is noticed with neither object moving.
    a.size = {2, 2};
    EXPECT_EQ(Step().size(), 2u);
    a.size = {1, 1};
    EXPECT_EQ(Step().size(), 2u);  // exits
    a.transform().SetLocalScale({3, 1, 1});
    EXPECT_EQ(Step(), (Events{"A enter B", "B enter A"}));
}

TEST_F(PhysicsTest, RigidbodyVelocityCarriesATriggerIntoAnother) {
    Make("A", {0, 0, 0}, false);
    Collider& b = Make("B", {-3.2f, 0, 0});
    // B stands at -2.2, -1.2, -0.2, 0.8 and 1.8 after the five steps and overlaps A while nearer
    // than 1, that is in steps 3 and 4. Movement has to come before the overlap test; the other
    // way round the enter would be heard one step later.
    b.gameObject().AddComponent<engine::Rigidbody2D>().velocity = {50, 0};  // one unit per step
    std::string heard;
    for (int i = 1; i <= 5; ++i) {
        Events e = Step();
        // Character 2 follows "A ", so it is the first letter of the event. Enter and exit both
        // give 'e'; their order tells them apart.
        heard += e.empty() ? '-' : e.front()[2];  // A's enter / stay / exit
    }
    EXPECT_EQ(heard, "--ese");
    EXPECT_NEAR(b.transform().position().x, 1.8f, 1e-4f);
}

TEST_F(PhysicsTest, TwoDAndThreeDNeverMeet) {
    // Overlaps both 3D boxes on the screen plane, yet must not appear in either log.
    Make<BoxCollider2D>("Flat", {0, 0, 0});
    Make<BoxCollider>("BoxA", {0, 0, 0});
    Make<BoxCollider>("BoxB", {0.5f, 0, 3});  // depth does not separate 3D boxes
    EXPECT_EQ(Step(), (Events{"BoxA enter3D BoxB", "BoxB enter3D BoxA"}));
    EXPECT_EQ(Step(), (Events{"BoxA stay3D BoxB", "BoxB stay3D BoxA"}));
}

TEST_F(PhysicsTest, ThreeDBoxIsItsOutlineOnTheScreenPlane) {
    BoxCollider& a = Make<BoxCollider>("A", {0, 0, 0});
    a.size = {1, 1, 0.2f};
    a.transform().SetLocalEulerAngles({0, 90, 0});  // seen edge on: 0.2 wide
    BoxCollider& sheet = Make<BoxCollider>("Sheet", {0, 0, 0});
    sheet.size = {1, 1, 0};
    sheet.transform().SetLocalEulerAngles({0, 90, 0});  // no area left on screen: meets nothing
    // A reaches 0.1 to the right when edge on. Near starts at -0.35 and overlaps; Far starts at
    // 0.2 and does not, though it would if A were not turned.
    Make<BoxCollider>("Near", {0.15f, 0, 0});
    Make<BoxCollider>("Far", {0.7f, 0, 0});
    Events e = Step();
    // Looks for single lines because Near and Far overlap each other and add lines of their own.
    auto heard = [&](const std::string& line) { return std::find(e.begin(), e.end(), line) != e.end(); };
    EXPECT_TRUE(heard("A enter3D Near"));
    EXPECT_FALSE(heard("A enter3D Far"));
    EXPECT_FALSE(heard("Near enter3D Sheet"));
    EXPECT_EQ(world.physics().OverlapPointAll({0, 0}).size(), 0u);  // 3D boxes are not in the 2D space
}

// ---------------------------------------------------------------- queries

TEST_F(PhysicsTest, OverlapPointPrefersNearestTheCameraThenTheNewest) {
    Collider& back = Make("Back", {0, 0, 0}, false);
    Collider& front = Make("Front", {0.2f, 0, -1}, false);
    // Same depth as Front but created later, so it wins the tie. It is also a trigger, which
    // queries do not skip.
    Collider& frontLater = Make<CircleCollider2D>("FrontLater", {-0.2f, 0, -1});
    Make<BoxCollider>("Box3D", {0, 0, -5});  // not a 2D collider
    engine::Physics& ph = world.physics();
    EXPECT_EQ(ph.OverlapPoint({0, 0}), &frontLater);
    EXPECT_EQ(ph.OverlapPointAll({0, 0}), (std::vector<Collider*>{&frontLater, &front, &back}));
    // Only Front covers this point: it spans -0.3 to 0.7, while Back ends at 0.5 and the circle at
    // 0.3.
    EXPECT_EQ(ph.OverlapPoint({0.6f, 0}), &front);
    EXPECT_EQ(ph.OverlapPoint({3, 3}), nullptr);
    // A disabled collider and a hidden object both drop out at once, with no step in between.
    frontLater.SetEnabled(false);
    front.gameObject().SetActive(false);
    EXPECT_EQ(ph.OverlapPoint({0, 0}), &back);
    // Queries see where objects are now, not where the last step left them.
    back.transform().SetLocalPosition({10, 0, 0});
    EXPECT_EQ(ph.OverlapPoint({10.4f, 0.4f}), &back);
    EXPECT_EQ(ph.OverlapPoint({0, 0}), nullptr);
}

TEST_F(PhysicsTest, RaycastHitsTheNearestThreeDBoxAheadOfTheRay) {
    Collider& atZero = Make<BoxCollider>("AtZero", {0, 0, 0});
    Collider& near = Make<BoxCollider>("Near", {0.3f, 0, -2});
    // Near spans -0.2 to 0.8 and this one -0.8 to 0.2, so a ray at x = 0 meets both at the same
    // depth and the newer wins.
    Collider& nearLater = Make<BoxCollider>("NearLater", {-0.3f, 0, -2});
    Make<BoxCollider>("Behind", {0, 0, -20});
    // Lies on the ray before any 3D box, so hitting it would show that 2D colliders are not left
    // out.
    Make<BoxCollider2D>("Flat", {0, 0, -5});
    engine::Physics& ph = world.physics();
    const engine::Ray down{{0, 0, -10}, {0, 0, 1}};
    EXPECT_EQ(ph.Raycast(down), &nearLater);
    EXPECT_EQ(ph.Raycast({{0.7f, 0, -10}, {0, 0, 1}}), &near);
    nearLater.gameObject().SetActive(false);
    near.SetEnabled(false);
    EXPECT_EQ(ph.Raycast(down), &atZero);
    // The same start with the direction reversed: Behind now lies ahead, and the boxes near zero
    // do not count.
    EXPECT_EQ(ph.Raycast({{0, 0, -10}, {0, 0, -1}})->name(), "Behind");
    EXPECT_EQ(ph.Raycast({{3, 3, -10}, {0, 0, 1}}), nullptr);
}

}  // namespace
