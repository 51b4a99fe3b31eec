/*
 * Checks how a picked part is highlighted, placed or missed, and when a vehicle counts as
 * complete. Each test loads a small scene built in code, then calls the controller, its events and
 * the detector directly instead of touching the screen. A pick puts the tray icon on the matching
 * place; from there the detector's trigger calls either assemble the part, or StopHighlight(false)
 * puts the place back. The fixture listens for the placement and completion events so that tests
 * can count them. Static state is reset around each test because the controller and event manager
 * are reached through static instances.
 */
#include "stages/assembly/truck_items_controller.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/event_manager.h"
#include "core/scroll_view_item.h"
#include "engine/audio.h"
#include "engine/box_collider_2d.h"
#include "engine/button.h"
#include "engine/camera.h"
#include "engine/device.h"
#include "engine/event_system.h"
#include "engine/image.h"
#include "engine/silent_audio_backend.h"
#include "engine/sprite_renderer.h"
#include "scenes/pieces/ui_pieces.h"
#include "scenes/services_piece.h"
#include "stages/assembly/detect_item.h"
#include "tests/stages/assembly/assembly_test_support.h"

namespace {

using engine::Color;
using engine::GameObject;

constexpr const char* kEmptySlot = "vehicles/truck1/empty_slot.svg";
constexpr const char* kLightIcon = "vehicles/truck1/light.svg";

// A vehicle with three places, one tray button (the light) and the detector.
void BuildFixture(engine::World& w) {
    scenes::BuildPersistentServices(w);
    w.CreateObject("Main Camera").AddComponent<engine::Camera>().transform().SetLocalPosition({0, 0, -10});
    w.CreateObject("EventManager").AddComponent<EventManager>();
    auto& vehicle = w.CreateObject("Vehicle");
    auto& items = vehicle.AddComponent<TruckItemsController>();
    items.LevelCompleteCount = 3;
    float x = -3;
    for (auto field : {&TruckItemsController::FrontWheel, &TruckItemsController::Light, &TruckItemsController::Seats}) {
        auto& place = w.CreateObject("Place", &vehicle);
        // The places land at x = -1, 1 and 3, because x starts at -3 and grows by 2 before each
        // use.
        place.transform().SetLocalPosition({x += 2, 0, 0});
        auto& sprite = place.AddComponent<engine::SpriteRenderer>();
        sprite.sprite = kEmptySlot;
        auto& box = place.AddComponent<engine::BoxCollider2D>();
        box.isTrigger = true;
        // The boxes start off, so a test that checks which ones a pick disables has to enable them
        // first.
        box.SetEnabled(false);
        items.*field = sprite;
    }
    for (const char* name : {"Light1", "Light2"}) {
        auto& glow = w.CreateObject(name, &items.Light->gameObject());
        glow.SetActive(false);
        (std::string(name) == "Light1" ? items.Light1 : items.Light2) = glow;
    }
    // Hooter and Light are the same renderer here, so the siren's mirroring can be read from
    // Light().
    items.Hooter = items.Light;

    auto& canvas = scenes::ui::MakeCanvas(w, "Canvas", 0).gameObject();
    auto& card = scenes::ui::MakeButton(w, "TrayLight", canvas, "menu/vehicle_card.svg", {0, 0}, {200, 140});
    card.gameObject().AddComponent<ScrollViewItem>(TruckAssembly::Light);
    // The picked place takes on this sprite. It differs from the empty slot's, so the swap and its
    // undoing can both be seen.
    scenes::ui::MakeImage(w, "Icon", card.gameObject(), kLightIcon, {0, 0}, {150, 80});

    auto& detector = w.CreateObject("Detector");
    detector.transform().SetLocalPosition({0, -4, 0});  // away from every place until a test moves it
    detector.AddComponent<engine::SpriteRenderer>().sprite = kLightIcon;
    detector.AddComponent<engine::BoxCollider2D>().isTrigger = true;
    detector.AddComponent<DetectItem>();
    detector.SetActive(false);
}

class TruckItemsControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        assembly_test::ResetStatics();
        h.world().scenes().Register("Fixture", BuildFixture);
        ASSERT_TRUE(h.Load("Fixture"));
        h.Frames(1);
        items = TruckItemsController::Instance.get();
        ASSERT_NE(items, nullptr);
        // The event manager is created by the fixture scene, so listeners can be added only after
        // the load.
        EventManager::Instance->OnTruckAssemblyCompleted.AddListener([this] { ++completed; });
        // Two events differ only in the case of one letter: OnitemAssemble carries a position,
        // while OnItemAssemble, raised by the countdown test, carries a part.
        EventManager::Instance->OnitemAssemble.AddListener([this](glm::vec3 at) { placedAt.push_back(at); });
    }
    // Runs before the members are destroyed, so the statics are reset while the harness still
    // exists.
    void TearDown() override { assembly_test::ResetStatics(); }

    engine::SpriteRenderer& Light() { return *items->Light; }
    engine::BoxCollider2D& Box(engine::SpriteRenderer& s) {
        return *s.gameObject().GetComponent<engine::BoxCollider2D>();
    }
    GameObject& Detector() { return assembly_test::Object(h, "Detector"); }
    // What a press on the tray button leaves behind: it is the selected element.
    void PickLight() {
        // AssembleItemIndicator takes no argument, so the selection must be in place before it is
        // called.
        h.world().eventSystem().SetSelectedGameObject(&assembly_test::Object(h, "TrayLight"));
        Detector().SetActive(true);
        items->AssembleItemIndicator();
    }
    int Plays(const char* clip) { return h.world().audio().silent()->Count(engine::AudioCall::Kind::Play, clip); }

    harness::Harness h;
    TruckItemsController* items = nullptr;
    int completed = 0;
    std::vector<glm::vec3> placedAt;
};

TEST_F(TruckItemsControllerTest, TheMapHoldsEveryPartWithTheVehiclesPlacesAndEmptyOnes) {
    // The map has 19 entries although only three places were set; a part with no place here, such
    // as the ladder, gives a null target.
    ASSERT_EQ(items->TruckItems.size(), 19u);
    EXPECT_EQ(items->TargetOf(TruckAssembly::Light), items->Light.get());
    EXPECT_EQ(items->TargetOf(TruckAssembly::Seats), items->Seats.get());
    EXPECT_EQ(items->TargetOf(TruckAssembly::Ladder), nullptr);
}

TEST_F(TruckItemsControllerTest, OnlyTheStepFromOneToZeroAnnouncesTheVehicle) {
    struct Row {
        int start, raises, announcements;
    };
    // From 3, three raises go 2, 1, 0 and announce once; two more reach -2 without a second
    // announcement. Starting at 0 goes straight to -1 and stays silent, and 5 only gets down to 2.
    for (const Row r : {Row{3, 3, 1}, Row{3, 5, 1}, Row{0, 3, 0}, Row{5, 3, 0}}) {
        completed = 0;
        items->LevelCompleteCount = r.start;
        // The same part is raised every time, and each raise still lowers the count by one.
        for (int i = 0; i < r.raises; ++i) EventManager::Instance->OnItemAssemble.Invoke(TruckAssembly::Seats);
        EXPECT_EQ(completed, r.announcements) << "start " << r.start << ", " << r.raises << " parts";
        EXPECT_EQ(items->LevelCompleteCount, r.start - r.raises);
    }
    // Only the two rows that start at 3 reach zero, hence two log lines over the whole loop.
    EXPECT_EQ(h.world().log().Count("Assembling Truck Completed!"), 2);
}

TEST_F(TruckItemsControllerTest, APickLightsOnlyItsOwnPlaceAndAMissPutsItBack) {
    // With all three boxes on beforehand, the pick has to switch two of them off to pass.
    for (auto* s : {items->FrontWheel.get(), items->Light.get(), items->Seats.get()}) Box(*s).SetEnabled(true);
    PickLight();
    EXPECT_FALSE(Box(*items->FrontWheel).enabled());
    EXPECT_TRUE(Box(Light()).enabled());
    EXPECT_FALSE(Box(*items->Seats).enabled());
    EXPECT_EQ(items->truck, TruckAssembly::Light);
    EXPECT_EQ(items->selectedItem.get(), &Light());
    EXPECT_EQ(items->selectedItemDefaultSprite, kEmptySlot);
    EXPECT_EQ(Light().sprite, kLightIcon);
    EXPECT_EQ(Light().color, (Color{255, 255, 255, 0.5f}));
    // A quarter of a second lets the pulse move the scale measurably away from 1.
    h.Seconds(0.25f);
    EXPECT_GT(Light().transform().localScale().x, 1.01f);
    EXPECT_TRUE(items->test.IsActive());

    items->StopHighlight(false);
    // The comparison is exact, and the scale put back has a z of 0, not 1.
    EXPECT_EQ(Light().transform().localScale(), glm::vec3(1, 1, 0));
    EXPECT_EQ(Light().sprite, kEmptySlot);
    EXPECT_EQ(Light().color, (Color{255, 255, 255, 1}));
    EXPECT_FALSE(items->test.IsActive());
    EXPECT_EQ(h.world().device().vibrateCount(), 1);
    EXPECT_EQ(Plays("ItemMiss"), 1);
}

TEST_F(TruckItemsControllerTest, TenStepsOnThePlaceAssembleAndTheReleaseAfterIsNoMiss) {
    PickLight();
    auto& detect = *Detector().GetComponent<DetectItem>();
    EXPECT_EQ(detect.count, 10);
    // Calling the trigger handler directly gives exactly ten steps, with no dependence on physics
    // timing or on where the detector is.
    for (int i = 0; i < 10; ++i) detect.OnTriggerStay2D(Box(Light()));

    EXPECT_EQ(Light().sprite, kLightIcon);
    EXPECT_EQ(Light().color, (Color{255, 255, 255, 1}));
    EXPECT_EQ(Light().transform().localScale(), glm::vec3(1, 1, 0));
    ASSERT_EQ(placedAt.size(), 1u);
    EXPECT_EQ(placedAt[0], Light().transform().position());
    EXPECT_EQ(items->LevelCompleteCount, 2);
    EXPECT_TRUE(assembly_test::Object(h, "TrayLight").GetComponent<ScrollViewItem>()->IsSelected);
    EXPECT_FALSE(Detector().activeSelf());
    EXPECT_EQ(Plays("ItemDrop"), 1);
    EXPECT_TRUE(items->isItemDetected);

    // The finger's release still arrives after a placement. isItemDetected is what tells it from a
    // miss: this call clears the flag and leaves the sprite, vibration and miss sound alone.
    items->StopHighlight(false);
    EXPECT_FALSE(items->isItemDetected);
    EXPECT_EQ(Light().sprite, kLightIcon);
    EXPECT_EQ(h.world().device().vibrateCount(), 0);
    EXPECT_EQ(Plays("ItemMiss"), 0);
}

TEST_F(TruckItemsControllerTest, LeavingThePlaceBeforeTheTenthStepStartsTheWaitAgain) {
    PickLight();
    auto& detect = *Detector().GetComponent<DetectItem>();
    for (int i = 0; i < 9; ++i) detect.OnTriggerStay2D(Box(Light()));
    detect.OnTriggerExit2D(Box(Light()));
    // Eighteen steps have now passed in total, but only nine since the exit, so nothing is placed
    // until one more follows.
    for (int i = 0; i < 9; ++i) detect.OnTriggerStay2D(Box(Light()));
    EXPECT_TRUE(placedAt.empty());
    EXPECT_EQ(items->LevelCompleteCount, 3);
    detect.OnTriggerStay2D(Box(Light()));
    EXPECT_EQ(placedAt.size(), 1u);
    EXPECT_EQ(items->LevelCompleteCount, 2);
}

TEST_F(TruckItemsControllerTest, TheHooterBlinksBothLightsAndMirrorsTheSiren) {
    GameObject& light1 = assembly_test::Object(h, "Light1");
    // The fixture hides both lights, so they are shown before the blinking starts.
    light1.SetActive(true);
    assembly_test::Object(h, "Light2").SetActive(true);
    items->VehicleHooter();
    std::vector<bool> seen;
    for (int i = 0; i < 60; ++i) {
        h.Frames(1);
        EXPECT_EQ(Light().flipX, !light1.activeSelf());
        EXPECT_EQ(light1.activeSelf(), assembly_test::Object(h, "Light2").activeSelf());
        // Only changes are recorded, so the size is the number of on and off stretches. Four
        // entries mean three changes, fewer than a full second should give, which leaves room for
        // timing.
        if (seen.empty() || seen.back() != light1.activeSelf()) seen.push_back(light1.activeSelf());
    }
    // About 0.2 s off and 0.2 s on: a second of blinking shows several changes.
    EXPECT_GE(seen.size(), 4u);
}

}  // namespace
