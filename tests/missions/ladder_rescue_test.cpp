/*
 * Follows a rescue from a window to the ground with a ladder, a trapped person, a fire and a step
 * counter built on one stage. The fire frees the person, the ladder tip's trigger counts steps
 * while it touches them, and at the tenth the person is swapped for a back pose that rides down
 * the arm. At the foot the person returns, OnRescueKid adds to the counter, and they walk off.
 * SetUp must run first, since it loads the scene and fills the pointers that the tests use.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/audio_manager.h"
#include "core/event_manager.h"
#include "engine/audio.h"
#include "engine/box_collider_2d.h"
#include "engine/camera.h"
#include "engine/silent_audio_backend.h"
#include "engine/sprite_renderer.h"
#include "engine/world.h"
#include "missions/fire/fire.h"
#include "missions/fire/fire_scene_manager.h"
#include "missions/fire/ladder.h"
#include "missions/fire/ladder_indicator.h"
#include "missions/fire/rescue.h"
#include "missions/fire/rescue_fire_level_manager.h"
#include "scenes/pieces/trapped_person_piece.h"
#include "tests/support/game_statics.h"
#include "tests/support/harness.h"

namespace {

using engine::GameObject;

// A short constant tone. What matters is its name, because Played looks clips up by name.
AudioManager::Clip Tone(const std::string& name) {
    std::vector<float> samples(500, 0.25f);
    return engine::AudioClip::FromFloat(name, samples, 1, 1000);
}

// Where the person stands; the tip positions and the taps are worked out from this point.
constexpr glm::vec3 kWindow{0.0f, 2.0f, 0.0f};
// The ladder stands up (turned a quarter back), its tip parked well away from the window.
constexpr glm::vec3 kParked{-20.0f, 0.0f, 0.0f};
// World units per ladder unit.
constexpr float kArmUnit = 0.35f;

// A freed or burning person at a window, a standing ladder whose tip the test moves onto
// them, the hint hand, and the fire controller and counter the ladder reports to.
class LadderRescueTest : public ::testing::Test {
protected:
    // Loads a complete stage each time, so a test may call it again to start over with fresh
    // objects.
    void SetUp() override {
        harness::ResetGameStatics();
        AudioManager::ResetForTests();
        h.world().scenes().Register("Rescue", [this](engine::World& w) {
            auto& cam = w.CreateObject("Main Camera");
            cam.transform().SetLocalPosition({0, 0, engine::Camera::kDefaultZ});
            cam.AddComponent<engine::Camera>();
            w.CreateObject("EventManager").AddComponent<EventManager>();
            auto& am = w.CreateObject("AudioManager").AddComponent<AudioManager>();
            // Pairs each AudioManager slot with a clip of the same name, so a test can ask for a
            // sound by its slot name.
            for (auto [slot, name] : {std::pair{&AudioManager::WashItemWorkingComplete, "WashItemWorkingComplete"},
                                      {&AudioManager::WorkingCompleteSound, "WorkingCompleteSound"},
                                      {&AudioManager::Nice, "Nice"},
                                      {&AudioManager::completedSound, "completedSound"},
                                      {&AudioManager::KidMaonSound, "KidMaonSound"},
                                      {&AudioManager::KidMaonSound1, "KidMaonSound1"},
                                      {&AudioManager::KidMaonSound2, "KidMaonSound2"}})
                am.*slot = Tone(name);

            auto& director = w.CreateObject("FireSceneManager");
            scene = &director.AddComponent<FireSceneManager>();
            scene->DriveUI = w.CreateObject("DriveUI");
            auto& counter = w.CreateObject("Counter").AddComponent<RescueFireLevelManager>();
            // Read while the scene is being built, so changing goal after SetUp has no effect
            // until the next load.
            counter.LevelCompleteCount = goal;
            counter.IsLoadWashingScene = false;

            person = &scenes::BuildTrappedPerson(w, "Person", {.at = kWindow});
            fire = &w.CreateObject("Fire").AddComponent<Fire>();
            // Links the fire to this person, so that SetKidRescueStatus on the fire makes them
            // available for rescue.
            fire->ch = *person;

            arm = &w.CreateObject("LadderArm");
            arm->transform().SetPosition(kParked);
            // Turned this way, the arm's own x axis runs down the screen, so the climb down is a
            // move along local x with y unchanged.
            arm->transform().SetLocalEulerAngles({0, 0, -90});
            arm->transform().SetLocalScale({kArmUnit, kArmUnit, 1.0f});
            auto& tip = w.CreateObject("LadderTip", arm);
            tip.transform().SetLocalPosition({Ladder::kOnTheLadder.x, 0, 0});
            auto& box = tip.AddComponent<engine::BoxCollider2D>();
            box.isTrigger = true;
            // In ladder units: 3 * 0.35 gives a box of about 1.05 world units to reach the person
            // with.
            box.size = glm::vec2(3.0f);
            ladder = &tip.AddComponent<Ladder>();

            // A child of the tip, so its local position is its home on the ladder. It starts
            // hidden.
            auto& hint = w.CreateObject("LadderIndicator", &tip);
            hint.AddComponent<LadderIndicator>().Ch = person->transform();
            hint.SetActive(false);
            scene->LadderIndicator = hint;
        });
        ASSERT_TRUE(h.Load("Rescue"));
        h.Frames(1);
    }
    // Runs before the harness member is destroyed, so the statics are cleared while the world
    // still exists.
    void TearDown() override {
        AudioManager::ResetForTests();
        harness::ResetGameStatics();
    }

    // Brings the ladder tip onto the person (or away) so their box and the tip's trigger meet.
    void TipAt(glm::vec3 at) {
        // Moves the arm by the distance the tip is off. A child shifts by the same amount as its
        // parent, so the arm's turn and scale need no sums: a tip at x -20 wanted at x 0 moves the
        // arm 20 to the right.
        const glm::vec3 tip = h.world().Find("LadderTip")->transform().position();
        arm->transform().SetPosition(arm->transform().position() + (at - tip));
    }
    // Aims 0.6 above the person's origin, the same spot that the tap test uses to hit them.
    void TipOnPerson() { TipAt(kWindow + glm::vec3{0, 0.6f, 0}); }
    void TipAway() { TipAt(kParked); }
    // Reads the log, because the person's own flags also change for other reasons.
    bool Taken() const { return h.Logged("Rescue Character"); }
    // Plays of a clip, at any volume or at this one.
    int Played(const char* clip, float volume = -1.0f) {
        // A negative volume matches any play; otherwise the volume must be exactly equal, which
        // holds for plain values such as 1.0.
        int n = 0;
        for (const auto& c : h.world().audio().silent()->calls())
            if (c.kind == engine::AudioCall::Kind::Play && c.clip == clip && (volume < 0 || c.volume == volume)) ++n;
        return n;
    }
    bool Shown(const char* name) {
        GameObject* o = h.world().Find(name, true);
        return o && o->activeInHierarchy();
    }
    float Z(const char* name) { return h.world().Find(name, true)->transform().localEulerAngles().z; }

    // Two steps, so a single rescue does not complete the level.
    int goal = 2;
    harness::Harness h;
    // These point into the loaded scene and are set again on every load.
    FireSceneManager* scene = nullptr;
    Rescue* person = nullptr;
    Fire* fire = nullptr;
    GameObject* arm = nullptr;
    Ladder* ladder = nullptr;
};

TEST_F(LadderRescueTest, OnlyAFreedPersonIsTakenAndOnlyByALadderThatIsOut) {
    struct Case {
        const char* what;
        bool fireOut, ladderOut, taken;
    };
    // The case that ends in a rescue comes last, so its log line cannot be mistaken for a result
    // of the other two.
    for (const Case& c : {Case{"still burning", false, true, false}, Case{"ladder up", true, false, false},
                          Case{"freed, ladder out", true, true, true}}) {
        // The framework has already run SetUp once; running it again gives each case a newly built
        // stage.
        SetUp();
        if (c.fireOut) fire->SetKidRescueStatus();
        scene->isLadderActive = c.ladderOut;
        TipOnPerson();
        // Far longer than ten physics steps.
        h.Seconds(3.0f);
        EXPECT_EQ(Taken(), c.taken) << c.what;
        // Freed but not yet taken is the one state that leaves the flag set: the burning person
        // never had it, and the rescued one has lost it.
        EXPECT_EQ(person->AvailableForRescue, c.fireOut && !c.taken) << c.what;
        // Zero for different reasons: the first two cases count no steps, and the third goes back
        // to zero once the person is taken.
        EXPECT_EQ(ladder->count, 0) << c.what;
        TearDown();
    }
}

TEST_F(LadderRescueTest, TheTipMustStayTenStepsInARowAndLeavingStartsTheCountAgain) {
    fire->SetKidRescueStatus();
    scene->isLadderActive = true;
    TipOnPerson();
    // Waits until the count is one step short of the rescue, the latest moment at which leaving
    // can still cancel it.
    ASSERT_TRUE(h.Until([&] { return ladder->count == Ladder::kStepsToTake - 1; }, 1.0f));
    TipAway();
    // A few frames let the physics notice that the tip has left.
    h.Frames(3);
    EXPECT_EQ(ladder->count, 0);
    EXPECT_FALSE(Taken());

    TipOnPerson();
    int last = 0;
    // Each step in reach adds one until the tenth takes them.
    while (!Taken() && h.world().time().time < 10.0f) {
        h.Frames(1);
        // Taking the person puts the count back to 0, so the loop leaves before comparing that
        // with the last value.
        if (Taken()) break;
        EXPECT_GE(ladder->count, last);
        last = ladder->count;
    }
    EXPECT_TRUE(Taken());
    EXPECT_EQ(last, Ladder::kStepsToTake - 1);
}

TEST_F(LadderRescueTest, ThePersonIsCarriedDownTheLadderWalksOffAndCountsOneStep) {
    fire->SetKidRescueStatus();
    scene->isLadderActive = true;
    // Searched with inactive objects included, as the stage builds the hint hidden.
    GameObject& hint = *h.world().Find("LadderIndicator", true);
    hint.SetActive(true);
    TipOnPerson();
    ASSERT_TRUE(h.Until([&] { return Taken(); }, 2.0f));

    EXPECT_FALSE(Shown("Person"));
    EXPECT_FALSE(Shown("DriveUI"));
    EXPECT_FALSE(hint.activeSelf());
    EXPECT_FALSE(person->AvailableForRescue);
    // With the collider off, the trigger cannot find the same person a second time.
    EXPECT_FALSE(person->gameObject().GetComponent<engine::BoxCollider2D>()->enabled());
    EXPECT_EQ(Played("WashItemWorkingComplete"), 1);
    // The back pose stands in for the person on the ladder, while the person object itself is
    // hidden.
    GameObject& back = *person->BackPose;
    ASSERT_TRUE(back.activeInHierarchy());
    // As a child of the arm, the pose would follow the ladder if the arm moved during the descent.
    EXPECT_EQ(back.transform().parent(), &arm->transform());
    // Put there, then one frame of the climb down.
    EXPECT_NEAR(back.transform().localPosition().x, Ladder::kOnTheLadder.x, 0.1f);
    EXPECT_NEAR(back.transform().localPosition().y, Ladder::kOnTheLadder.y, 0.01f);
    // Upright on the standing ladder.
    EXPECT_NEAR(back.transform().up().y, 1.0f, 1e-3f);

    // The descent runs at an even pace, so at half time the pose is midway between its start and
    // YPos, within 0.3 ladder units.
    h.Seconds(Ladder::kDescentSeconds / 2);
    EXPECT_NEAR(back.transform().localPosition().x, (Ladder::kOnTheLadder.x + ladder->YPos) / 2, 0.3f);
    // The step is counted at the foot of the ladder, not when the person is taken.
    EXPECT_EQ(RescueFireLevelManager::Instance->tempcount, 0);

    ASSERT_TRUE(h.Until([&] { return Shown("Person"); }, Ladder::kDescentSeconds));
    // The spot where the pose ended, kept as the start of the walk. The person must appear here or
    // they would seem to jump.
    const glm::vec3 foot = back.transform().position();
    EXPECT_FALSE(back.activeSelf());
    // Off the ladder they have no parent, so later moves of the arm do not drag them along.
    EXPECT_EQ(person->transform().parent(), nullptr);
    EXPECT_NEAR(person->transform().position().x, foot.x, 0.1f);
    EXPECT_NEAR(person->transform().position().y, foot.y, 0.01f);
    EXPECT_TRUE(Shown("PersonLegs"));
    EXPECT_FALSE(Shown("PersonHelpBubble"));
    EXPECT_FALSE(person->IsInvoking("RandomRepeat"));
    // One step of the two needed, so the level is not complete yet.
    EXPECT_EQ(RescueFireLevelManager::Instance->tempcount, 1);
    // The counter's own sound (the controller plays it softer with the bar).
    EXPECT_EQ(Played("WorkingCompleteSound", 1.0f), 1);

    ASSERT_TRUE(h.Until([&] { return !Shown("Person"); }, Ladder::kWalkSeconds + 0.2f));
    // The walk goes left, by kWalkOff from the foot of the ladder.
    EXPECT_NEAR(person->transform().position().x, foot.x - Ladder::kWalkOff, 0.01f);
    // The driving controls come back once the walk is over and the person has gone.
    EXPECT_TRUE(Shown("DriveUI"));
    EXPECT_TRUE(h.UnexpectedErrors().empty());
}

TEST_F(LadderRescueTest, TwoPeopleInReachGoDownTheLadderOneAfterTheOther) {
    // Stands 0.3 to the side of the first person, close enough for the tip to touch both at once.
    Rescue& other = scenes::BuildTrappedPerson(h.world(), "Other", {.at = kWindow + glm::vec3{0.3f, 0, 0}});
    fire->SetKidRescueStatus();
    // The fire is linked to the first person only, so the second is freed by hand.
    other.AvailableForRescue = true;
    scene->isLadderActive = true;
    TipOnPerson();
    // Either of them may be taken first; second is then whoever is still waiting.
    ASSERT_TRUE(h.Until([&] { return !person->AvailableForRescue || !other.AvailableForRescue; }, 1.0f));
    Rescue& second = person->AvailableForRescue ? *person : other;
    // Half a second before the first descent ends, the other person must still be waiting, as the
    // ladder carries one at a time.
    h.Seconds(Ladder::kDescentSeconds - 0.5f);
    EXPECT_TRUE(second.AvailableForRescue);
    ASSERT_TRUE(h.Until([&] { return !second.AvailableForRescue; }, 2.0f));
    EXPECT_TRUE(second.BackPose->activeInHierarchy());
}

TEST_F(LadderRescueTest, TheCounterCompletesOnceAtItsGoalAndLaterStepsOnlyMakeTheirSound) {
    auto* counter = RescueFireLevelManager::Instance.get();
    int completions = 0;
    EventManager::Instance->OnLevelCompleted.AddListener([&] { ++completions; });
    // Raises the events directly, without a ladder, so the counter is tested alone. Rescues and
    // fires put out add to the same count.
    EventManager::Instance->OnRescueKid.Invoke();
    EXPECT_EQ(Played("Nice"), 1);
    EXPECT_EQ(completions, 0);
    EventManager::Instance->OnSingleFireExtinguish.Invoke();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Played("completedSound"), 1);
    EventManager::Instance->OnSingleFireExtinguish.Invoke();
    EventManager::Instance->OnRescueKid.Invoke();
    // Two more steps take the count from 2 to 4, while the completion and its sound stay at one.
    EXPECT_EQ(counter->tempcount, 4);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Played("completedSound"), 1);
    EXPECT_EQ(Played("WorkingCompleteSound", 1.0f), 2);
    EXPECT_EQ(Played("Nice"), 2);
}

TEST_F(LadderRescueTest, APersonWavesAndShoutsInTurnsEveryTwoToFourSeconds) {
    Rescue& p = *person;
    GameObject& face = *p.Expression;
    const std::string first = face.GetComponent<engine::SpriteRenderer>()->sprite;
    EXPECT_EQ(first, p.AngrySprite);
    EXPECT_NEAR(Z("PersonHead"), -Rescue::kHeadTilt, 0.3f);
    // One nod takes the head from one side to the other, so after kNodSeconds the tilt has the
    // opposite sign.
    h.Seconds(Rescue::kNodSeconds);
    EXPECT_NEAR(Z("PersonHead"), Rescue::kHeadTilt, 0.3f);

    // Each change of face comes 2, 3 or 4 whole seconds after the one before.
    std::vector<float> changes;
    std::string was = first;
    // Six changes at no more than four seconds apart need about 24 s, so the 40 s limit only stops
    // a run in which the face no longer changes.
    while (changes.size() < 6 && h.world().time().time < 40.0f) {
        h.Frames(1);
        const std::string now = face.GetComponent<engine::SpriteRenderer>()->sprite;
        if (now != was) changes.push_back(static_cast<float>(h.world().time().time));
        was = now;
        // Shouting goes with the bubble, the angry face without it.
        EXPECT_EQ(Shown("PersonHelpBubble"), now == p.ShoutSprite);
    }
    ASSERT_EQ(changes.size(), 6u);
    // Starts at the second change, as six changes give five gaps. A change is stamped in the frame
    // that shows it, hence the 0.05 s allowance.
    for (std::size_t i = 1; i < changes.size(); ++i) {
        const float gap = changes[i] - changes[i - 1];
        EXPECT_GE(gap, Rescue::kMinPause - 0.05f);
        EXPECT_LE(gap, Rescue::kMaxPause + 0.05f);
    }
}

TEST_F(LadderRescueTest, HelpRaisesBothArmsIdleLowersThemAndAWholeZoneOutDropsThem) {
    Rescue& p = *person;
    struct Joint {
        const char* name;
        float help;
    };
    // The left arm mirrors the right, so its angles have the opposite sign.
    const Joint joints[] = {{"PersonRightShoulder", Rescue::kShoulderWave},
                            {"PersonRightShoulderForearm", Rescue::kForearmWave},
                            {"PersonLeftShoulder", -Rescue::kShoulderWave},
                            {"PersonLeftShoulderForearm", -Rescue::kForearmWave}};
    p.Help();
    h.Seconds(Rescue::kWaveSeconds + 0.05f);
    for (const Joint& j : joints) EXPECT_NEAR(Z(j.name), j.help, 0.01f) << j.name;
    p.Idle();
    // Halfway through the lowering, the joints should be near half their raised angle; two degrees
    // allow for frame steps.
    h.Seconds(Rescue::kWaveSeconds / 2);
    for (const Joint& j : joints) EXPECT_NEAR(Z(j.name), j.help / 2, 2.0f) << j.name;
    p.Help();
    // Leaves the arms partly raised, so the event arrives in the middle of a wave.
    h.Frames(3);
    EventManager::Instance->OnFireExtinguish.Invoke();
    // Waits for as long as a whole wave takes, so a movement that had not been stopped would show
    // as an angle other than 0.
    h.Seconds(Rescue::kWaveSeconds);
    for (const Joint& j : joints) EXPECT_FLOAT_EQ(Z(j.name), 0.0f) << j.name;
    // The head stops nodding, the calls for help go on.
    const float head = Z("PersonHead");
    h.Seconds(0.5f);
    EXPECT_FLOAT_EQ(Z("PersonHead"), head);
    EXPECT_TRUE(p.IsInvoking("RandomRepeat"));
}

TEST_F(LadderRescueTest, TheHintSlidesTowardsThePersonAndGoesHomeWhenHidden) {
    GameObject& hint = *h.world().Find("LadderIndicator", true);
    // Kept to prove that hiding the hint puts it back exactly, so that repeated showings cannot
    // make it drift.
    const glm::vec3 home = hint.transform().localPosition();
    hint.SetActive(true);
    const glm::vec3 from = hint.transform().position();
    h.Seconds(LadderIndicator::kSlideSeconds / 2);
    const glm::vec3 half = hint.transform().position();
    EXPECT_LT(glm::distance(half, kWindow), glm::distance(from, kWindow));
    // Passes the end of one slide by 0.1 s, when the hint should be near its start again.
    h.Seconds(LadderIndicator::kSlideSeconds / 2 + 0.1f);
    // It starts again from the ladder.
    EXPECT_GT(glm::distance(hint.transform().position(), kWindow), glm::distance(half, kWindow));
    hint.SetActive(false);
    EXPECT_EQ(hint.transform().localPosition(), home);

    // Once they have been carried down there is no one to point at.
    person->gameObject().SetActive(false);
    hint.SetActive(true);
    h.Seconds(0.5f);
    EXPECT_EQ(hint.transform().localPosition(), home);
}

TEST_F(LadderRescueTest, ATapOnThePersonGetsOneOfTheThreeCalls) {
    // Played compares whole names, so the count for KidMaonSound leaves out the two numbered clips
    // and nothing is counted twice.
    auto cries = [&] { return Played("KidMaonSound") + Played("KidMaonSound1") + Played("KidMaonSound2"); };
    h.TapWorld(kWindow + glm::vec3{0.0f, 0.6f, 0.0f});
    EXPECT_EQ(cries(), 1);
    // Eleven more after the tap make twelve, with exactly one clip for each call.
    for (int i = 1; i < 12; ++i) person->PlayRandomCry();
    EXPECT_EQ(cries(), 12);
    EXPECT_GT(Played("KidMaonSound"), 0);
    EXPECT_GT(Played("KidMaonSound1"), 0);
    EXPECT_GT(Played("KidMaonSound2"), 0);
}

}  // namespace
