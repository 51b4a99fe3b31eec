/*
 * Plays a vehicle's whole road in one test: start-up, menu, selection, assembly, finale and the
 * request for dress-up. The fixture's menu and assembly helpers drive the same harness, so each
 * stage starts from the state the one before it left, and the order of the steps matters. Along
 * the way the test compares the shared statics, the saved progress and the logged events with the
 * row of kRoads it was given.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "core/event_manager.h"
#include "core/level_status.h"
#include "core/persistable_so.h"
#include "core/scene_names.h"
#include "core/singleton.h"
#include "core/vehicle_catalogue.h"
#include "core/vehicles.h"
#include "engine/slider.h"
#include "tests/support/assembly_child.h"
#include "tests/support/game_statics.h"
#include "tests/support/harness.h"
#include "tests/support/menu_child.h"

namespace {

// Every assembly scene the selection reaches; 3 shares the first truck's scene with 0.
struct Road {
    int vehicleId;
    const char* assemblyScene;
    Vehicles kind;
    // Does not follow from the id: vehicle 3 logs Level4, but vehicle 1 logs Level10.
    const char* analyticsName;
};

const Road kRoads[] = {
    {0, SceneNames::Truck1Assembling, Vehicles::Truck1, "Level1"},
    {3, SceneNames::Truck1Assembling, Vehicles::Truck1, "Level4"},
    {1, SceneNames::Truck2Assembling, Vehicles::Truck2, "Level10"},
    {2, SceneNames::Truck3Assembling, Vehicles::Truck3, "Level7"},
    {9, SceneNames::TowTruckAssembling, Vehicles::TowTruck, "Level3"},
    {4, SceneNames::HeliAssembling, Vehicles::Helicopter, "Level8"},
    {6, SceneNames::BoatAssembling, Vehicles::Boat, "Level5"},
    {7, SceneNames::ShipAssembling, Vehicles::Ship, "Level6"},
};

// GoogleTest finds this through the namespace of Road, so the two must stay together; failures
// then name the vehicle instead of dumping bytes.
void PrintTo(const Road& r, std::ostream* os) { *os << "vehicle " << r.vehicleId << " in " << r.assemblyScene; }

class TheRoad : public ::testing::TestWithParam<Road> {
protected:
    void SetUp() override { harness::ResetGameStatics(); }
    void TearDown() override { harness::ResetGameStatics(); }

    // Declared first because menu and hands are built from it, and members are initialised in the
    // order of declaration.
    harness::Harness h;
    harness::MenuChild menu{h};
    harness::AssemblyChild hands{h};
};

TEST_P(TheRoad, FromStartUpThroughTheSelectionToAFinishedVehicleAndOnToDressUp) {
    const Road road = GetParam();
    const VehicleEntry* entry = VehicleCatalogue::Find(road.vehicleId);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->assemblyScene, road.assemblyScene);

    // Start-up: the bar fills, then the menu opens.
    ASSERT_TRUE(h.Load(SceneNames::Startup));
    auto* bar = h.world().FindComponent<engine::Slider>();
    ASSERT_NE(bar, nullptr);
    // Looks in part-way: the bar must have moved while start-up is still the current scene.
    h.Frames(50);
    EXPECT_EQ(h.world().currentScene(), SceneNames::Startup);
    EXPECT_GT(bar->value(), 0.3f);
    ASSERT_TRUE(h.Until([&] { return h.world().currentScene() == SceneNames::MainMenu; }, 3.0f));
    h.Frames(2);

    ASSERT_TRUE(menu.OpenSelection());
    ASSERT_TRUE(menu.PickAndConfirm(road.vehicleId));
    EXPECT_TRUE(Singleton::isSelected);
    EXPECT_EQ(Singleton::SelectedLevel, road.vehicleId);
    EXPECT_TRUE(h.Logged(std::string("Event: Users: key: LevelSelection: value: ") + road.analyticsName));

    ASSERT_TRUE(h.Until([&] { return h.world().currentScene() == road.assemblyScene; }, 2.0f));
    hands.WaitForTheScene();
    int completed = 0;
    float completedAt = -1.0f;
    ASSERT_NE(EventManager::Instance.get(), nullptr);
    // Added before the first part goes on, so no completion is missed. It counts calls so that a
    // second one shows up too.
    EventManager::Instance->OnLevelCompleted.AddListener([&] {
        ++completed;
        completedAt = static_cast<float>(h.world().time().time);
    });

    const auto parts = harness::TrayParts(road.kind);
    // An empty list would let the loop below pass without building anything.
    ASSERT_FALSE(parts.empty());
    // Must be false here, or the checks after the loop would prove nothing about this build.
    EXPECT_FALSE(PersistableSO::Instance->LevelStatus->AssemblingStatus);
    for (const std::string& part : parts) {
        SCOPED_TRACE(part);
        hands.Assemble(part);
        ASSERT_FALSE(hands.Icon(part).activeSelf());
    }
    EXPECT_TRUE(h.Logged("Assembling Truck Completed!"));
    EXPECT_TRUE(Singleton::Level.AssemblingStatus);
    EXPECT_TRUE(PersistableSO::Instance->LevelStatus->AssemblingStatus);
    EXPECT_TRUE(harness::SavedAssembling(h));

    // The finale plays, the level completes once, and dress-up is asked for a second later.
    ASSERT_TRUE(h.Until([&] { return completed > 0; }, 20.0f));
    EXPECT_TRUE(h.Logged(std::string("Event: Users: key: Assembling-") + road.analyticsName + ": value: Completed"));
    // Read as soon as the completion is seen, which rules out a request made together with it.
    EXPECT_FALSE(harness::DressUpRequested(h));
    ASSERT_TRUE(h.Until([&] { return harness::DressUpRequested(h); }, 2.0f));
    // Accepts a gap of 0.95 to 1.05 seconds.
    EXPECT_NEAR(static_cast<float>(h.world().time().time) - completedAt, 1.0f, 0.05f);
    // Runs on for another second so that a repeated completion would be counted.
    h.Seconds(1.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Singleton::SelectedLevel, road.vehicleId);
    const std::string now = h.world().currentScene();
    // Only the request is required, so it may still be the assembly scene that is current.
    EXPECT_TRUE(now == SceneNames::DressUp || now == road.assemblyScene) << now;
}

// The id keeps the names unique, as GoogleTest demands: vehicles 0 and 3 share a scene and would
// otherwise get the same name.
INSTANTIATE_TEST_SUITE_P(Vehicles, TheRoad, ::testing::ValuesIn(kRoads), [](const ::testing::TestParamInfo<Road>& p) {
    return std::string(p.param.assemblyScene) + "_" + std::to_string(p.param.vehicleId);
});

}  // namespace
