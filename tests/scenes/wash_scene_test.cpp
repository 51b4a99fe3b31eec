/*
 * Plays the wash bay with simulated touches, from the choice in the menu to the trophy, and checks
 * tools, dirt, sounds, log lines and saved progress on the way. The WashBay fixture holds one
 * harness, and two helpers act on its world: one picks the vehicle in the menu, the other waits
 * for the bay and uses the tools. The choice passes between scenes in Singleton, so the statics
 * are reset around each test and the vehicle is set before the bay loads. Further suites cover
 * skipping a replay, the picture behind the corner buttons, random input and strokes read at long
 * frame steps.
 */
#include "scenes/wash_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "core/audio_manager.h"
#include "core/event_manager.h"
#include "core/singleton.h"
#include "core/vehicle_catalogue.h"
#include "core/vehicle_layout.h"
#include "core/vehicle_look.h"
#include "engine/audio.h"
#include "engine/button.h"
#include "engine/headless_backend.h"
#include "engine/rect_transform.h"
#include "engine/renderer.h"
#include "engine/game_object.h"
#include "engine/silent_audio_backend.h"
#include "engine/slider.h"
#include "engine/sprite_renderer.h"
#include "engine/world.h"
#include "stages/washing/item.h"
#include "stages/washing/soap.h"
#include "stages/washing/washing_scene_items.h"
#include "stages/washing/washing_scene_manager.h"
#include "tests/support/game_statics.h"
#include "tests/support/harness.h"
#include "tests/support/menu_child.h"
#include "tests/support/monkey.h"
#include "tests/support/wash_child.h"

namespace {

using engine::AudioCall;
using engine::GameObject;
using harness::WashStep;
using harness::WashSteps;

// Every kind of vehicle that comes back to the bay, with a vehicle id that drives it.
struct WashRun {
    int vehicleId;
    // Kept beside the id because the layout is looked up by kind while the colours come from the
    // catalogue entry: ids 0 and 8 are both Truck1.
    Vehicles kind;
};

// 5 and 8 share their kind's art with another vehicle but wear their own colours.
const WashRun kRuns[] = {
    {0, Vehicles::Truck1},     {1, Vehicles::Truck2},     {2, Vehicles::Truck3}, {9, Vehicles::TowTruck},
    {4, Vehicles::Helicopter}, {5, Vehicles::Helicopter}, {8, Vehicles::Truck1},
};

// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter in failure
// messages, where it would otherwise dump the bytes.
void PrintTo(const WashRun& r, std::ostream* os) { *os << "vehicle " << r.vehicleId; }

// Plays the menu's selection of the vehicle, as a child starting the run does, then comes
// to the bay the way the end of a mission would bring it there.
class WashBay : public ::testing::Test {
protected:
    // GoogleTest constructs the fixture, harness included, before it calls SetUp, so the reset
    // comes after the harness exists and before the test loads its first scene.
    void SetUp() override { harness::ResetGameStatics(); }
    void TearDown() override { harness::ResetGameStatics(); }

    // Nothing is touched until the play button shows and the loading panel has gone, with up to 6
    // seconds allowed. Leaving MainMenu is the sign that the pick was confirmed. The function has
    // to return void, because a failing ASSERT does a plain return.
    void ChooseInTheMenu(int vehicleId) {
        ASSERT_TRUE(h.Load("MainMenu"));
        ASSERT_TRUE(h.Until([&] { return menu.Shown("PlayButton") && !menu.Shown("LoadingPanel"); }, 6.0f));
        ASSERT_TRUE(menu.OpenSelection());
        ASSERT_TRUE(menu.PickAndConfirm(vehicleId));
        ASSERT_TRUE(h.Until([&] { return h.world().currentScene() != "MainMenu"; }, 2.0f));
        ASSERT_EQ(Singleton::SelectedLevel, vehicleId);
    }

    // Whatever scene the menu led to is left at once: the bay is loaded by name, and Singleton
    // still holds the chosen vehicle.
    void ComeToTheBay(int vehicleId) {
        ChooseInTheMenu(vehicleId);
        ASSERT_TRUE(h.Load("WashScene"));
        child.WaitForTheScene();
    }

    engine::SilentAudioBackend& Sounds() { return *h.world().audio().silent(); }
    // The count is cumulative, so tests compare it with a number taken earlier, such as blows, or
    // with a running total, such as jobs.
    int Played(const std::string& clip) { return Sounds().Count(AudioCall::Kind::Play, clip); }
    // The card and the tool are separate objects told apart by the prefix: "TrayBlur" is the
    // button in the tray, "Blur" the tool that moves over the vehicle.
    engine::Button& Card(const std::string& tool) {
        return *child.Object("Tray" + tool).GetComponent<engine::Button>();
    }
    glm::vec3 CardScale(const std::string& tool) { return child.Object("Tray" + tool).transform().localScale(); }

    // Has to be declared before the two helpers: members are initialised in declaration order, and
    // both are built from it.
    harness::Harness h;
    harness::MenuChild menu{h};
    harness::WashChild child{h};
};

// WithParamInterface adds a parameter to the ordinary fixture, so TEST_F and TEST_P tests can
// share WashBay.
class WashPlayThrough : public WashBay, public ::testing::WithParamInterface<WashRun> {};

TEST_P(WashPlayThrough, EveryToolInOrderCleansTheVehicleAndTheRunEndsWithItsTrophy) {
    const WashRun run = GetParam();
    ComeToTheBay(run.vehicleId);
    EXPECT_EQ(WashingSceneManager::Instance->Vehicle, run.kind);
    GameObject& vehicle = child.Object("Vehicle");
    EXPECT_TRUE(vehicle.activeSelf());
    const VehicleEntry* entry = VehicleCatalogue::Find(run.vehicleId);
    const PartPlacement* body = VehicleLayout::Find(run.kind, TruckAssembly::Body);
    ASSERT_TRUE(entry && body);
    EXPECT_EQ(child.Object("Body").GetComponent<engine::SpriteRenderer>()->sprite, entry->look.SpriteOf(*body));
    EXPECT_EQ(child.Object("Body").transform().parent()->parent(), &vehicle.transform());
    EXPECT_FALSE(child.Object("SkipButton").activeSelf());
    for (const char* shown : {"Leaves", "Dust", "PaintSpots"}) EXPECT_TRUE(child.Object(shown).activeSelf()) << shown;
    for (const char* hidden : {"SoapSpots", "WaxSpots", "Rinse"})
        EXPECT_FALSE(child.Object(hidden).activeSelf()) << hidden;
    EXPECT_FALSE(child.Object("Progresbar").activeSelf());
    h.Seconds(1.0f);
    EXPECT_TRUE(child.Object("Indicator").activeSelf());

    // Only the first tool is enlarged and usable.
    EXPECT_NEAR(CardScale("Blur").x, 1.266f, 1e-4f);
    for (const WashStep& step : WashSteps())
        EXPECT_EQ(Card(step.tool).interactable, std::string(step.tool) == "Blur") << step.tool;

    // A press on a tool that is not next gives no tool, only a buzz.
    h.Press(child.Centre("TraySponge"));
    h.Seconds(0.5f);
    h.Release();
    h.Frames(2);
    EXPECT_FALSE(child.Object("Sponge").activeSelf());
    EXPECT_EQ(Played("ItemMiss"), 1);

    // The blower blows into the air beside the vehicle: nothing moves, nothing counts.
    child.Pick("Blur");
    EXPECT_FALSE(child.Object("Indicator").activeSelf());
    ASSERT_TRUE(child.Object("Blur").activeSelf());
    // Pieces gives what is still to be cleaned, not all children of the group: blown leaves stay
    // in the scene, and the check after the loop finds them off to the left.
    const auto leaves = child.Pieces("Leaves").size();
    const glm::vec3 air{-7.5f, 3.0f, 0.0f};
    const int blows = Played("DryerSound");
    // A held tool rides above the finger, so FingerFor works back from the point the tool should
    // reach to where the finger has to be.
    h.Press(child.FingerFor("Blur", air));
    h.Seconds(0.5f);
    EXPECT_EQ(Played("DryerSound"), blows + 1);
    EXPECT_TRUE(child.Object("Progresbar").activeSelf());
    h.Release();
    h.Frames(2);
    EXPECT_EQ(child.Pieces("Leaves").size(), leaves);
    // One stop for each start, counting those from before this press, so the sound is not left
    // running once the finger lifts.
    EXPECT_EQ(Sounds().Count(AudioCall::Kind::Stop, "DryerSound"), blows + 1);
    // Between strokes the tool waits on its hook.
    EXPECT_NEAR(child.Object("Blur").transform().position().x, 7.0f, 1e-4f);

    // Each completion overwrites the time, so after the loop it holds that of the last tool, from
    // which the panel's delay is measured. The listener writes to a local variable, so it must not
    // fire after the test body has returned.
    double lastJobAt = 0.0;
    EventManager::Instance->OnItemWorkingCompleted.AddListener([&] { lastJobAt = h.world().time().time; });
    int jobs = 0;
    // The order matters: finishing one tool is what makes the next card usable, and the ASSERT on
    // the card in the following pass confirms it.
    for (const WashStep& step : WashSteps()) {
        SCOPED_TRACE(step.tool);
        // The soap group is hidden on arrival and has to be switched on by the time the sponge's
        // turn begins. The wax group is checked the same way for the cream.
        if (std::string(step.tool) == "Sponge") {
            EXPECT_TRUE(child.Object("SoapSpots").activeSelf());
        }
        if (std::string(step.tool) == "Cream") {
            EXPECT_TRUE(child.Object("WaxSpots").activeSelf());
        }
        ASSERT_TRUE(Card(step.tool).interactable);
        // The current card is the big one: the wax tools a little less, the mirrored water gun
        // growing below zero.
        const std::string tool = step.tool;
        const float grow = tool == "Cream" || tool == "Buff" ? 0.2f : 0.266f;
        const glm::vec3 own = child.Object("Tray" + tool).GetComponent<WashingSceneItems>()->Scale;
        // A card that rests at 1 grows to 1.266. A mirrored card resting at -1 has to go to
        // -1.266, because adding would shrink it to -0.734.
        EXPECT_NEAR(CardScale(tool).x, tool == "WaterGun" ? own.x - grow : own.x + grow, 1e-4f);
        EXPECT_NEAR(CardScale(tool).y, own.y + grow, 1e-4f);
        child.Use(step);
        // The finished card is back at exactly its stored size, so this comparison needs no
        // tolerance.
        EXPECT_EQ(CardScale(tool), own);
        // One completion sound is expected for each tool; a second one from the same job would put
        // the count ahead of this total.
        ++jobs;
        EXPECT_EQ(Played("WashItemWorkingComplete"), jobs);
        EXPECT_FALSE(Card(step.tool).interactable);
    }

    // What each tool left behind: leaves blown off, paint gone, mud washed then scrubbed off,
    // soap laid then scrubbed off, wax laid then polished away.
    for (engine::Transform* leaf : child.Object("Leaves").transform().children()) EXPECT_LT(leaf->position().x, -8.0f);
    // Pieces are switched off one by one, so the check looks at the children and not at the group
    // object.
    for (const char* gone : {"PaintSpots", "SoapSpots", "WaxSpots"})
        for (engine::Transform* piece : child.Object(gone).transform().children())
            EXPECT_FALSE(piece->gameObject().activeSelf()) << gone;
    // Being hidden does not show that a piece was ever worked on, so isDetected has to be set as
    // well.
    for (engine::Transform* piece : child.Object("SoapSpots").transform().children())
        EXPECT_TRUE(piece->gameObject().GetComponent<Soap>()->isDetected);
    for (engine::Transform* piece : child.Object("WaxSpots").transform().children())
        EXPECT_TRUE(piece->gameObject().GetComponent<Item>()->isDetected);
    // The mud is judged by how far it has faded: 0.6 is the highest alpha allowed, with a little
    // room for rounding. Unlike the groups above, these pieces are not required to be inactive.
    for (engine::Transform* piece : child.Object("Dust").transform().children())
        EXPECT_LE(piece->gameObject().GetComponent<Item>()->Alpha, 0.6f + 1e-4f);

    // The panel comes 3 s after the last job, records the run and shows this vehicle's trophy.
    EXPECT_TRUE(h.Logged("Level Completed!"));
    EXPECT_EQ(Played("completedSound"), 1);
    ASSERT_TRUE(h.Until([&] { return child.Object("LevelCompletePanel").activeSelf(); }, 4.0f));
    // The wait above would also accept a panel that came too early, so the delay itself is
    // measured, with 0.05 s of room because time moves in frame steps.
    EXPECT_NEAR(h.world().time().time - lastJobAt, WashingSceneManager::kFinishDelay, 0.05);
    // The same clip plays twice: once when the last job ends and again by the time the panel is
    // up.
    EXPECT_EQ(Played("completedSound"), 2);
    const std::string level = Singleton::GetLevelNumber();
    EXPECT_TRUE(h.Logged("Event: Users: key: Washing-" + level + ": value: Completed"));
    const auto saved = harness::SavedProgress(h);
    ASSERT_TRUE(saved.contains("LevelsStatus"));
    // Every flag is compared, not just the vehicle's own: after a run with vehicle 5, index 5 must
    // be true and the others false, so marking a second vehicle by mistake fails.
    for (int id = 0; id < VehicleCatalogue::Count; ++id)
        EXPECT_EQ(saved["LevelsStatus"][id].get<bool>(), id == run.vehicleId) << id;
    // The saved copy keeps the finished wash while the flag in memory is already cleared. Left
    // set, that flag would bring up the Skip button on the next visit to the bay.
    EXPECT_TRUE(saved["WashingStatus"].get<bool>());
    EXPECT_FALSE(Singleton::Level.WashingStatus);

    // On to the next vehicle: the menu opens on the selection.
    h.Seconds(0.5f);
    EXPECT_TRUE(menu.Tap("Home"));
    ASSERT_TRUE(h.Until([&] { return h.world().currentScene() == "MainMenu"; }, 1.0f));
    EXPECT_TRUE(Singleton::isSelected);
}

INSTANTIATE_TEST_SUITE_P(Vehicles, WashPlayThrough, ::testing::ValuesIn(kRuns),
                         [](const ::testing::TestParamInfo<WashRun>& p) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names; id 5 becomes "vehicle5".
                             return "vehicle" + std::to_string(p.param.vehicleId);
                         });

// Where the level-complete panel sends the child.
struct WayHome {
    const char* button;
    // The value Singleton::isSelected must have once the menu is back. It decides whether the menu
    // still counts a vehicle as chosen.
    bool stillSelected;
};

class WashPanel : public WashBay, public ::testing::WithParamInterface<WayHome> {};

TEST_P(WashPanel, AReplaySkipsToThePanelWhoseButtonsGoHome) {
    const WayHome way = GetParam();
    ChooseInTheMenu(2);
    // Marks the wash as finished on an earlier visit, which is what brings up SkipButton. It has
    // to be set before the bay loads.
    Singleton::Level.WashingStatus = true;
    ASSERT_TRUE(h.Load("WashScene"));
    child.WaitForTheScene();
    ASSERT_TRUE(child.Object("SkipButton").activeSelf());

    ASSERT_TRUE(menu.Tap("SkipButton"));
    EXPECT_FALSE(child.Object("SkipButton").activeSelf());
    EXPECT_FALSE(child.Object("DragItem").activeSelf());
    // The event names the mission's level and not the vehicle id: vehicle 2 logs Level7, and
    // vehicle 3 in the next test logs Level4.
    EXPECT_TRUE(h.Logged("Event: Users: key: Washing-Level7: value: Skip"));
    // The two waits bracket the delay: the panel must still be hidden after 2.9 s and be up by
    // about 3.2 s.
    h.Seconds(2.9f);
    EXPECT_FALSE(child.Object("LevelCompletePanel").activeSelf());
    ASSERT_TRUE(h.Until([&] { return child.Object("LevelCompletePanel").activeSelf(); }, 0.3f));
    // A skipped wash counts as a finished one: Completed is logged after Skip, and the vehicle's
    // level is saved as done.
    EXPECT_TRUE(h.Logged("Event: Users: key: Washing-Level7: value: Completed"));
    EXPECT_TRUE(harness::SavedProgress(h)["LevelsStatus"][2].get<bool>());

    h.Seconds(0.5f);
    ASSERT_TRUE(menu.Tap(way.button));
    ASSERT_TRUE(h.Until([&] { return h.world().currentScene() == "MainMenu"; }, 1.0f));
    EXPECT_EQ(Singleton::isSelected, way.stillSelected);
}

INSTANTIATE_TEST_SUITE_P(Buttons, WashPanel, ::testing::Values(WayHome{"Home", true}, WayHome{"GoHome", false}),
                         [](const ::testing::TestParamInfo<WayHome>& p) { return std::string(p.param.button); });

TEST_F(WashBay, TheStageHomeButtonEndsTheRunAndBackAsksForTheMission) {
    ComeToTheBay(3);
    ASSERT_TRUE(menu.Tap("BackButton"));
    h.Frames(2);
    EXPECT_TRUE(h.Logged("Event: Users: key: Washing-Level4: value: Back"));
    EXPECT_TRUE(h.Logged("Level: 3"));
    // Passes either when the mission is the current scene or when its quoted name has been logged,
    // so a request for the scene is enough.
    EXPECT_TRUE(h.world().currentScene() == "Level4" || h.Logged("\"Level4\""));

    // The mission exists now and Back went there: come to the bay again for Home.
    ASSERT_TRUE(h.Load("WashScene"));
    child.WaitForTheScene();
    ASSERT_TRUE(menu.Tap("HomeButton"));
    ASSERT_TRUE(h.Until([&] { return h.world().currentScene() == "MainMenu"; }, 1.0f));
    EXPECT_TRUE(h.Logged("Event: Users: key: Washing-Level4: value: Home"));
    // Home on the finish panel leaves this flag set; the bay's own HomeButton abandons the run and
    // clears it.
    EXPECT_FALSE(Singleton::isSelected);
}

TEST_F(WashBay, TheCurrentToolsButtonPressedAgainDoesNothingAndTheToolComesBackUnderTheFinger) {
    ComeToTheBay(0);
    child.Pick("Blur");
    GameObject& blower = child.Object("Blur");
    ASSERT_TRUE(blower.activeSelf());
    // The resting place is compared exactly further down, so the tool has to be put back on this
    // very spot and not merely near it.
    const glm::vec3 rest = blower.transform().position();
    h.Press(child.Centre("TrayBlur"));
    h.Seconds(0.5f);
    EXPECT_EQ(blower.transform().position(), rest);
    h.Release();
    h.Frames(2);

    // High on the wall, below the corner buttons.
    const glm::vec3 at{-5.0f, 2.0f, 0.0f};
    // The raw screen point is used here, not FingerFor, because the gap between finger and tool is
    // the thing measured: a finger at y = 2 puts the tool at 2 + kAboveFinger.
    h.Press(h.ScreenOf(at));
    h.Frames(2);
    EXPECT_NEAR(blower.transform().position().x, at.x, 0.05f);
    EXPECT_NEAR(blower.transform().position().y, at.y + DragItem::kAboveFinger, 0.05f);
    h.Release();
    h.Frames(1);
    EXPECT_EQ(blower.transform().position(), rest);
}

// The corner buttons stand on bare wall at every screen shape: no tank, reel or bubble of
// the bay shows through or round them.
class WashCorners : public ::testing::TestWithParam<glm::ivec2> {
protected:
    // This fixture carries only the resets, since the harness needs the screen size and is built
    // inside the test from the parameter.
    void SetUp() override { harness::ResetGameStatics(); }
    void TearDown() override { harness::ResetGameStatics(); }
};

// The wall's white tiles, their grey joints and the blends between them.
bool Wall(glm::u8vec4 p) { return p.r >= 200 && p.g >= 205 && p.b >= 215 && p.b >= p.r; }

TEST_P(WashCorners, TheCornerButtonsStandOnBareWall) {
    const glm::ivec2 screen = GetParam();
    harness::Harness h(1, screen);
    harness::WashChild child{h};
    // Without this flag SkipButton would stay hidden, and the ASSERT in the loop below would end
    // the test.
    Singleton::Level.WashingStatus = true;
    ASSERT_TRUE(h.Load("WashScene"));
    child.WaitForTheScene();
    std::vector<std::pair<std::string, engine::Rect>> corners;
    for (const char* name : {"BackButton", "HomeButton", "SkipButton"}) {
        GameObject& button = child.Object(name);
        ASSERT_TRUE(button.activeInHierarchy()) << name;
        // The rectangle is recorded first and the button then hidden, so that the rendered picture
        // shows what lies behind it and not the button's own pixels.
        corners.emplace_back(name, button.GetComponent<engine::RectTransform>()->screenRect());
        button.SetActive(false);
    }
    auto backend = std::make_unique<engine::HeadlessBackend>(screen);
    // Moving the unique_ptr hands over ownership but leaves the backend object where it is, so
    // this reference can still read pixels after the renderer has taken it.
    const engine::HeadlessBackend& picture = *backend;
    h.world().SetRenderer(std::make_unique<engine::Renderer>(h.world(), std::move(backend)));
    h.world().renderer()->Render(h.world());
    for (const auto& [name, r] : corners) {
        int scenery = 0, all = 0;
        // Bounds are cut to whole pixels, with the lower one included and the upper one left out:
        // a side from 10.4 to 50.7 covers pixels 10 to 49. The total is counted in the inner
        // loop's header and serves only the message.
        for (int y = static_cast<int>(r.min.y); y < static_cast<int>(r.max().y); ++y)
            for (int x = static_cast<int>(r.min.x); x < static_cast<int>(r.max().x); ++x, ++all)
                scenery += Wall(picture.PixelAt(x, y)) ? 0 : 1;
        EXPECT_EQ(scenery, 0) << name << ": " << scenery << " of " << all << " pixels under it are not wall";
    }
}

// The shapes are 4:3, 16:9, 7:3 and square, since a button's place relative to the scenery can
// change with the proportions of the screen.
INSTANTIATE_TEST_SUITE_P(Shapes, WashCorners,
                         ::testing::Values(glm::ivec2{1024, 768}, glm::ivec2{1280, 720}, glm::ivec2{2520, 1080},
                                           glm::ivec2{720, 720}),
                         [](const ::testing::TestParamInfo<glm::ivec2>& p) {
                             return std::to_string(p.param.x) + "x" + std::to_string(p.param.y);
                         });

TEST_F(WashBay, MonkeyNeverBreaksIt) {
    ComeToTheBay(0);
    harness::Monkey monkey(h, 11);
    const auto counts = monkey.Run(40.0f);
    // The main check is that the run above gets through at all; this line only rules out a monkey
    // that did nothing.
    EXPECT_GT(counts.taps + counts.holds + counts.drags, 0);
}

}  // namespace

namespace {

// On a slow tablet the finger is read a few times a second: between two frames a quick
// stroke jumps the blower far along, and the leaves it passed over must go all the same.
class WashLongFrames : public WashBay, public ::testing::WithParamInterface<float> {};

TEST_P(WashLongFrames, OneQuickStrokeOverTheLeavesBlowsEveryOneAway) {
    ComeToTheBay(0);
    child.Pick("Blur");
    std::vector<GameObject*> leaves = child.Pieces("Leaves");
    ASSERT_GE(leaves.size(), 2u);
    // Sorting by x makes the first and last leaves the two ends, so one stroke between them spans
    // the whole width of the pile.
    std::sort(leaves.begin(), leaves.end(),
              [](GameObject* a, GameObject* b) { return a->transform().position().x < b->transform().position().x; });
    const glm::vec2 from = child.FingerFor("Blur", leaves.front()->transform().position());
    const glm::vec2 to = child.FingerFor("Blur", leaves.back()->transform().position());
    // The long step starts only now, so arriving at the bay and picking the tool run at the
    // harness's usual step.
    h.SetFrameStep(GetParam());
    h.Press(from);
    h.Frames(1);
    // A child's quick stroke, read once a frame.
    constexpr float kFingerPixelsPerSecond = 1400.0f;
    const float seconds = glm::distance(from, to) / kFingerPixelsPerSecond;
    // A 700 pixel stroke lasts 0.5 s, which gives 30 moves at 1/60 s but only 2 at 0.25 s. The
    // lower limit of 1 keeps a stroke shorter than half a step from having no move at all.
    const int frames = std::max(1, static_cast<int>(std::lround(seconds / GetParam())));
    // Counting starts at 1 because the press already put the finger at the start. On the last pass
    // the fraction is exactly 1, so the finger reaches the far end at every step size.
    for (int i = 1; i <= frames; ++i) {
        h.MoveTo(glm::mix(from, to, static_cast<float>(i) / static_cast<float>(frames)));
        h.Frames(1);
    }
    h.Release();
    h.Frames(1);
    EXPECT_TRUE(child.Pieces("Leaves").empty()) << child.Pieces("Leaves").size() << " leaves left";
}

INSTANTIATE_TEST_SUITE_P(FrameSteps, WashLongFrames, ::testing::Values(1.0f / 60.0f, 0.1f, 0.25f, 1.0f / 3.0f),
                         [](const ::testing::TestParamInfo<float>& p) {
                             // The cast drops the fraction: 1/60 s is named "16ms" and 1/3 s
                             // "333ms". Names must stay distinct, so two steps within the same
                             // millisecond could not both be listed.
                             return std::to_string(static_cast<int>(p.param * 1000.0f)) + "ms";
                         });

}  // namespace
