/*
 * Plays the dressing-room scene as a child would and checks the objects, sounds, log lines and
 * saved flags that result. The shared fixture resets the game's statics around a test, loads the
 * scene for a chosen vehicle, and then works it through two helpers: the harness, which owns the
 * world and the clock, and the child, which picks drivers, places pieces and drags finished items.
 * Parameterised suites run the whole first play for both drivers, the replay for several vehicles,
 * and the ways out. Single tests cover misses, closed panels, swapped caps and random play.
 * Anything the scene reads while it loads, such as the stage's done flag, has to be set before
 * Start.
 */
#include "scenes/dressup_scene.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "core/click_item.h"
#include "core/singleton.h"
#include "engine/audio.h"
#include "engine/device.h"
#include "engine/game_object.h"
#include "engine/silent_audio_backend.h"
#include "engine/sprite_renderer.h"
#include "engine/world.h"
#include "menus/main_menu.h"
#include "core/vehicle_catalogue.h"
#include "core/vehicle_layout.h"
#include "stages/dressup/dress_up_item_drag.h"
#include "stages/dressup/dressup_scene_manager.h"
#include "tests/support/dressup_child.h"
#include "tests/support/game_statics.h"
#include "tests/support/harness.h"
#include "tests/support/monkey.h"

namespace {

using engine::AudioCall;
using engine::GameObject;
using harness::ResetGameStatics;
using harness::SavedFlag;
using harness::SceneRequested;

// Plain Test rather than TestWithParam, so the same fixture serves the TEST_F cases and, with
// WithParamInterface mixed in, the parameterised ones.
class DressUp : public ::testing::Test {
protected:
    // The statics outlive a test, so they are reset on both sides: here against whatever ran
    // before, and in TearDown for whatever runs next.
    void SetUp() override {
        ResetGameStatics();
        Singleton::isSelected = true;
    }
    void TearDown() override { ResetGameStatics(); }

    // The vehicle is set before the load so the scene is built for it. The ASSERT sits in a void
    // helper: on failure it leaves Start only, and the calling test runs on unless it checks for
    // itself.
    void Start(int vehicle = 0) {
        Singleton::SelectedLevel = vehicle;
        ASSERT_TRUE(h.Load("DressUp"));
        child.WaitForTheScene();
    }
    // Dereferences Instance unchecked, so call it only while the dressing room is loaded.
    DressupSceneManager& manager() { return *DressupSceneManager::Instance; }
    // A running total of plays, not a query of what sounds now. To test one stretch of play, take
    // the count first and compare afterwards.
    int Played(const char* clip) { return h.world().audio().silent()->Count(AudioCall::Kind::Play, clip); }
    // Returns a reference into the live renderer, so a kept reference would follow later sprite
    // changes. The named object must carry a SpriteRenderer.
    const std::string& SpriteOf(const std::string& name) {
        return child.Object(name).GetComponent<engine::SpriteRenderer>()->sprite;
    }

    // Declared before child, which is built from it: members are initialised in declaration order
    // and destroyed in reverse.
    harness::Harness h;
    harness::DressUpChild child{h};
};

// Names are case-sensitive, and the two kinds of item go opposite ways: the cap on the shelf is
// cap1 and its panel Cap1, while the suit on the shelf is Dress1 and its panel dress1. Swapping
// the case finds the wrong object.
struct Driver {
    const char* name;
    int selectedCH;
    const char* other;
    const char* cap;  // the cap item made
    const char* capPanel;  // its work panel
    const char* capRow;  // its tray row
    const char* hat;  // what the driver then wears
    const char* suit;
    const char* suitPanel;
    const char* suitRow;
    const char* topPicture;
    const char* sidePose;
};

class DressUpPlayThrough : public DressUp, public ::testing::WithParamInterface<Driver> {};

// A first run from start to finish. Next has to stay hidden after the driver is picked and appear
// only once both a cap and a suit are worn.
TEST_P(DressUpPlayThrough, PickMakeACapAndASuitPutThemOnAndBoard) {
    const Driver d = GetParam();
    Start();
    EXPECT_TRUE(child.Object("Indicator").activeSelf());
    EXPECT_FALSE(child.Object("NextButton").activeSelf());

    child.PickDriver(d.name);
    EXPECT_EQ(Singleton::SelectedCH, d.selectedCH);
    EXPECT_FALSE(child.Object(d.other).activeSelf());
    // The chosen driver ends up in the middle of the room, at x = 0, and the other one is gone.
    EXPECT_NEAR(child.Object(d.name).transform().position().x, 0.0f, 1e-4f);
    EXPECT_FALSE(child.Object("NextButton").activeSelf());

    h.TapObject(d.cap);
    ASSERT_TRUE(child.Object(d.capPanel).activeSelf());
    ASSERT_TRUE(child.Object("DragController").activeSelf());
    // Build puts the pieces in place one by one; the last one ends the work, which closes the
    // panel and switches off the drag controller without a tap on close.
    child.Build(d.capPanel, d.capRow, DressupSceneManager::kCapPieces);
    EXPECT_TRUE(h.Logged("Cap Working Complete"));
    EXPECT_FALSE(child.Object(d.capPanel).activeSelf());
    EXPECT_FALSE(child.Object("DragController").activeSelf());
    EXPECT_FLOAT_EQ(child.Object(d.cap).GetComponent<engine::SpriteRenderer>()->color.a, 1.0f);
    // A finished item changes its role: ClickItem, which opened the panel, is gone and
    // DressUpItemDrag has taken over, so from here the item is carried rather than tapped.
    EXPECT_NE(child.Object(d.cap).GetComponent<DressUpItemDrag>(), nullptr);
    EXPECT_EQ(child.Object(d.cap).GetComponent<ClickItem>(), nullptr);

    child.DragOnto(d.cap, d.name, "HeadArea");
    // Wearing the cap is two objects changing over: the driver's own hat is shown and the one on
    // the shelf is hidden.
    EXPECT_TRUE(child.Object(d.hat).activeSelf());
    EXPECT_FALSE(child.Object(d.cap).activeSelf());

    h.TapObject(d.suit);
    ASSERT_TRUE(child.Object(d.suitPanel).activeSelf());
    child.Build(d.suitPanel, d.suitRow, DressupSceneManager::kDressPieces);
    EXPECT_TRUE(h.Logged("Dress Working Complete"));
    child.DragOnto(d.suit, d.name, "BodyArea");
    // The suit is not a separate object like the hat: putting it on swaps the sprite of the
    // driver's Top.
    EXPECT_EQ(child.In(d.name, "Top").GetComponent<engine::SpriteRenderer>()->sprite, d.topPicture);
    ASSERT_TRUE(child.Object("NextButton").activeSelf());
    // Any piece or garment that missed its place would have played this, so zero shows that the
    // drops above landed the first time.
    EXPECT_EQ(Played("ItemMiss"), 0);

    child.TapUi("NextButton");
    EXPECT_TRUE(Singleton::Level.DressupStatus);
    EXPECT_TRUE(SavedFlag(h, "DressupStatus"));
    EXPECT_TRUE(child.Object(d.sidePose).activeSelf());
    EXPECT_TRUE(child.Object("BoardingView").activeSelf());
    EXPECT_FALSE(child.Object("Room").activeSelf());
    EXPECT_TRUE(h.Logged("value: Completed"));
    // The next scene is not requested by the tap itself; the boarding plays first, so poll for it.
    ASSERT_TRUE(h.Until([&] { return SceneRequested(h, "Fueling"); }, 6.0f));
}

// The two rows also take different items: the boy makes cap 1 and suit 1, the girl cap 3 and suit
// 3, so the pairing of item, panel and tray row is tried at both ends of the shelves.
INSTANTIATE_TEST_SUITE_P(Drivers, DressUpPlayThrough,
                         ::testing::Values(Driver{"Boy", 0, "Girl", "cap1", "Cap1", "Cap1Parent", "Boyhat1", "Dress1",
                                                  "dress1", "Dress1Parent", "dressup/suit_fire_top.svg", "BoySidePose"},
                                           Driver{"Girl", 1, "Boy", "cap3", "Cap3", "Cap3Parent", "Girlhat3", "Dress3",
                                                  "dress3", "Dress3Parent", "dressup/suit_sea_top.svg",
                                                  "GirlSidePose"}),
                         [](const ::testing::TestParamInfo<Driver>& p) { return std::string(p.param.name); });

// A replay: the stage was done before, so Next is there as soon as a driver is chosen, and
// the boarding shows the vehicle of the run before its next scene.
struct Replay {
    int vehicle;
    const char* nextScene;
    // The ground sprite expected in the boarding view: road or water, according to the vehicle.
    const char* nearGround;
};

class DressUpReplay : public DressUp, public ::testing::WithParamInterface<Replay> {};

// No cap or suit is made here, so the boarding must cope with a driver who wears nothing from the
// shelves.
TEST_P(DressUpReplay, NextAtOnceThenTheVehicleOfTheRunAndItsNextScene) {
    const Replay run = GetParam();
    // Set before Start, so the scene finds the stage already done when it loads. Start does not
    // reset the statics, so the flag survives.
    Singleton::Level.DressupStatus = true;
    Start(run.vehicle);
    EXPECT_FALSE(child.Object("NextButton").activeSelf());
    child.PickDriver("Boy");
    ASSERT_TRUE(child.Object("NextButton").activeSelf());

    child.TapUi("NextButton");
    // The vehicle of the run, in its own colours.
    const VehicleEntry* entry = VehicleCatalogue::Find(run.vehicle);
    // An ASSERT, since entry is dereferenced in the next check.
    ASSERT_NE(entry, nullptr);
    // The expected sprite is worked out from the catalogue, not written down: the vehicle's kind
    // gives its layout, the layout its body part, and the vehicle's own look the sprite for that
    // part.
    EXPECT_EQ(child.In("BoardingView", "Body").GetComponent<engine::SpriteRenderer>()->sprite,
              entry->look.SpriteOf(*VehicleLayout::Find(entry->kind, TruckAssembly::Body)));
    EXPECT_EQ(SpriteOf("NearGround"), run.nearGround);
    // Nothing worn yet: the first cap and the everyday clothes.
    EXPECT_TRUE(child.Object("boyCap1").activeSelf());
    EXPECT_FALSE(child.Object("boyCap2").activeSelf());
    EXPECT_EQ(child.In("BoySidePose", "Body").GetComponent<engine::SpriteRenderer>()->sprite,
              "dressup/side_boy_body.svg");
    // Long enough for the driver to have reached boarding size and for the first child to be
    // hidden, yet too short for the next scene. With the wait below, the request must come between
    // 2.6 and 5.6 seconds after this point; changing the boarding's timing means changing both.
    h.Seconds(2.6f);
    EXPECT_NEAR(child.Object("BoySidePose").transform().localScale().x, DressupSceneManager::kBoardScale.x, 1e-3f);
    EXPECT_FALSE(child.Object("BoySidePose").transform().GetChild(0)->gameObject().activeSelf());
    EXPECT_FALSE(SceneRequested(h, run.nextScene));
    ASSERT_TRUE(h.Until([&] { return SceneRequested(h, run.nextScene); }, 3.0f));
}

// Vehicles 3 and 4 go by road to Fueling. The two on water skip it and go to levels of their own:
// 6 to Level9 and 7 to Level8.
INSTANTIATE_TEST_SUITE_P(Vehicles, DressUpReplay,
                         ::testing::Values(Replay{3, "Fueling", "dressup/boarding_road.svg"},
                                           Replay{4, "Fueling", "dressup/boarding_road.svg"},
                                           Replay{6, "Level9", "dressup/boarding_water.svg"},
                                           Replay{7, "Level8", "dressup/boarding_water.svg"}),
                         [](const ::testing::TestParamInfo<Replay>& p) {
                             return "Vehicle" + std::to_string(p.param.vehicle);
                         });

TEST_F(DressUp, DriversJumpBlinkAndShoutWhileWaitingAndTheChosenOneCheers) {
    Start();
    GameObject& boyCh = child.In("Boy", "Ch");
    bool jumped = false, blinked = false, shouted = false;
    // The three signs come at different moments, so each flag latches once its sign is seen.
    // Asking for all three in the same frame could fail though the scene is right.
    EXPECT_TRUE(h.Until(
        [&] {
            jumped = jumped || boyCh.transform().localPosition().y > 1.0f;
            blinked = blinked || child.In("Boy", "EyeBlink").activeSelf();
            shouted = shouted || SpriteOf("Expression") == "dressup/face_shout.svg";
            return jumped && blinked && shouted;
        },
        12.0f));
    EXPECT_GT(Played("Yeah"), 0);

    // Chosen, the boy stops jumping for joy; the girl has gone.
    child.PickDriver("Boy");
    // Counted after the pick, since the shouts made while waiting are already in the total. Six
    // quiet seconds must then add none.
    const int yeahs = Played("Yeah");
    h.Seconds(6.0f);
    EXPECT_EQ(Played("Yeah"), yeahs);
    EXPECT_NEAR(boyCh.transform().localPosition().y, 0.0f, 1e-4f);

    // A finished item: a cheer jump and a "nice" a second later.
    const int nices = Played("Nice");
    h.TapObject("cap2");
    // Stops one piece short so that the last is placed on its own, and the watch for the jump
    // starts straight after the piece that finishes the cap.
    child.Build("Cap2", "Cap2Parent", DressupSceneManager::kCapPieces - 1);
    child.PlacePiece("Cap2", "Cap2Parent", "item" + std::to_string(DressupSceneManager::kCapPieces));
    EXPECT_TRUE(h.Until([&] { return boyCh.transform().localPosition().y > 1.0f; }, 1.6f));
    EXPECT_TRUE(h.Until([&] { return Played("Nice") > nices; }, 1.0f));
}

TEST_F(DressUp, ItemsWaitForADriver) {
    Start();
    h.TapObject("cap1");
    // The second tap reaches an item already answering the first; it must still come back upright.
    h.TapObject("cap1");
    // It only wiggles: pick a driver first.
    EXPECT_TRUE(h.Until([&] { return child.Object("cap1").transform().localEulerAngles().z != 0.0f; }, 0.3f));
    h.Seconds(1.0f);
    EXPECT_NEAR(child.Object("cap1").transform().localEulerAngles().z, 0.0f, 1e-3f);
    h.TapObject("Dress2");
    EXPECT_FALSE(child.Object("Cap1").activeSelf());
    EXPECT_FALSE(child.Object("dress2").activeSelf());
    EXPECT_FALSE(child.Object("DragController").activeSelf());
}

TEST_F(DressUp, APieceLetGoAwayFromItsPlaceGoesBackToTheTray) {
    Start();
    child.PickDriver("Boy");
    h.TapObject("cap2");
    // Let go over the wrong place, then over nothing at all.
    for (const char* onto : {"Placeitem4", "ClosePanel"}) {
        child.PlacePiece("Cap2", "Cap2Parent", "item3", onto);
        EXPECT_TRUE(child.In("Cap2Parent", "Trayitem3").activeSelf()) << onto;
        EXPECT_FALSE(child.In("Cap2", "Placeitem3").GetComponent<engine::SpriteRenderer>()->enabled()) << onto;
        EXPECT_FALSE(child.Ghost().activeSelf());
    }
    // Two wrong drops, one over another piece's place and one over the close button, give one
    // sound and one buzz each.
    EXPECT_EQ(Played("ItemMiss"), 2);
    EXPECT_EQ(h.world().device().vibrateCount(), 2);
    // CapItemWorking counts the pieces still to place: it starts at kCapPieces, a miss leaves it
    // alone, and the right drop below takes off one.
    EXPECT_EQ(manager().CapItemWorking, DressupSceneManager::kCapPieces);

    child.PlacePiece("Cap2", "Cap2Parent", "item3");
    EXPECT_FALSE(child.In("Cap2Parent", "Trayitem3").activeSelf());
    EXPECT_TRUE(child.In("Cap2", "Placeitem3").GetComponent<engine::SpriteRenderer>()->enabled());
    EXPECT_EQ(manager().CapItemWorking, DressupSceneManager::kCapPieces - 1);
}

// The shelves stay in sight beside an open panel: a tap on another item only wiggles it, so
// the open item's template and tray stay its own.
TEST_F(DressUp, AnOpenPanelKeepsItsTrayWhenAnotherItemIsTapped) {
    Start();
    child.PickDriver("Boy");
    h.TapObject("Dress1");
    ASSERT_TRUE(child.Object("dress1").activeSelf());
    h.TapObject("cap3");
    EXPECT_TRUE(h.Until([&] { return child.Object("cap3").transform().localEulerAngles().z != 0.0f; }, 0.3f));
    EXPECT_FALSE(child.Object("Cap3").activeSelf());
    EXPECT_TRUE(child.Object("Dress1Parent").activeSelf());
    EXPECT_FALSE(child.Object("Cap3Parent").activeSelf());
    // Finishing the suit shows that the tap on the cap left the open item's pieces and count
    // usable, not just visible.
    child.Build("dress1", "Dress1Parent", DressupSceneManager::kDressPieces);
    EXPECT_TRUE(h.Logged("Dress Working Complete"));
}

TEST_F(DressUp, AQuickTapOnATrayPiecePicksNothing) {
    Start();
    child.PickDriver("Girl");
    h.TapObject("Dress1");
    // Pressed and let go at once: a piece must be held or dragged to leave the tray, so nothing
    // may be picked.
    h.Tap(child.Centre(child.In("Dress1Parent", "Trayitem3")));
    h.Seconds(0.3f);
    EXPECT_FALSE(h.Logged("Item Picked"));
    EXPECT_TRUE(child.In("Dress1Parent", "Trayitem3").activeSelf());
}

TEST_F(DressUp, ClosingHalfwayStartsTheItemAfresh) {
    Start();
    child.PickDriver("Boy");
    h.TapObject("cap1");
    child.PlacePiece("Cap1", "Cap1Parent", "item1");
    child.PlacePiece("Cap1", "Cap1Parent", "item2");
    h.TapObject("ClosePanel");
    EXPECT_FALSE(child.Object("Cap1").activeSelf());
    EXPECT_FALSE(child.Object("DragController").activeSelf());
    EXPECT_EQ(Played("ClosePopup"), 1);

    h.TapObject("cap1");
    ASSERT_TRUE(child.Object("Cap1").activeSelf());
    // Two pieces were placed before closing, so a count carried over would be kCapPieces - 2, and
    // the cap would be finished with places still empty.
    EXPECT_EQ(manager().CapItemWorking, DressupSceneManager::kCapPieces);
    for (int i = 1; i <= DressupSceneManager::kCapPieces; ++i) {
        const std::string piece = "item" + std::to_string(i);
        EXPECT_TRUE(child.In("Cap1Parent", "Tray" + piece).activeSelf()) << piece;
        EXPECT_FALSE(child.In("Cap1", "Place" + piece).GetComponent<engine::SpriteRenderer>()->enabled()) << piece;
    }
    // Only this item's pieces are in the tray.
    EXPECT_FALSE(child.Object("Cap2Parent").activeSelf());
    child.Build("Cap1", "Cap1Parent", DressupSceneManager::kCapPieces);
    EXPECT_TRUE(h.Logged("Cap Working Complete"));
}

TEST_F(DressUp, ACapHeldOverTheBodyIsNotPutOnAndGoesBack) {
    Start();
    child.PickDriver("Boy");
    h.TapObject("cap1");
    child.Build("Cap1", "Cap1Parent", DressupSceneManager::kCapPieces);
    h.Seconds(1.5f);  // the finished cap has stopped bouncing
    // Taken only after the bounce, or the resting place and size compared with below would be
    // those of an item in motion.
    const glm::vec3 home = child.Object("cap1").transform().position();
    const glm::vec3 size = child.Object("cap1").transform().localScale();

    // The last argument keeps the finger down, so the cap can be measured in the hand, where it is
    // larger, before the explicit release.
    child.DragOnto("cap1", "Boy", "BodyArea", false);
    EXPECT_GT(child.Object("cap1").transform().localScale().x, size.x);
    h.Release();
    h.Frames(2);
    EXPECT_FALSE(child.Object("Boyhat1").activeSelf());
    EXPECT_TRUE(child.Object("cap1").activeSelf());
    EXPECT_NEAR(glm::distance(child.Object("cap1").transform().position(), home), 0.0f, 1e-4f);
    EXPECT_NEAR(child.Object("cap1").transform().localScale().x, size.x, 1e-4f);
    EXPECT_FALSE(manager().isCap);
}

// Lifted from its shelf, a finished item rides up over the one above it: that is no driver.
TEST_F(DressUp, AnItemHeldOverAnotherOnTheRackIsNotPutOn) {
    Start();
    child.PickDriver("Boy");
    struct Rack {
        const char* item;
        const char* panel;
        const char* row;
        int pieces;
        const char* above;
    };
    // One item of each kind, paired with the neighbour above it on its shelf. The cap and the suit
    // set separate flags when worn, and both must stay false.
    for (const Rack& r : {Rack{"cap1", "Cap1", "Cap1Parent", DressupSceneManager::kCapPieces, "cap2"},
                          Rack{"Dress2", "dress2", "Dress2Parent", DressupSceneManager::kDressPieces, "Dress1"}}) {
        SCOPED_TRACE(r.item);
        h.TapObject(r.item);
        child.Build(r.panel, r.row, r.pieces);
        h.Seconds(1.5f);  // done bouncing
        const glm::vec3 home = child.Object(r.item).transform().position();
        // Held, it rides a unit above the finger: rest it on the item above.
        h.Press(child.At(r.item));
        h.Seconds(0.2f);
        // With the upper item at y = 3, the finger stops at y = 2 and the held item, one unit
        // higher, lies right over it.
        child.Glide(child.At(r.item), h.ScreenOf(child.Object(r.above).transform().position() - glm::vec3(0, 1, 0)),
                    0.3f);
        h.Seconds(0.5f);
        h.Release();
        h.Frames(2);
        EXPECT_TRUE(child.Object(r.item).activeSelf());
        EXPECT_NEAR(glm::distance(child.Object(r.item).transform().position(), home), 0.0f, 1e-4f);
    }
    EXPECT_FALSE(manager().isCap);
    EXPECT_FALSE(manager().isDressup);
}

TEST_F(DressUp, ASecondCapTakesTheFirstOnesPlace) {
    Start();
    child.PickDriver("Girl");
    for (const auto& [cap, panel, row] :
         {std::tuple{"cap1", "Cap1", "Cap1Parent"}, std::tuple{"cap2", "Cap2", "Cap2Parent"}}) {
        h.TapObject(cap);
        child.Build(panel, row, DressupSceneManager::kCapPieces);
        child.DragOnto(cap, "Girl", "HeadArea");
    }
    EXPECT_FALSE(child.Object("Girlhat1").activeSelf());
    EXPECT_TRUE(child.Object("Girlhat2").activeSelf());
    // The replaced cap goes back to its shelf, so just one cap is worn and one is missing from the
    // rack.
    EXPECT_TRUE(child.Object("cap1").activeSelf());
    EXPECT_FALSE(child.Object("cap2").activeSelf());
    EXPECT_EQ(manager().selectedCap, DressType::Cap2);
    // Two caps made are still no suit, so Next stays away.
    EXPECT_FALSE(child.Object("NextButton").activeSelf());
}

struct Way {
    int vehicle;
    const char* button;
    const char* scene;
    const char* value;
};

class DressUpWayOut : public DressUp, public ::testing::WithParamInterface<Way> {};

// A driver is picked first, so the stage is under way when it is left; neither the running status
// nor the saved flag may then count it as done.
TEST_P(DressUpWayOut, LeavesAtOnceAndSavesNothing) {
    const Way way = GetParam();
    Start(way.vehicle);
    child.PickDriver("Boy");
    child.TapUi(way.button);
    EXPECT_TRUE(h.Logged(std::string("value: ") + way.value));
    EXPECT_GE(Played("ButtonClick"), 1);  // the menu may click too as it opens
    EXPECT_TRUE(SceneRequested(h, way.scene));
    // isHome must be true for Home and false for Back, so one comparison covers both buttons.
    EXPECT_EQ(MainMenu::isHome, std::string(way.button) == "HomeButton");
    EXPECT_FALSE(Singleton::Level.DressupStatus);
    EXPECT_FALSE(SavedFlag(h, "DressupStatus"));
}

// Back returns to the workshop of the vehicle's kind, so different vehicles can share one: 0 and 8
// both lead to Truck1Assembling. Home leads to the menu.
INSTANTIATE_TEST_SUITE_P(Buttons, DressUpWayOut,
                         ::testing::Values(Way{0, "BackButton", "Truck1Assembling", "Back"},
                                           Way{8, "BackButton", "Truck1Assembling", "Back"},
                                           Way{5, "BackButton", "HeliAssembling", "Back"},
                                           Way{9, "BackButton", "TowTruckAssembling", "Back"},
                                           Way{7, "BackButton", "ShipAssembling", "Back"},
                                           Way{2, "HomeButton", "MainMenu", "Home"}),
                         [](const ::testing::TestParamInfo<Way>& p) {
                             // Button and vehicle together, as in BackButton7, because the button
                             // alone would repeat and test names must be unique.
                             return std::string(p.param.button) + std::to_string(p.param.vehicle);
                         });

TEST_F(DressUp, MonkeyNeverBreaksIt) {
    Start();
    harness::Monkey monkey(h, 11);
    const auto counts = monkey.Run(40.0f);
    // Without this the test could pass with no touch made at all.
    EXPECT_GT(counts.taps + counts.holds + counts.drags, 0);
    // Random taps can leave the dressing room, so the instance may be gone and manager() must not
    // be used here. While it exists, a count below zero would mean a piece was counted more than
    // once.
    if (auto* m = DressupSceneManager::Instance.get()) {
        EXPECT_GE(m->CapItemWorking, 0);
        EXPECT_GE(m->DressItemWorking, 0);
    }
}

}  // namespace
