/*
 * Plays presses, moves and releases through a whole world, frame by frame, and compares what the
 * objects heard with what they should have heard. The fixture sets up a camera and two 2D boxes,
 * at x -3 and x 3, and gives them loggers that append to one shared list. A test turns a world
 * point into a screen point with At, feeds it to the harness and then runs frames. The fixture's
 * Frames empties the list first and so returns just the events of its own frames, while h.Frames
 * and h.Tap let them pile up.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/box_collider.h"
#include "engine/box_collider_2d.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/touch_dispatcher.h"
#include "engine/world.h"
#include "tests/support/harness.h"

namespace {

using engine::GameObject;
using engine::Touch;
using engine::TouchPhase;

using Events = std::vector<std::string>;

// Writes "<object> down|drag|up" into a log that outlives the object.
class TouchLog : public engine::Component {
public:
    explicit TouchLog(Events* sink) : sink_(sink) {}
    void OnTouchDown(const Touch& t) override { Add("down", t); }
    void OnTouchDrag(const Touch& t) override { Add("drag", t); }
    void OnTouchUp(const Touch& t) override { Add("up", t); }
    glm::vec2 lastPosition{0.0f};

private:
    void Add(const char* what, const Touch& t) {
        // Taken on down, drag and up alike, so after a release it holds the point at which the
        // finger left.
        lastPosition = t.position;
        sink_->push_back(name() + " " + what);
    }
    Events* sink_;
};

class TouchTest : public ::testing::Test {
protected:
    TouchTest() {
        GameObject& cam = h.world().CreateObject("Main Camera");
        cam.transform().SetLocalPosition({0, 0, engine::Camera::kDefaultZ});
        cam.AddComponent<engine::Camera>();
        Make<engine::BoxCollider2D>("Left", {-3, 0, 0});
        Make<engine::BoxCollider2D>("Right", {3, 0, 0});
    }

    template <class C>
    GameObject& Make(const std::string& name, glm::vec3 at) {
        GameObject& o = h.world().CreateObject(name);
        o.transform().SetLocalPosition(at);
        o.AddComponent<C>();
        o.AddComponent<TouchLog>(&events);
        return o;
    }

    glm::vec2 At(glm::vec3 p) { return h.ScreenOf(p); }

    Events Frames(int n) {
        events.clear();
        h.Frames(n);
        return events;
    }

    harness::Harness h;
    Events events;
};

// Neither lookup is checked for null: the object must still exist under this name and carry a
// logger.
TouchLog& LogOf(engine::World& w, const std::string& name) { return *w.Find(name)->GetComponent<TouchLog>(); }

TEST_F(TouchTest, DownDragEveryFrameAndUpWhereverTheFingerIs) {
    h.Press(At({3.2f, 0.1f, 0}));
    EXPECT_EQ(Frames(1), Events{"Right down"});
    // Held still or moving, the target hears a drag on every frame, even over the other object.
    EXPECT_EQ(Frames(2), (Events{"Right drag", "Right drag"}));
    h.MoveTo(At({-3, 0, 0}));
    EXPECT_EQ(Frames(1), Events{"Right drag"});
    h.MoveTo(At({0, 4, 0}));
    // The drag of this frame is logged but not compared, because the next Frames call clears the
    // list before it plays the release.
    h.Frames(1);
    h.Release();
    EXPECT_EQ(Frames(1), Events{"Right up"});
    // The up carries the finger's last place, (0, 4), which lies over neither box.
    EXPECT_EQ(LogOf(h.world(), "Right").lastPosition, At({0, 4, 0}));
    EXPECT_EQ(Frames(3), Events{});
}

TEST_F(TouchTest, APressOnNothingReachesNothingEvenWhenDraggedOntoAnObject) {
    h.Press(At({0, 0, 0}));
    h.Frames(1);
    h.MoveTo(At({3, 0, 0}));
    h.Frames(2);
    h.Release();
    h.Frames(1);
    EXPECT_EQ(events, Events{});
}

TEST_F(TouchTest, TwoDCollidersComeBeforeThreeDBoxes) {
    Make<engine::BoxCollider>("Box3D", {3, 0, -5});  // nearer the camera than Right
    // No 2D box shares this spot, so it shows that 3D boxes are still tried when the 2D ones miss.
    Make<engine::BoxCollider>("Lone3D", {0, 3, 0});
    h.Tap(At({3, 0, 0}));
    h.Tap(At({0, 3, 0}));
    EXPECT_EQ(events, (Events{"Right down", "Right up", "Lone3D down", "Lone3D up"}));
}

TEST_F(TouchTest, WithMultiTouchOffASecondFingerIsIgnored) {
    for (bool multi : {false, true}) {
        h.world().input().SetMultiTouchEnabled(multi);
        h.Press(At({-3, 0, 0}), 0);
        h.Frames(1);
        h.Press(At({3, 0, 0}), 1);
        // A copy, so the events that the clean-up frames below add to the list do not reach the
        // comparison.
        Events e = Frames(1);
        // Both passes share one world, so the fingers have to be lifted and played out before the
        // next pass presses again.
        h.input().ReleaseAll();
        h.Frames(2);
        EXPECT_EQ(e, multi ? (Events{"Left drag", "Right down"}) : Events{"Left drag"}) << "multi-touch " << multi;
    }
}

TEST_F(TouchTest, AHiddenOrDestroyedTargetHearsNoMore) {
    GameObject& right = *h.world().Find("Right");
    h.Press(At({3, 0, 0}));
    h.Frames(1);
    right.SetActive(false);
    EXPECT_EQ(Frames(2), Events{});
    right.SetActive(true);  // that finger has let it go for good
    EXPECT_EQ(Frames(1), Events{});
    h.Release();
    EXPECT_EQ(Frames(1), Events{});

    h.Press(At({-3, 0, 0}));
    EXPECT_EQ(Frames(1), Events{"Left down"});
    h.world().Destroy(*h.world().Find("Left"));
    // The finger now lies over Right, which still hears nothing: losing a target does not hand the
    // press to another one.
    h.MoveTo(At({3, 0, 0}));
    EXPECT_EQ(Frames(2), Events{});
    h.Release();
    EXPECT_EQ(Frames(1), Events{});
}

TEST_F(TouchTest, HitAtTakesTheNearerOfTwoOverlappingObjects) {
    GameObject& front = Make<engine::BoxCollider2D>("Front", {3.3f, 0, -1});
    engine::TouchDispatcher probe(h.world());
    // 3.1 is 0.1 from Right's centre and 0.2 from Front's, so both cover it and depth decides. 2.7
    // is 0.3 from Right's centre but 0.6 from Front's, so just Right is left.
    EXPECT_EQ(&probe.HitAt(At({3.1f, 0, 0}))->gameObject(), &front);
    EXPECT_EQ(&probe.HitAt(At({2.7f, 0, 0}))->gameObject(), h.world().Find("Right"));
    EXPECT_EQ(probe.HitAt(At({0, 0, 0})), nullptr);
}

TEST_F(TouchTest, AColliderThatLetsTouchesThroughGivesThemToWhatLiesBehind) {
    // A 2D box in front of a 2D object and of a 3D box (a fire over a car's door).
    Make<engine::BoxCollider>("Door3D", {0, 3, 0});
    for (glm::vec3 at : {glm::vec3{3, 0, -2}, glm::vec3{0, 3, -2}}) {
        // Built by hand rather than with Make, because the collider's flag has to be changed. The
        // logger would betray a touch that stopped here.
        GameObject& flames = h.world().CreateObject("Flames");
        flames.transform().SetLocalPosition(at);
        flames.AddComponent<engine::BoxCollider2D>().takesTouches = false;
        flames.AddComponent<TouchLog>(&events);
    }
    h.Tap(At({3, 0, 0}));
    h.Tap(At({0, 3, 0}));
    EXPECT_EQ(events, (Events{"Right down", "Right up", "Door3D down", "Door3D up"}));
    // Nothing behind it: the touch reaches nothing, and a 3D box that lets touches through is passed too.
    h.world().Find("Door3D")->GetComponent<engine::BoxCollider>()->takesTouches = false;
    // Tap does not empty the list, so the four events checked above would still be in it.
    events.clear();
    h.Tap(At({0, 3, 0}));
    EXPECT_EQ(events, Events{});
}

}  // namespace
