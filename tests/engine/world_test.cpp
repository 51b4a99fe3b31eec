/*
 * Checks the order in which the world calls component hooks and the moment at which changes to
 * objects and scenes take effect. A test registers a scene as a build function, loads it through
 * the harness and steps frames; Journal components write each hook as "id.Hook" into a vector that
 * the test compares. Some effects are expected within the call itself, such as OnDisable on
 * switching off, and others at the end of the frame, such as destruction and scene changes. The
 * last test uses Actor to change the hierarchy in the middle of a frame.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/world.h"
#include "tests/support/harness.h"

namespace {

using engine::Component;
using engine::GameObject;
using engine::Ref;
using engine::World;

// Writes every hook it receives into a shared journal.
class Journal : public Component {
public:
    // The journal is borrowed and must outlive the component; with a null pointer the hooks are
    // received but not written down.
    Journal(std::vector<std::string>* o, std::string i) : out(o), id(std::move(i)) {}
    std::vector<std::string>* out;
    std::string id;
    void Note(const char* hook) {
        if (out) out->push_back(id + "." + hook);
    }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

// The declaration order matters: world is bound to the harness, so h has to come before it.
struct WorldTest : ::testing::Test {
    std::vector<std::string> journal;  // outlives the world, whose teardown still writes to it
    harness::Harness h;
    World& world = h.world();

    // Passes the address of the fixture's one vector, so entries of different components land in a
    // single sequence and their order can be compared.
    Journal& Add(GameObject& go, const std::string& id) { return go.AddComponent<Journal>(&journal, id); }
    // Stores the function without building anything yet; it runs when the scene loads. Locals that
    // a test's lambda captures by reference must still exist then.
    void RegisterScene(const std::string& name, std::function<void(World&)> build) {
        world.scenes().Register(name, std::move(build));
    }
};

TEST_F(WorldTest, SceneLoadRunsAwakeEnableThenStartBeforeFirstUpdate) {
    RegisterScene("A", [&](World& w) {
        Add(w.CreateObject("one"), "a");
        Add(w.CreateObject("two"), "b");
    });
    // Start comes in a second pass after both objects are awake, so a Start can rely on the Awake
    // of objects created later. All of it happens in the load, before a frame is stepped.
    ASSERT_TRUE(h.Load("A"));
    EXPECT_EQ(journal,
              (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start", "b.Start"}));
    journal.clear();
    h.Frames(1);
    // 1/60 s is less than a fixed step: no FixedUpdate on the first frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(WorldTest, FixedStepsFollowAccumulatedTime) {
    RegisterScene("A", [&](World& w) { Add(w.CreateObject("one"), "a"); });
    h.Load("A");
    journal.clear();
    // Time left over is carried on: after one frame 0.0167 s is short of a step, after two 0.0333
    // s is enough for one. Over 60 frames that gives 1 / 0.02 = 50 steps.
    h.Frames(60);  // one second: fifty 0.02 s steps
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.FixedUpdate"), 50);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.Update"), 60);
}

TEST_F(WorldTest, InactiveObjectWakesOnlyWhenActivated) {
    GameObject* hidden = nullptr;
    RegisterScene("A", [&](World& w) {
        hidden = &w.CreateObject("hidden");
        Add(*hidden, "h");
        // The object is switched off while the scene is still being built. Its component has not
        // been woken by then, so not even Awake is written.
        hidden->SetActive(false);
    });
    h.Load("A");
    h.Frames(2);
    EXPECT_TRUE(journal.empty());
    hidden->SetActive(true);
    // Awake and OnEnable run inside SetActive, before a frame is stepped, while Start waits for
    // the next frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"h.Awake", "h.OnEnable"}));
    h.Frames(1);
    EXPECT_EQ(journal[2], "h.Start");
    hidden->SetActive(false);
    EXPECT_EQ(journal.back(), "h.OnDisable");
}

TEST_F(WorldTest, ParentDeactivationDisablesChildren) {
    GameObject *parent = nullptr, *child = nullptr;
    RegisterScene("A", [&](World& w) {
        parent = &w.CreateObject("p");
        child = &w.CreateObject("c", parent);
        Add(*child, "c");
    });
    h.Load("A");
    journal.clear();
    parent->SetActive(false);
    // activeSelf is the object's own switch and stays on; activeInHierarchy also depends on the
    // parents. The component follows the latter, hence its OnDisable.
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(journal, std::vector<std::string>{"c.OnDisable"});
    h.Frames(1);
    EXPECT_EQ(journal.size(), 1u);  // no Update while hidden
}

TEST_F(WorldTest, DestroyIsDeferredAndNullsRefs) {
    GameObject* doomed = nullptr;
    RegisterScene("A", [&](World& w) {
        doomed = &w.CreateObject("doomed");
        w.CreateObject("kid", doomed);
        Add(*doomed, "d");
    });
    h.Load("A");
    // A raw pointer would dangle after the frame, so the test watches the object, its component
    // and its child through Ref, which turns null once its target is destroyed.
    Ref<GameObject> ref(doomed);
    Ref<Journal> comp(doomed->GetComponent<Journal>());
    Ref<GameObject> kid(world.Find("kid"));
    journal.clear();
    world.Destroy(*doomed);
    EXPECT_TRUE(ref);  // still there until the end of the frame
    h.Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(comp);
    EXPECT_FALSE(kid);
    // OnDisable comes before OnDestroy, each once.
    EXPECT_EQ(journal, (std::vector<std::string>{"d.OnDisable", "d.OnDestroy"}));  // no Update after Destroy
    EXPECT_EQ(world.Find("doomed"), nullptr);
}

TEST_F(WorldTest, DestroyingOneComponentKeepsTheObject) {
    GameObject* go = nullptr;
    RegisterScene("A", [&](World& w) {
        go = &w.CreateObject("go");
        Add(*go, "x");
    });
    h.Load("A");
    // Destroying a component leaves its owner alone, so the raw go pointer is still valid after
    // the frame.
    world.Destroy(*go->GetComponent<Journal>());
    h.Frames(1);
    EXPECT_EQ(go->GetComponent<Journal>(), nullptr);
    EXPECT_NE(world.Find("go"), nullptr);
}

TEST_F(WorldTest, SceneLoadReplacesObjectsButKeepsPersistentOnes) {
    int loadedNotices = 0;
    RegisterScene("A", [&](World& w) {
        w.CreateObject("fromA");
        auto& kept = w.CreateObject("kept");
        w.CreateObject("keptChild", &kept);
        w.DontDestroyOnLoad(kept);
    });
    RegisterScene("B", [&](World& w) { w.CreateObject("fromB"); });
    // The listener hears of other loads too, so it counts those named B.
    world.AddSceneLoadedListener([&](const std::string& name) {
        if (name == "B") ++loadedNotices;
    });
    h.Load("A");
    Ref<GameObject> fromA(world.Find("fromA"));
    // True means that the change was accepted, not that it has happened; the old scene stays
    // current until the frame ends.
    EXPECT_TRUE(world.LoadScene("B"));
    EXPECT_EQ(world.currentScene(), "A");  // deferred to the end of the frame
    h.Frames(1);
    EXPECT_EQ(world.currentScene(), "B");
    EXPECT_FALSE(fromA);
    EXPECT_NE(world.Find("kept"), nullptr);
    // The child was never marked itself; it stays because its parent does.
    EXPECT_NE(world.Find("keptChild"), nullptr);
    EXPECT_NE(world.Find("fromB"), nullptr);
    EXPECT_EQ(loadedNotices, 1);
}

TEST_F(WorldTest, UnknownSceneIsLoggedAndNothingChanges) {
    RegisterScene("A", [&](World& w) { w.CreateObject("fromA"); });
    h.Load("A");
    // The harness is told of the error before it occurs. It still lands in the log, which the last
    // check counts.
    h.ExpectError("\"Nowhere\" is not known");
    EXPECT_FALSE(world.LoadScene("Nowhere"));
    h.Frames(1);
    EXPECT_EQ(world.currentScene(), "A");
    EXPECT_NE(world.Find("fromA"), nullptr);
    EXPECT_EQ(world.log().errors().size(), 1u);
}

TEST_F(WorldTest, AnExpectedSceneNotYetBuiltStaysWithoutAnError) {
    RegisterScene("A", [&](World& w) { w.CreateObject("fromA"); });
    // Expect announces a name without a build function. Loading it fails just like an unknown one,
    // but the message is not counted as an error.
    world.scenes().Expect("Later");
    h.Load("A");
    EXPECT_FALSE(world.LoadScene("Later"));
    h.Frames(1);
    EXPECT_EQ(world.currentScene(), "A");
    EXPECT_TRUE(h.Logged("\"Later\" is not built yet"));
    EXPECT_TRUE(world.log().errors().empty());
}

TEST_F(WorldTest, ComponentAddedDuringPlayWakesAtOnceAndStartsNextUpdate) {
    RegisterScene("A", [&](World& w) { w.CreateObject("host"); });
    h.Load("A");
    Add(*world.Find("host"), "late");
    // With the scene already running, AddComponent itself runs Awake and OnEnable, unlike during a
    // scene's build, where they wait until the build is done.
    EXPECT_EQ(journal, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
    h.Frames(1);
    // ASSERT guards the two index reads below, which would run past the end of a shorter journal.
    ASSERT_GE(journal.size(), 4u) << ::testing::PrintToString(journal);
    EXPECT_EQ(journal[2], "late.Start");
    EXPECT_EQ(journal[3], "late.Update");
}

TEST_F(WorldTest, DisabledComponentSkipsUpdateButObjectStays) {
    Journal* j = nullptr;
    RegisterScene("A", [&](World& w) { j = &Add(w.CreateObject("o"), "j"); });
    h.Load("A");
    journal.clear();
    j->SetEnabled(false);
    h.Frames(1);
    // A single entry after a full frame shows that neither Update nor LateUpdate reached the
    // disabled component.
    EXPECT_EQ(journal, std::vector<std::string>{"j.OnDisable"});
    j->SetEnabled(true);
    EXPECT_EQ(journal.back(), "j.OnEnable");
}


// Does one thing to the world in its first Update.
class Actor : public Component {
public:
    std::function<void()> act;
    void Update() override {
        // exchange empties act before the call, so it runs once, and the function being called
        // lives in a temporary even if it assigns act anew.
        if (act) std::exchange(act, nullptr)();
    }
};
class Quiet : public Component {};  // takes part in no pass

// An update later in the frame sees the hierarchy as earlier updates left it, and so does
// every later frame: switched off, moved under a switched-off object, back on.
TEST_F(WorldTest, AnUpdateSeesTheHierarchyAsEarlierUpdatesOfTheFrameLeftIt) {
    struct Case {
        const char* what;
        std::function<void(GameObject& shelf, GameObject& target)> act;
        // updatesNextFrame counts the second frame alone and is added to the first number when
        // checked.
        int updatesThisFrame, updatesNextFrame;
    };
    const Case cases[] = {
        {"nothing happens", [](GameObject&, GameObject&) {}, 1, 1},
        {"target switched off", [](GameObject&, GameObject& t) { t.SetActive(false); }, 0, 0},
        {"target moved under the switched-off shelf",
         [](GameObject& s, GameObject& t) { t.transform().SetParent(&s.transform()); }, 0, 0},
        {"target switched off and on again",
         [](GameObject&, GameObject& t) {
             t.SetActive(false);
             t.SetActive(true);
         },
         1, 1},
        {"shelf switched on, target moved under it",
         [](GameObject& s, GameObject& t) {
             s.SetActive(true);
             t.transform().SetParent(&s.transform());
         },
         1, 1},
        {"target taken off the shelf it was put on",
         [](GameObject& s, GameObject& t) {
             // The target is inactive for a moment under the switched-off shelf. Back at the top
             // level it is active again before its turn comes, so it still gets its Update in this
             // frame.
             t.transform().SetParent(&s.transform());
             t.transform().SetParent(nullptr);
         },
         1, 1},
    };
    const Case* current = nullptr;
    RegisterScene("A", [&](World& w) {
        // The actor is created first so that its Update runs before the target's; otherwise the
        // change would come too late to affect the same frame.
        Actor& actor = w.CreateObject("actor").AddComponent<Actor>();
        GameObject& shelf = w.CreateObject("shelf");
        shelf.SetActive(false);
        GameObject& target = w.CreateObject("target");
        // Components without hooks sit on both sides of the journal, so the update has to find it
        // between others that take no part.
        target.AddComponent<Quiet>();
        Add(target, "t");
        target.AddComponent<Quiet>();
        // current is copied while the scene is being built, so it must be set before the load. The
        // two references lead to objects in the world and stay good after the build function
        // returns.
        actor.act = [&shelf, &target, current] { current->act(shelf, target); };
    });
    for (const Case& c : cases) {
        current = &c;
        // Loading the same scene again runs the build function anew, which gives each case fresh
        // objects and an actor with its act still to do. The journal is cleared afterwards to drop
        // what the load wrote.
        h.Load("A");
        journal.clear();
        h.Frames(1);
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "t.Update"), c.updatesThisFrame) << c.what;
        h.Frames(1);
        // The journal still holds the first frame, so the expected count is the sum of both, such
        // as 1 + 1 = 2 when nothing happens.
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "t.Update"), c.updatesThisFrame + c.updatesNextFrame)
            << c.what;
    }
}

}  // namespace
