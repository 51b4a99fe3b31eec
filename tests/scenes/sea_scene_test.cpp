// The sea rescue played by touch, as a child plays it: the opening, the drive out, the ring
// thrown to each person (once short of them, once only briefly on the first), the fire boat
// and its spray, the panel. Set RC_SHOT_DIR to a folder to also get a picture of every beat
// at every screen shape, for looking.

#include "scenes/sea_scene.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "core/singleton.h"
#include "core/vehicle_catalogue.h"
#include "core/vehicle_layout.h"
#include "engine/game_object.h"
#include "engine/renderer.h"
#include "engine/sprite_renderer.h"
#include "engine/world.h"
#include "missions/fire/rescue_fire_level_manager.h"
#include "missions/rescue/ship_scene_manager.h"
#include "missions/rescue/tube_drag_drop.h"
#include "tests/support/fueling_child.h"
#include "tests/support/scene_exits.h"
#include "tests/support/game_statics.h"
#include "tests/support/harness.h"
#include "tests/support/menu_child.h"
#include "tests/support/saved_mission.h"
#include "tests/support/screen_shapes.h"
#include "tests/support/sea_child.h"

namespace {

using harness::SceneRequested;

// One mission as the tests need it. The vehicle goes into Singleton::SelectedLevel and also finds
// the fire boat's layout folder and the saved record. The driver, 0 for the boy and otherwise the
// girl, decides which crew figures are expected on the ships.
struct Sea {
    const char* scene;
    int vehicle;
    // The fires are the objects ShipFire1 up to this number. Each one put out adds one to the same
    // tally as the three people, so the ship ends at 3 + 3 = 6 and the boat at 3 + 2 = 5.
    int fires;
    bool lightning;
    int driver;  // Singleton.SelectedCH
};
const Sea kShip{"Level8", 7, 3, true, 0};
const Sea kBoat{"Level9", 6, 2, false, 1};

using harness::kScreenShapes;
using harness::ShapeName;

using harness::SavedMission;

class SeaTest : public ::testing::Test {
protected:
    // The defaults let a plain TEST_F play the ship mission at 1280x720, while SeaStory passes its
    // own mission and screen.
    explicit SeaTest(Sea sea = kShip, glm::ivec2 screen = {1280, 720})
        : sea_(sea), h{1, screen}, child{h}, menu{h, screen} {}

    // Writes the player's choice straight into the statics in place of the earlier screens. The
    // reset comes first so nothing from another test mixes in, and the choice stands before a test
    // body loads its scene.
    void SetUp() override {
        harness::ResetGameStatics();
        Singleton::isSelected = true;
        Singleton::SelectedLevel = sea_.vehicle;
        Singleton::SelectedCH = sea_.driver;
    }
    void TearDown() override { harness::ResetGameStatics(); }

    // Loads the mission and sits through the opening. A failed load is a fatal failure that leaves
    // this helper at once, before the opening is watched.
    void Open() {
        ASSERT_TRUE(h.Load(sea_.scene));
        child.WatchTheOpening();
    }
    // Does nothing unless RC_SHOT_DIR is set and not empty, so ordinary runs write no files. The
    // name joins scene, beat and screen shape, as in Level8_1_opening_ plus the shape, which keeps
    // the parameterised runs from overwriting each other's pictures.
    void Shoot(const std::string& beat) {
        const char* dir = std::getenv("RC_SHOT_DIR");
        if (!dir || !*dir) return;
        const std::string file = (std::filesystem::path(dir) /
                                  (std::string(sea_.scene) + "_" + beat + "_" + ShapeName(h.world().screenSize()) + ".png"))
                                     .string();
        EXPECT_TRUE(h.Screenshot(file)) << file;
        // The world is left without a renderer once the picture is written, so the frames that
        // follow do not go through it.
        h.world().SetRenderer(nullptr);
    }
    // One running tally for people and fires together: 1 after the first catch, 3 with everyone
    // aboard, and 3 plus the mission's fires at the end.
    int Counted() const { return RescueFireLevelManager::Instance->tempcount; }
    // Open water right of the rescue ship, well clear of the people.
    glm::vec3 EmptyWater() const { return {child.Scene().EndPos + 1.5f, -4.4f, 0.0f}; }

    Sea sea_;
    harness::Harness h;
    harness::SeaChild child;
    harness::MenuChild menu;
};

class SeaStory : public SeaTest, public ::testing::WithParamInterface<std::tuple<Sea, glm::ivec2>> {
protected:
    // GoogleTest sets the parameter before it constructs the fixture, so GetParam can already be
    // read here.
    SeaStory() : SeaTest(std::get<0>(GetParam()), std::get<1>(GetParam())) {}
};

// One long run in which each beat starts from the state the last one left, so the steps cannot be
// reordered. Play counts and the tally carry over from beat to beat as well.
TEST_P(SeaStory, EveryoneIsPulledAboardTheFiresGoOutAndThePanelEndsTheRun) {
    ASSERT_TRUE(h.Load(sea_.scene));
    // Stops partway through the opening for a picture; WatchTheOpening then plays the rest.
    h.Seconds(2.2f);
    Shoot("1_opening");
    child.WatchTheOpening();
    ShipSceneManager& m = child.Scene();
    EXPECT_FALSE(child.Shown("SkipButton"));
    EXPECT_FALSE(child.Shown("ProgressBar"));
    EXPECT_FALSE(child.Shown("WaterButton"));
    EXPECT_TRUE(child.Shown("Fire"));
    for (const char* person : {"boy", "Girl1", "Girl2"}) {
        EXPECT_FALSE(child.Shown(std::string(person) + "Bttom")) << person;
        EXPECT_TRUE(child.Shown(std::string(person) + "Wave")) << person;
    }
    EXPECT_EQ(child.Object("Cruze").GetComponent<engine::SpriteRenderer>()->sprite, m.CruzeDamageSprite);
    // The driver of both ships is the one dressed in the dress-up stage.
    const bool boy = sea_.driver == 0;
    EXPECT_EQ(child.Shown("YellowBoatBoy"), boy);
    EXPECT_EQ(child.Shown("YellowBoatGirld"), !boy);
    EXPECT_EQ(child.Object("ShipBoy").activeSelf(), boy);
    EXPECT_EQ(child.Object("ShipGirl").activeSelf(), !boy);
    EXPECT_FALSE(child.Shown("ThunderBolt"));
    // The fire boat is the vessel the child built, in its own paint.
    const std::string folder = VehicleLayout::Folder(VehicleCatalogue::Find(sea_.vehicle)->kind);
    bool ownHull = false;
    // Climbs from each sprite through its parents, so the hull counts at whatever depth it hangs
    // under FireBoat. The sprite path must be the body of the chosen vehicle's own layout folder.
    for (const auto* r : h.world().FindComponents<engine::SpriteRenderer>(true))
        for (const engine::Transform* t = &r->transform(); t; t = t->parent())
            if (t == &child.Object("FireBoat").transform() && r->sprite == folder + "/body.svg") ownHull = true;
    EXPECT_TRUE(ownHull) << folder;
    Shoot("2_rescue_ship");

    child.DriveToTheEnd();
    EXPECT_FLOAT_EQ(child.Where("yellowShip").x, m.EndPos);
    EXPECT_TRUE(child.Shown("ProgressBar"));
    EXPECT_TRUE(child.Shown("Indicator"));
    Shoot("3_arrived");

    // Thrown short: the ring comes back to the ship and nobody is caught.
    child.CarryRingTo(EmptyWater());
    EXPECT_FALSE(child.Shown("TubeGlow"));
    Shoot("4_ring_carried");
    h.Release();
    h.Frames(2);
    EXPECT_EQ(child.Object("Tube").transform().localPosition(), child.Ring().startPos);
    EXPECT_EQ(child.Played("ItemMiss"), 1);
    EXPECT_EQ(child.Ring().RescueCount, 0);

    // Let go the moment it touches someone: it stays on them, and ten physics steps of
    // contact later they hold on.
    const int dropsBefore = child.Played("ItemDrop");
    const int firstWait = child.FramesToCatch(child.Nearest(), true);
    // Measured against a count taken just before the catch, so earlier drops do not matter.
    // ItemMiss is checked as a total: still 1 from the short throw, which shows that this catch
    // added no miss.
    EXPECT_EQ(child.Played("ItemDrop"), dropsBefore + 1);
    EXPECT_EQ(child.Played("TubeDropSound"), 1);
    EXPECT_EQ(child.Played("ItemMiss"), 1);
    EXPECT_GE(firstWait, 9);  // ten steps of 0.02 s, less the one already counted
    EXPECT_EQ(child.Ring().RescueCount, 1);
    EXPECT_GE(child.Ring().count, TubeDragDrop::kCatchSteps);
    // The ring went to whoever was nearest, so the name is not known beforehand. A caught person
    // becomes a child of yellowShip, and that parent tells who it was.
    std::string first;
    for (const char* person : {"boy", "Girl1", "Girl2"})
        if (child.Object(person).transform().parent() == &child.Object("yellowShip").transform()) first = person;
    // With an empty name the lookups below would ask for plain "Wave" and "Help", so the test
    // stops here instead.
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(child.Object("Tube").transform().localPosition(), child.Ring().startPos);
    EXPECT_FALSE(child.Shown(first + "Wave"));
    EXPECT_FALSE(child.Shown(first + "Help"));
    EXPECT_EQ(Counted(), 1);
    Shoot("5_first_aboard");
    // The count is never reset: the next two hold on at the first touch.
    for (int next = 0; next < 2; ++next) {
        const int wait = child.FramesToCatch(child.Nearest(), false);
        EXPECT_GE(wait, 0);
        // At most 3 frames, against at least 9 for the first person, is what shows that the
        // contact count carried over.
        EXPECT_LE(wait, 3);
    }
    EXPECT_EQ(Counted(), 3);
    for (const char* person : {"boy", "Girl1", "Girl2"})
        EXPECT_EQ(child.Object(person).transform().parent(), &child.Object("yellowShip").transform()) << person;
    EXPECT_TRUE(h.Logged("Rescue Complete!"));
    EXPECT_FALSE(m.startGame);
    h.Seconds(2.0f);
    Shoot("6_leaving");

    // The change of vessel is over only when both hold: RescueShip points to the fire boat, and
    // startGame is on after being seen off above. Driving comes after that.
    ASSERT_TRUE(h.Until([&] { return m.startGame && m.RescueShip.get() == m.FireBoat.get(); }, 8.0f));
    EXPECT_TRUE(child.Shown("FireBoat"));
    EXPECT_FALSE(child.Shown("WaterButton"));
    Shoot("7_fire_boat");
    child.DriveToTheEnd();
    ASSERT_TRUE(child.Shown("WaterButton"));
    // Sprayed until every fire on the cruise ship is out.
    ASSERT_TRUE(child.HoldButton("WaterButton", 12.0f, [&] {
        // Runs while the button is held and takes a picture on every 120th frame. The beat name
        // stays the same, so these pictures share one file path.
        if (h.world().time().frameCount % 120 == 0) Shoot("8_spraying");
        // A single fire still showing keeps the button held; the hold must succeed within 12
        // seconds.
        for (int i = 1; i <= sea_.fires; ++i)
            if (child.Shown("ShipFire" + std::to_string(i))) return false;
        return true;
    }));
    EXPECT_FALSE(child.Shown("WaterParticle"));
    EXPECT_EQ(Counted(), 3 + sea_.fires);
    EXPECT_TRUE(Singleton::Level.LevelStatus);
    // The mission is already saved when the last fire goes out, before the panel is waited for.
    EXPECT_TRUE(SavedMission(h, sea_.vehicle));
    Shoot("9_fires_out");

    ASSERT_TRUE(h.Until([&] { return child.Object("LevelCompletePanel").activeSelf(); }, 4.0f));
    // The panel opens over the mission's own scene; only the Home tap asks for another one.
    EXPECT_EQ(h.world().currentScene(), sea_.scene);
    h.Seconds(1.0f);
    Shoot("10_panel");
    ASSERT_TRUE(menu.Tap("Home"));
    ASSERT_TRUE(h.Until([&] { return SceneRequested(h, "MainMenu"); }, 1.0f));
    EXPECT_TRUE(h.UnexpectedErrors().empty());
}

// Combine pairs both missions with every screen shape. The name generator joins scene and shape
// because GoogleTest needs a distinct name for each pair.
INSTANTIATE_TEST_SUITE_P(Shapes, SeaStory,
                         ::testing::Combine(::testing::Values(kShip, kBoat), ::testing::ValuesIn(kScreenShapes)),
                         [](const auto& shape) {
                             return std::string(std::get<0>(shape.param).scene) + "_" + ShapeName(std::get<1>(shape.param));
                         });

TEST_F(SeaTest, SkipOnAReplayEndsTheMissionWithThePanel) {
    // Marks the mission as done before, ahead of loading. The story run leaves this flag alone and
    // finds SkipButton hidden.
    Singleton::Level.LevelStatus = true;
    Open();
    ASSERT_TRUE(child.Shown("SkipButton"));
    ASSERT_TRUE(menu.Tap("SkipButton"));
    h.Frames(2);
    EXPECT_FALSE(child.Shown("SkipButton"));
    // Skipping counts everything at once, 3 people and 3 fires making 6, though nobody was caught
    // and nothing was sprayed.
    EXPECT_EQ(Counted(), 3 + kShip.fires);
    EXPECT_TRUE(SavedMission(h, kShip.vehicle));
    ASSERT_TRUE(h.Until([&] { return child.Object("LevelCompletePanel").activeSelf(); }, 4.0f));
    // A skipped run reports both Skip and Completed.
    EXPECT_TRUE(h.Logged("Event: Users: key: Level6: value: Skip"));
    EXPECT_TRUE(h.Logged("Event: Users: key: Level6: value: Completed"));
}

using harness::ExitButton;

class SeaLeaving : public SeaTest, public ::testing::WithParamInterface<ExitButton> {};

// The parameter pairs a button with the scene it must request within a second. Both are tapped
// after the opening, in the ship mission.
TEST_P(SeaLeaving, BackAndHomeLeaveForTheirScenes) {
    Open();
    ASSERT_TRUE(menu.Tap(GetParam().button));
    ASSERT_TRUE(h.Until([&] { return SceneRequested(h, GetParam().scene); }, 1.0f));
}

INSTANTIATE_TEST_SUITE_P(Buttons, SeaLeaving,
                         ::testing::Values(ExitButton{"BackButton", "DressUp"}, ExitButton{"HomeButton", "MainMenu"}));

}  // namespace
