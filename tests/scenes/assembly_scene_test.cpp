/*
 * Drives the assembly scenes through simulated touches and checks what a player would see, hear
 * and have saved. The parameterized tests run once per workshop and share a fixture that resets
 * the global game state, selects the vehicle and then leaves loading the scene to the test. From
 * there a test waits for the tray, drags or taps, and reads the results from scene objects, the
 * log, the silent audio backend and the device's vibration count. A separate test measures the
 * hint hand on several screen shapes, building a new harness for each.
 */
#include "core/scene_names.h"
#include "scenes/assembly_scene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/audio_manager.h"
#include "core/event_manager.h"
#include "core/nrbf.h"
#include "core/persistable_so.h"
#include "core/scroll_view_item.h"
#include "core/singleton.h"
#include "core/soundbtn.h"
#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/device.h"
#include "engine/game_object.h"
#include "engine/rect_transform.h"
#include "engine/scroll_rect.h"
#include "engine/silent_audio_backend.h"
#include "engine/sprite_renderer.h"
#include "engine/world.h"
#include "menus/main_menu.h"
#include "services/ads_defination.h"
#include "stages/assembly/lifter.h"
#include "stages/assembly/truck_items_controller.h"
#include "core/vehicle_layout.h"
#include "tests/support/assembly_child.h"
#include "tests/support/game_statics.h"
#include "tests/support/harness.h"
#include "tests/support/monkey.h"
#include "tests/support/workshops.h"

namespace {

using engine::GameObject;
using harness::DressUpRequested;
using harness::ProgressFile;
using harness::SavedAssembling;
using harness::TrayParts;

using harness::kWorkshops;
using harness::Workshop;

using harness::ResetGameStatics;

// The game statics outlive a harness, so they are reset both before and after a test. The vehicle
// is selected in SetUp because the scene is loaded later, in the test body, which leaves a test
// room to change more state first.
class AssemblyPlayThrough : public ::testing::TestWithParam<Workshop> {
protected:
    void SetUp() override {
        ResetGameStatics();
        Singleton::isSelected = true;
        Singleton::SelectedLevel = GetParam().vehicleId;
    }
    void TearDown() override { ResetGameStatics(); }

    harness::Harness h;
    // Holds on to h, so it must stay declared after it: members are constructed in declaration
    // order.
    harness::AssemblyChild child{h};
};

TEST_P(AssemblyPlayThrough, EveryPartFromTheTrayFinishesTheVehicleSavesAndMovesOn) {
    const Workshop c = GetParam();
    ASSERT_TRUE(h.Load(c.scene));
    EXPECT_FALSE(child.Object("SkipButton").activeSelf());
    const auto parts = TrayParts(c.kind);
    // Stops the test here when there are no parts, since front() on an empty vector is undefined.
    ASSERT_FALSE(parts.empty());
    child.WaitForTheScene();
    EXPECT_TRUE(child.Object("Indicator").activeSelf());

    int completed = 0;
    float completedAt = -1.0f;
    // The listener captures locals by reference, so it must not fire after this test body returns.
    // The world time it stores is compared below with the moment the dress-up scene is requested.
    EventManager::Instance->OnLevelCompleted.AddListener([&] {
        ++completed;
        completedAt = static_cast<float>(h.world().time().time);
    });
    auto* silent = h.world().audio().silent();
    ASSERT_NE(silent, nullptr);

    // A miss first: the part goes back to the tray with a buzz.
    const std::string first = parts.front();
    child.PickAndCarry(first, h.ScreenOf({-5.0f, 3.5f, 0.0f}));
    EXPECT_FALSE(child.Object("Indicator").activeSelf());
    EXPECT_FALSE(child.Icon(first).activeSelf());
    h.Release();
    h.Frames(2);
    EXPECT_EQ(h.world().device().vibrateCount(), 1);
    EXPECT_EQ(silent->Count(engine::AudioCall::Kind::Play, "ItemMiss"), 1);
    EXPECT_TRUE(child.Icon(first).activeSelf());
    EXPECT_EQ(child.Object(first).GetComponent<engine::SpriteRenderer>()->sprite, "");

    // Taken after the deliberate miss, so the loop below has to place the parts without adding
    // another. The vibration count works the same way: it is still 1 at the end because only that
    // miss buzzed.
    const int missesBefore = silent->Count(engine::AudioCall::Kind::Play, "ItemMiss");
    for (const std::string& part : parts) {
        child.Assemble(part);
        const auto* placed = child.Object(part).GetComponent<engine::SpriteRenderer>();
        // The expected sprite is looked up from the vehicle kind and the Truck value on the part's
        // own tray card, so the check follows the layout data instead of a list kept here.
        EXPECT_EQ(
            placed->sprite,
            VehicleLayout::Find(c.kind, child.Object("Tray" + part).GetComponent<ScrollViewItem>()->Truck)->sprite)
            << part;
        EXPECT_FALSE(child.Icon(part).activeSelf()) << part;
        EXPECT_TRUE(child.Object("Tray" + part).GetComponent<ScrollViewItem>()->IsSelected) << part;
    }
    EXPECT_EQ(silent->Count(engine::AudioCall::Kind::Play, "ItemMiss"), missesBefore);
    EXPECT_EQ(silent->Count(engine::AudioCall::Kind::Play, "ItemDrop"), static_cast<int>(parts.size()));
    EXPECT_EQ(h.world().device().vibrateCount(), 1);
    EXPECT_TRUE(h.Logged("Assembling Truck Completed!"));

    // Saved before anything moves.
    EXPECT_TRUE(Singleton::Level.AssemblingStatus);
    EXPECT_TRUE(SavedAssembling(h));

    ASSERT_TRUE(h.Until([&] { return completed > 0; }, 20.0f));
    GameObject& vehicle = child.Object("Truck");
    GameObject& plane = child.Object("Plane");
    const engine::Camera* camera = h.world().mainCamera();
    // World x of the right screen edge. With the camera at 0 and a view 20 wide it is 10; a
    // vehicle 6 wide has wholly left only when its centre is beyond 13, which is why half its
    // width is subtracted in the checks below.
    const float viewRight = camera->transform().position().x + camera->viewSize().x / 2;
    const float halfWidth = VehicleLayout::Bounds(c.kind).x / 2;
    auto* lifter = h.world().FindComponent<Lifter>();
    // The ending depends on the kind: a helicopter has risen and left to the right, a boat or ship
    // stays at local x 0 with the plane at ground height, and the rest drive off to the right.
    switch (c.kind) {
        case Vehicles::Helicopter:
            EXPECT_GT(vehicle.transform().position().x - halfWidth, viewRight);
            EXPECT_FLOAT_EQ(vehicle.transform().localPosition().y, Lifter::kHeliLiftToY);
            EXPECT_FALSE(child.Object("HeliShadow").activeSelf());
            EXPECT_NE(child.Object("Rotor").transform().localEulerAngles().z, 0.0f);
            break;
        case Vehicles::Boat:
        case Vehicles::Ship:
            EXPECT_NEAR(plane.transform().position().y, lifter->groundPosY, 1e-4f);
            EXPECT_NEAR(vehicle.transform().localPosition().x, 0.0f, 1e-4f);
            break;
        default: {
            EXPECT_NEAR(plane.transform().position().y, lifter->groundPosY, 1e-4f);
            EXPECT_GT(vehicle.transform().position().x - halfWidth, viewRight);
            EXPECT_TRUE(child.Object("Smoke").activeSelf());
            // Wheels and shadow must be children of the vehicle by now, otherwise they would stay
            // behind when it drives away.
            EXPECT_EQ(child.Object("FrontWheel").transform().parent(), &vehicle.transform());
            EXPECT_EQ(child.Object("Shadow").transform().parent(), &vehicle.transform());
            if (c.kind != Vehicles::TowTruck) {
                for (const char* shutter : {"Shutter1", "Shutter2", "Shutter3"})
                    EXPECT_FLOAT_EQ(child.Object(shutter).transform().localScale().y, 1.0f) << shutter;
            }
            // The beacons blink while the truck drives.
            const bool lit = child.Object("Light1").activeSelf();
            // Waits for a change from whichever state the light was in, so the check does not
            // depend on the phase of the blink.
            EXPECT_TRUE(h.Until([&] { return child.Object("Light1").activeSelf() != lit; }, 0.5f));
            break;
        }
    }

    const std::string report = "Event: Users: key: Assembling-" + Singleton::GetLevelNumber() + ": value: Completed";
    EXPECT_TRUE(h.Logged(report));
    ASSERT_TRUE(h.Until([&] { return DressUpRequested(h); }, 2.0f));
    // The next scene is requested one second after completion, give or take 0.05 s.
    EXPECT_NEAR(static_cast<float>(h.world().time().time) - completedAt, 1.0f, 0.05f);
    EXPECT_EQ(completed, 1);
}

TEST_P(AssemblyPlayThrough, AReplayOffersSkipWhichMovesOnWithoutASecondSave) {
    // Must come after the reset in SetUp and before Load, so that the scene starts with the
    // vehicle already assembled.
    Singleton::Level.AssemblingStatus = true;
    ASSERT_TRUE(h.Load(GetParam().scene));
    child.WaitForTheScene();
    ASSERT_TRUE(child.Object("SkipButton").activeSelf());
    int completed = 0;
    EventManager::Instance->OnLevelCompleted.AddListener([&] { ++completed; });

    h.Tap(child.Centre("SkipButton"));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(child.Object("SkipButton").activeSelf());
    EXPECT_TRUE(h.Logged("value: Skip"));
    // Together with the next wait this brackets the delay: no request 0.9 s after the tap, but one
    // by about 1.2 s.
    h.Seconds(0.9f);
    EXPECT_FALSE(DressUpRequested(h));
    ASSERT_TRUE(h.Until([&] { return DressUpRequested(h); }, 0.3f));
    EXPECT_FALSE(h.Logged("value: Completed"));
    // The statics were set by hand, so a progress file could only come from the skip path saving.
    EXPECT_FALSE(std::filesystem::exists(ProgressFile(h)));
}

TEST_P(AssemblyPlayThrough, AQuickSwipeOnTheTrayNeverPicks) {
    ASSERT_TRUE(h.Load(GetParam().scene));
    child.WaitForTheScene();
    const std::string part = TrayParts(GetParam().kind).front();
    const std::string card = "Tray" + part;
    const glm::vec2 at = child.Centre(card);
    // Swipes both ways from the same start point, which is measured once before the tray has
    // moved.
    for (float dx : {-500.0f, 500.0f}) {
        h.Drag({at, at + glm::vec2(dx, 0)}, 0.15f, false);
        h.Seconds(0.5f);  // the finger rests, but the tray moved under it
        h.Release();
        h.Seconds(1.0f);
    }
    EXPECT_FALSE(h.Logged("Item Picked"));
    EXPECT_FALSE(child.Object("Detector").activeSelf());
    EXPECT_TRUE(child.Icon(part).activeSelf());
    EXPECT_EQ(h.world().device().vibrateCount(), 0);
}

TEST_P(AssemblyPlayThrough, MonkeyNeverBreaksIt) {
    ASSERT_TRUE(h.Load(GetParam().scene));
    harness::Monkey monkey(h, 7);
    const auto counts = monkey.Run(40.0f);
    // Guards against a run that passes only because no input was made.
    EXPECT_GT(counts.taps + counts.holds + counts.drags, 0);
    // The monkey may have left the scene, so the controller can be gone. Its count drops as parts
    // are placed, and a negative value would mean more placements than parts.
    if (auto* items = TruckItemsController::Instance.get()) {
        EXPECT_GE(items->LevelCompleteCount, 0);
    }
}

// The hint hand's slide begins with its fingertip on the tray's first card, on every shape
// of screen, and goes from there to the vehicle.
TEST(AssemblyHint, StartsOnTheFirstCardOnEveryScreen) {
    const glm::ivec2 screens[] = {{1024, 768}, {1280, 720}, {2520, 1080}, {720, 720}};
    // The hand art's fingertip from its centre, as a share of its width (120x150, tip at 40,10).
    const glm::vec2 tipShare{-20.0f / 120.0f, 65.0f / 120.0f};
    for (glm::ivec2 size : screens) {
        SCOPED_TRACE(::testing::Message() << size.x << "x" << size.y);
        // There is no fixture here, so each screen size needs its own reset before its harness is
        // built, and a last one follows the loop.
        ResetGameStatics();
        harness::Harness h(1, size);
        harness::AssemblyChild child(h);
        ASSERT_TRUE(h.Load(SceneNames::Truck1Assembling));
        engine::GameObject& hand = child.Object("Indicator");
        ASSERT_TRUE(h.Until([&] { return hand.activeSelf(); }, 10.0f));
        const float width = hand.GetComponent<engine::SpriteRenderer>()->width;
        const glm::vec2 tip = h.ScreenOf(hand.transform().position() + glm::vec3(tipShare * width, 0.0f));
        const engine::Rect card =
            child.Object("Tray" + TrayParts(Vehicles::Truck1).front()).GetComponent<engine::RectTransform>()->screenRect();
        EXPECT_TRUE(card.Contains(tip)) << "the fingertip starts at " << tip.x << "," << tip.y;
        h.Seconds(0.5f);
        EXPECT_FALSE(card.Contains(h.ScreenOf(hand.transform().position()))) << "the hand does not slide on";
    }
    ResetGameStatics();
}

INSTANTIATE_TEST_SUITE_P(Scenes, AssemblyPlayThrough, ::testing::ValuesIn(kWorkshops),
                         [](const ::testing::TestParamInfo<Workshop>& p) { return std::string(p.param.scene); });

}  // namespace
