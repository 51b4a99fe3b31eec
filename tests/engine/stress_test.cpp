// Hostile hooks: components that destroy, re-activate, add and load from inside the
// engine's own loops. Each case is meant to be run under the sanitizer build too.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/box_collider_2d.h"
#include "engine/event_system.h"
#include "engine/button.h"
#include "engine/camera.h"
#include "engine/font_cache.h"
#include "engine/game_object.h"
#include "engine/particle_system.h"
#include "engine/physics.h"
#include "engine/routine_scheduler.h"
#include "engine/transform.h"
#include "engine/tween_manager.h"
#include "engine/tweens.h"
#include "engine/world.h"
#include "tests/engine/ui_builder.h"
#include "tests/support/harness.h"

namespace {

using engine::Component;
using engine::GameObject;
using engine::Ref;
using engine::World;

// Runs whatever the test hands it from a chosen hook, and counts the hooks it gets.
class Hooked : public Component {
public:
    using Fn = std::function<void(Hooked&)>;
    // Set by the test from outside. An empty one does nothing, and each is used up by its first
    // call.
    Fn awake, onEnable, start, update, onDisable, onDestroy;
    // Raised before the action runs, so a count is right even if the action re-enters the
    // component, and raised again on later calls when the action is spent.
    int updates = 0, enables = 0, disables = 0, destroys = 0;

    void Awake() override { Run(awake); }
    void OnEnable() override {
        ++enables;
        Run(onEnable);
    }
    void Start() override { Run(start); }
    void Update() override {
        ++updates;
        Run(update);
    }
    void OnDisable() override {
        ++disables;
        Run(onDisable);
    }
    void OnDestroy() override {
        ++destroys;
        Run(onDestroy);
    }

private:
    void Run(Fn& fn) {
        // The action is moved to a local before the call. If it re-enters the same hook, the
        // member is already empty, so there is no endless loop; if it ends up deleting this
        // component, the running function and its captures still live on the stack. For the same
        // reason nothing touches fn after the call.
        if (fn) {
            Fn once = std::move(fn);  // a hook that acts once
            fn = nullptr;
            once(*this);
        }
    }
};

class Plain : public Component {
public:
    int updates = 0;
    void Update() override { ++updates; }
};

struct StressTest : ::testing::Test {
    harness::Harness h;
    World& world = h.world();

    void Scene(const std::string& name, std::function<void(World&)> build) {
        world.scenes().Register(name, std::move(build));
    }
};

// ------------------------------------------------------------------ scene loads from hooks

TEST_F(StressTest, LoadingASceneFromAnyHookIsSafeAndLandsOnce) {
    struct Case {
        const char* name;
        // A plain function pointer, so the entries below must be lambdas without captures. They
        // set hooks on a component instead of acting at once, and the load comes later, from
        // inside the engine's own work.
        void (*wire)(Hooked&, World&);
    };
    const Case cases[] = {
        {"Start/LoadScene", [](Hooked& c, World&) { c.start = [](Hooked& s) { s.world().LoadScene("Next"); }; }},
        {"Update/LoadSceneNow",
         [](Hooked& c, World&) { c.update = [](Hooked& s) { s.world().LoadSceneNow("Next"); }; }},
        {"OnDisable/LoadSceneNow",
         [](Hooked& c, World&) {
             // OnDisable needs something to set it off, so the first Update hides the object and
             // the load comes from within that.
             c.update = [](Hooked& s) { s.gameObject().SetActive(false); };
             c.onDisable = [](Hooked& s) { s.world().LoadSceneNow("Next"); };
         }},
        {"OnDestroy/LoadSceneNow",
         [](Hooked& c, World&) {
             c.update = [](Hooked& s) { s.world().Destroy(s.gameObject()); };
             c.onDestroy = [](Hooked& s) { s.world().LoadSceneNow("Next"); };
         }},
        {"Tween/LoadSceneNow",
         [](Hooked& c, World&) {
             c.start = [](Hooked& s) {
                 // The callback holds the world and not the component, since the load it makes
                 // takes this scene's objects away.
                 World* w = &s.world();
                 engine::DOLocalMoveX(s.transform(), 1.0f, 0.0f).OnComplete([w] { w->LoadSceneNow("Next"); });
             };
         }},
        {"Routine/LoadSceneNow",
         [](Hooked& c, World&) {
             c.start = [](Hooked& s) {
                 // The lambda captures nothing and takes the world as a parameter, because
                 // parameters are copied into the coroutine's frame. A capture would live in the
                 // lambda object, a temporary that is gone when the routine resumes after
                 // NextFrame.
                 s.StartRoutine([](World* w) -> engine::Routine {
                     co_await engine::NextFrame{};
                     w->LoadSceneNow("Next");
                 }(&s.world()));
             };
         }},
        {"Invoke/LoadSceneNow",
         [](Hooked& c, World&) {
             c.start = [](Hooked& s) {
                 World* w = &s.world();
                 s.Invoke("go", 0.0f, [w] { w->LoadSceneNow("Next"); });
             };
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        harness::Harness local;
        World& w = local.world();
        int built = 0;
        w.scenes().Register("Next", [&built](World& ww) {
            ++built;
            ww.CreateObject("next").AddComponent<Plain>();
        });
        w.scenes().Register("First", [&](World& ww) {
            // The hooked object is the middle one of three, and a Plain follows Hooked on it, so a
            // load can cut into a walk that has objects behind it and work still to come.
            for (int i = 0; i < 3; ++i) {
                auto& go = ww.CreateObject("o" + std::to_string(i));
                if (i == 1) k.wire(go.AddComponent<Hooked>(), ww);
                go.AddComponent<Plain>();
            }
        });
        ASSERT_TRUE(local.Load("First"));
        local.Frames(4);
        EXPECT_EQ(w.currentScene(), "Next");
        // Each action asks for the scene once, so a second build would mean that the request was
        // carried out twice.
        EXPECT_EQ(built, 1);
        EXPECT_EQ(w.Find("o0"), nullptr);
        ASSERT_NE(w.Find("next"), nullptr);
        EXPECT_GT(w.Find("next")->GetComponent<Plain>()->updates, 0);
    }
}

// ------------------------------------------------------------------ destroy paths

// Counts its hooks into numbers that outlive it.
class Tally : public Component {
public:
    explicit Tally(int* hooks) : hooks_(hooks) {}
    void Awake() override { ++*hooks_; }
    void OnEnable() override { ++*hooks_; }
    void OnDisable() override { ++*hooks_; }
    void OnDestroy() override { ++*hooks_; }

private:
    int* hooks_;
};

// The eight Tally components are added in OnDisable, while the object is on its way out. Their
// counter lives in the test, so it can be read after they are gone, and zero means that not even
// an Awake was given.
TEST_F(StressTest, AddingAComponentWhileTheObjectIsTornDownGivesItNoHooks) {
    int lateHooks = 0;
    auto& go = world.CreateObject("doomed");
    auto& first = go.AddComponent<Hooked>();
    go.AddComponent<Plain>();
    first.onDisable = [&lateHooks](Hooked& s) {
        // Grows the component list while the world walks it.
        for (int i = 0; i < 8; ++i) s.gameObject().AddComponent<Tally>(&lateHooks);
    };
    world.Destroy(go);
    h.Frames(1);
    EXPECT_EQ(world.Find("doomed", true), nullptr);
    EXPECT_EQ(lateHooks, 0);
}

// From OnDestroy the parent gains a new child and takes over an object that was living on its own.
// Both must go with it, or they would be left under a parent that no longer exists.
TEST_F(StressTest, ObjectsPutUnderADoomedParentGoWithIt) {
    auto& parent = world.CreateObject("parent");
    auto& stray = world.CreateObject("stray");
    Ref<GameObject> strayRef(stray);
    auto& c = parent.AddComponent<Hooked>();
    c.onDestroy = [strayRef](Hooked& s) {
        s.world().CreateObject("made", &s.gameObject()).AddComponent<Plain>();
        if (strayRef) strayRef->transform().SetParent(&s.transform());
    };
    world.Destroy(parent);
    h.Frames(2);
    EXPECT_EQ(world.Find("parent", true), nullptr);
    EXPECT_EQ(world.Find("made", true), nullptr);
    EXPECT_EQ(world.Find("stray", true), nullptr);
}

// Crosses six hooks with five actions, 30 cases. No outcome is compared for the single case: it
// passes if both loads succeed and nothing crashes, which is why a sanitizer build adds so much
// here.
TEST_F(StressTest, DestroyAndSetActiveFromEveryLifecycleHookStaySound) {
    enum class Act { Destroy, DestroyOther, Hide, CreateChild, AddComponent };
    enum class Hook { Awake, OnEnable, Start, Update, OnDisable, OnDestroy };
    for (Hook hook : {Hook::Awake, Hook::OnEnable, Hook::Start, Hook::Update, Hook::OnDisable, Hook::OnDestroy}) {
        for (Act act : {Act::Destroy, Act::DestroyOther, Act::Hide, Act::CreateChild, Act::AddComponent}) {
            // Tens give the hook and units the action, counted from zero: 23 is Start with
            // CreateChild.
            SCOPED_TRACE(static_cast<int>(hook) * 10 + static_cast<int>(act));
            harness::Harness local;
            World& w = local.world();
            w.scenes().Register("S", [&](World& ww) {
                auto& other = ww.CreateObject("other");
                other.AddComponent<Plain>();
                Ref<GameObject> otherRef(other);
                auto& go = ww.CreateObject("self");
                auto& c = go.AddComponent<Hooked>();
                go.AddComponent<Plain>();
                // Captures by value, because it can run after the build function has returned and
                // its locals are gone. The Ref lets DestroyOther check that the object is still
                // there.
                Hooked::Fn fn = [act, otherRef](Hooked& s) {
                    switch (act) {
                        case Act::Destroy:
                            s.world().Destroy(s.gameObject());
                            break;
                        case Act::DestroyOther:
                            if (otherRef) s.world().Destroy(*otherRef);
                            break;
                        case Act::Hide:
                            s.gameObject().SetActive(false);
                            break;
                        case Act::CreateChild:
                            s.world().CreateObject("child", &s.gameObject()).AddComponent<Plain>();
                            break;
                        case Act::AddComponent:
                            s.gameObject().AddComponent<Plain>();
                            break;
                    }
                };
                switch (hook) {
                    case Hook::Awake:
                        c.awake = fn;
                        break;
                    case Hook::OnEnable:
                        c.onEnable = fn;
                        break;
                    case Hook::Start:
                        c.start = fn;
                        break;
                    case Hook::Update:
                        c.update = fn;
                        break;
                    case Hook::OnDisable:
                        c.onDisable = fn;
                        // Nothing else here would disable the object while it runs, so Update
                        // hides it to bring the hook on. The OnDestroy case below does the same
                        // with Destroy.
                        c.update = [](Hooked& s) { s.gameObject().SetActive(false); };
                        break;
                    case Hook::OnDestroy:
                        c.onDestroy = fn;
                        c.update = [](Hooked& s) { s.world().Destroy(s.gameObject()); };
                        break;
                }
            });
            ASSERT_TRUE(local.Load("S"));
            local.Frames(3);
            // Whatever happened, a second scene load tears it all down cleanly.
            ASSERT_TRUE(local.Load("S"));
            local.Frames(2);
        }
    }
}

// ------------------------------------------------------------------ activation re-entry

TEST_F(StressTest, ReShowingFromOnDisableLeavesEveryComponentEnabled) {
    // Three witnesses: the component that acts, a later one on the same object, and one on a
    // child. A frame runs before the hook is set, so they start out enabled.
    auto& go = world.CreateObject("stubborn");
    auto& first = go.AddComponent<Hooked>();
    auto& second = go.AddComponent<Hooked>();
    auto& child = world.CreateObject("child", &go).AddComponent<Hooked>();
    h.Frames(1);
    // Shows the object again from inside the hide. The action is spent by its first call, so the
    // nested calls come to an end.
    first.onDisable = [](Hooked& s) { s.gameObject().SetActive(true); };
    go.SetActive(false);
    ASSERT_TRUE(go.activeInHierarchy());
    const int before = second.updates;
    const int childBefore = child.updates;
    h.Frames(2);
    EXPECT_EQ(second.updates, before + 2);
    EXPECT_EQ(child.updates, childBefore + 2);
    // Enables less disables is 1 when a component ends enabled with its hooks in pairs, however
    // many times it went off and on. A lost OnEnable would give 0, a doubled one 2.
    EXPECT_EQ(second.enables - second.disables, 1);
    EXPECT_EQ(child.enables - child.disables, 1);
}

// The mirror of the test above. The object is hidden before the components are added, so OnEnable
// first comes from the SetActive(true) below, when its action is in place. The second
// SetActive(true) finds the action spent, and the object stays shown.
TEST_F(StressTest, HidingFromOnEnableLeavesEveryComponentDisabled) {
    auto& go = world.CreateObject("shy");
    go.SetActive(false);
    auto& first = go.AddComponent<Hooked>();
    auto& second = go.AddComponent<Hooked>();
    first.onEnable = [](Hooked& s) { s.gameObject().SetActive(false); };
    go.SetActive(true);
    EXPECT_FALSE(go.activeSelf());
    EXPECT_EQ(first.enables - first.disables, 0);
    EXPECT_EQ(second.enables - second.disables, 0);
    go.SetActive(true);
    h.Frames(1);
    EXPECT_EQ(second.updates, 1);
    EXPECT_EQ(first.enables - first.disables, 1);
}

// ------------------------------------------------------------------ routines and delayed calls

TEST_F(StressTest, DelayedCallsDueTogetherRespectDestroyAndCancelOfEachOther) {
    struct Case {
        const char* name;
        void (*act)(World&, Component& victim);
    };
    const Case cases[] = {
        {"destroy object", [](World& w, Component& v) { w.Destroy(v.gameObject()); }},
        {"destroy component", [](World& w, Component& v) { w.Destroy(v); }},
        {"cancel", [](World&, Component& v) { v.CancelInvoke("b"); }},
        {"cancel all", [](World&, Component& v) { v.CancelInvoke(); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        harness::Harness local;
        World& w = local.world();
        auto& a = w.CreateObject("a").AddComponent<Plain>();
        auto& b = w.CreateObject("b").AddComponent<Plain>();
        int bRan = 0;
        Component* victim = &b;
        auto act = k.act;
        // Both calls are due at 0.1 and this one is made first. The test counts on it running
        // first, so that b's call is already due when it is taken back.
        a.Invoke("a", 0.1f, [&w, victim, act] { act(w, *victim); });
        b.Invoke("b", 0.1f, [&bRan] { ++bRan; });
        local.Seconds(0.5f);
        EXPECT_EQ(bRan, 0);
    }
}

TEST_F(StressTest, ARoutineOfAnObjectDestroyedThisFrameDoesNotResume) {
    auto& killer = world.CreateObject("killer").AddComponent<Hooked>();
    auto& victim = world.CreateObject("victim").AddComponent<Plain>();
    int resumed = 0;
    victim.StartRoutine([](int* n) -> engine::Routine {
        for (;;) {
            co_await engine::NextFrame{};
            ++*n;
        }
    }(&resumed));
    h.Frames(1);
    ASSERT_EQ(resumed, 1);
    // Set after one undisturbed frame has shown that the routine resumes. From here the victim is
    // destroyed in Update, and the count must stay at 1, even in that same frame.
    killer.update = [&victim](Hooked& s) { s.world().Destroy(victim.gameObject()); };
    h.Frames(3);
    EXPECT_EQ(resumed, 1);
}

TEST_F(StressTest, ARoutineThatDestroysOrHidesItsOwnObjectEndsCleanly) {
    for (bool hide : {false, true}) {
        SCOPED_TRACE(hide ? "hide" : "destroy");
        harness::Harness local;
        World& w = local.world();
        auto& c = w.CreateObject("self").AddComponent<Plain>();
        int after = 0;
        c.StartRoutine([](Plain* self, bool hideIt, int* n) -> engine::Routine {
            co_await engine::Wait{0.05f};
            if (hideIt)
                self->gameObject().SetActive(false);
            else
                self->world().Destroy(self->gameObject());
            ++*n;  // the rest of this step still runs; nothing after the next wait does
            co_await engine::NextFrame{};
            ++*n;
        }(&c, hide, &after));
        local.Seconds(0.5f);
        EXPECT_EQ(after, 1);
        // The world must also have dropped the routine, for a hidden object as well as for a
        // destroyed one.
        EXPECT_EQ(w.routines().runningCount(), 0);
    }
}

// ------------------------------------------------------------------ triggers and UI

class DestroysBoth : public Component {
public:
    int enters = 0;
    // Both objects carry this component, so each may be destroyed twice in one frame, once by
    // itself and once by the other, while the physics code is still working on the pair.
    void OnTriggerEnter2D(engine::Collider& other) override {
        ++enters;
        world().Destroy(other.gameObject());
        world().Destroy(gameObject());
    }
    void OnTriggerStay2D(engine::Collider& other) override { world().Destroy(other); }
};

// Neither object is moved, so the two boxes lie on each other from the start. A pair left in the
// physics state would refer to colliders that are gone, hence the count at the end.
TEST_F(StressTest, ATriggerCallbackDestroyingBothSidesEndsThePair) {
    auto& a = world.CreateObject("a");
    a.AddComponent<engine::BoxCollider2D>().isTrigger = true;
    a.AddComponent<DestroysBoth>();
    auto& b = world.CreateObject("b");
    b.AddComponent<engine::BoxCollider2D>().isTrigger = true;
    b.AddComponent<DestroysBoth>();
    h.Frames(3);
    EXPECT_EQ(world.Find("a", true), nullptr);
    EXPECT_EQ(world.Find("b", true), nullptr);
    EXPECT_EQ(world.physics().pairCount(), 0);
}

TEST_F(StressTest, AButtonThatDestroysItsCanvasOnClickIsSafe) {
    uitest::UiBuilder ui{world};
    world.CreateObject("cam").AddComponent<engine::Camera>();
    auto& canvas = ui.MakeCanvas("canvas");
    auto& rt = ui.Panel("button", canvas.gameObject(), {0, 0}, {400, 400});
    auto& button = rt.gameObject().AddComponent<engine::Button>();
    World* w = &world;
    Ref<GameObject> root(canvas.gameObject());
    int clicks = 0;
    // The button lies under the canvas, so the listener destroys the tree it is called from. It
    // holds a Ref, not a plain reference, and so can tell if the canvas is already gone.
    button.onClick.AddListener([w, root, &clicks] {
        ++clicks;
        if (root) w->Destroy(*root);
    });
    const glm::vec2 centre = glm::vec2(world.screenSize()) * 0.5f;
    h.Tap(centre);
    h.Frames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(world.Find("canvas", true), nullptr);
    h.Tap(centre);
    EXPECT_EQ(clicks, 1);
}

// ------------------------------------------------------------------ numbers at the edges

TEST_F(StressTest, DirectionsOfASquashedTransformStayFinite) {
    struct Case {
        glm::vec3 scale;
        glm::vec3 euler;
    };
    // A zero scale wipes out an axis of a transform's matrix, and normalizing a zero vector
    // divides by zero and gives NaN. In these cases right and up must still come out finite and of
    // length 1.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{0, 1, 1}, {0, 0, 90}},
        {{1, 0, 1}, {0, 0, 30}},
        {{0, 0, 0}, {0, 180, 45}},
    };
    for (const Case& k : cases) {
        auto& go = world.CreateObject("squashed");
        go.transform().SetLocalScale(k.scale);
        go.transform().SetLocalEulerAngles(k.euler);
        for (glm::vec3 v : {go.transform().right(), go.transform().up()}) {
            EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
            EXPECT_NEAR(glm::length(v), 1.0f, 1e-4f);
        }
    }
    auto& spun = world.CreateObject("flat");
    spun.transform().SetLocalScale({0, 0, 1});
    spun.transform().SetLocalEulerAngles({0, 0, 90});
    // A turn of 90 degrees about z takes right from (1,0,0) to (0,1,0), so y is 1 although the
    // scale in x and y is zero.
    EXPECT_NEAR(spun.transform().right().y, 1.0f, 1e-5f);  // still points where it is turned
}

TEST_F(StressTest, BrokenFrameTimesNeitherHangNorPoisonTheClock) {
    auto& c = world.CreateObject("o").AddComponent<Plain>();
    // NaN is not less than zero, so a plain test for negative times lets it through; added to the
    // clock once, it would stay there for good.
    for (float dt : {std::nanf(""), -1.0f, INFINITY, -INFINITY}) world.Step(dt);
    EXPECT_TRUE(std::isfinite(world.time().time));
    EXPECT_GE(world.time().time, 0.0);
    world.time().fixedDeltaTime = 0.0f;
    world.Step(1.0f / 60.0f);  // must not spin forever on zero-length fixed steps
    world.time().fixedDeltaTime = engine::Time::kFixedDeltaTime;
    h.Frames(1);
    EXPECT_GT(c.updates, 0);
}

// ------------------------------------------------------------------ long sessions

TEST_F(StressTest, TextGrowingThroughEveryPixelSizeKeepsFewFontsOpen) {
    if (engine::FontCache::DefaultFontPath().empty()) GTEST_SKIP() << "no system font";
    engine::FontCache& fonts = world.eventSystem().fonts();
    // Three rounds of 150 sizes make 450 requests, and the later rounds come back to sizes that
    // may have been closed to keep within the limit.
    for (int round = 0; round < 3; ++round)
        for (int px = 1; px <= 150; ++px) ASSERT_NE(fonts.Get("", px), nullptr) << px;
    EXPECT_LE(fonts.openCount(), engine::FontCache::kMaxOpen);
    EXPECT_NE(fonts.Get("", 150), nullptr);  // the latest stays open
}

TEST_F(StressTest, EndlessTweensFarShorterThanAFrameKeepCountingSafely) {
    auto& go = world.CreateObject("blink");
    engine::Tween restart = engine::DOLocalMoveX(go.transform(), 1.0f, 1e-9f).SetLoops(-1);
    engine::Tween yoyo = engine::DOScaleX(go.transform(), 2.0f, 1e-9f).SetLoops(-1, engine::LoopType::Yoyo);
    h.Frames(2400);  // about 1e6 plays a frame: past what an int counts
    EXPECT_TRUE(restart.IsActive());
    // Endless loops of a tiny length make the count huge. A signed count that had wrapped to a
    // negative number would fail here.
    EXPECT_GT(yoyo.completedLoops(), 0);
    const float x = go.transform().localPosition().x, s = go.transform().localScale().x;
    EXPECT_TRUE(std::isfinite(x) && std::isfinite(s));
}

TEST_F(StressTest, AnEmitterAskedForAbsurdRatesStaysWithinItsCap) {
    // At 60 frames a second the first rate asks for about 1.7e10 particles a frame, more than a
    // 32-bit int holds, and the other two give no whole number at all. The cap has to hold before
    // such a value is used as a count.
    for (float rate : {1e12f, INFINITY, std::nanf("")}) {
        auto& ps = world.CreateObject("fx").AddComponent<engine::ParticleSystem>();
        ps.emissionRate = rate;
        ps.maxParticles = 50;
        ps.Play();
        h.Frames(3);
        EXPECT_LE(ps.particleCount(), 50);
    }
}

}  // namespace
