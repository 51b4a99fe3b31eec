/*
 * Runs Singleton's static level operations for chosen vehicle ids and compares the scene
 * requested, the text logged and the vehicle kind with expected rows and with VehicleCatalogue.
 * The scene loader and log sink are replaced by lambdas that append to vectors, so no scene is
 * really loaded. Hooks and SelectedLevel are static and outlive a test, so the fixture installs
 * the hooks before each test and resets all three afterwards.
 */
#include "core/singleton.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/vehicle_catalogue.h"

namespace {

class SingletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        Singleton::SetSceneLoader([this](const std::string& s) { loaded.push_back(s); });
        Singleton::SetLogSink([this](const std::string& l) { logged.push_back(l); });
    }
    // The lambdas capture this fixture; left installed, they would write to vectors that no longer
    // exist.
    void TearDown() override {
        Singleton::SetSceneLoader(nullptr);
        Singleton::SetLogSink(nullptr);
        Singleton::SelectedLevel = 0;
    }
    std::vector<std::string> loaded;
    std::vector<std::string> logged;
};

struct Row {
    int id;
    const char* assembly;  // nullptr: not a vehicle
    const char* afterDressUp;
    const char* mission;
    const char* analytics;
    // What SelectVehicle must return. Boat, ship and ids outside the catalogue all expect Truck1.
    Vehicles fueling;
};

// The rows that differ from the plain fire engine, plus ids outside the catalogue.
const Row kRows[] = {
    {1, "Truck2Assembling", "Fueling", "Level2", "Level10", Vehicles::Truck2},
    {6, "BoatAssembling", "Level9", "Level9", "Level5", Vehicles::Truck1},
    {7, "ShipAssembling", "Level8", "Level8", "Level6", Vehicles::Truck1},
    {8, "Truck1Assembling", "Fueling", "Level10", "Level2", Vehicles::Truck1},
    {9, "TowTruckAssembling", "Fueling", "Level10", "Level3", Vehicles::TowTruck},
    {-1, nullptr, nullptr, nullptr, nullptr, Vehicles::Truck1},
    {10, nullptr, nullptr, nullptr, nullptr, Vehicles::Truck1},
};

TEST_F(SingletonTest, OperationsFollowTheCatalogueRow) {
    for (const Row& row : kRows) {
        SCOPED_TRACE("vehicle " + std::to_string(row.id));
        loaded.clear();
        logged.clear();
        Singleton::SelectedLevel = row.id;

        Singleton::SwitchLevel();
        const std::string name = Singleton::GetLevelNumber();
        const Vehicles kind = Singleton::SelectVehicle();
        const VehicleEntry* entry = VehicleCatalogue::Find(row.id);

        // Checked before the branch because unknown ids must give a kind too.
        EXPECT_EQ(kind, row.fueling);
        if (!row.assembly) {
            EXPECT_TRUE(loaded.empty());
            EXPECT_TRUE(name.empty());
            EXPECT_TRUE(logged.empty());
            EXPECT_EQ(entry, nullptr);
            continue;
        }
        EXPECT_EQ(loaded, std::vector<std::string>{row.mission});
        EXPECT_EQ(name, row.analytics);
        EXPECT_EQ(logged, std::vector<std::string>{row.analytics});
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->assemblyScene, row.assembly);
        EXPECT_EQ(entry->sceneAfterDressUp, row.afterDressUp);
        // A fueling kind exists exactly when dressing up leads to "Fueling": id 1 has one, id 6
        // goes straight to "Level9" and has none.
        EXPECT_EQ(entry->fuelingKind.has_value(), row.afterDressUp == std::string("Fueling"));
    }
}

TEST_F(SingletonTest, AnalyticsNamesFollowTheProgression) {
    // The index is the progression place minus one: vehicle 1 is last, at index 9, hence its name
    // "Level10".
    const std::array<int, 10> expected{0, 8, 9, 3, 6, 7, 2, 4, 5, 1};
    EXPECT_EQ(VehicleCatalogue::ProgressionOrder(), expected);
    for (const auto& v : VehicleCatalogue::All())
        EXPECT_EQ(v.analyticsName, "Level" + std::to_string(v.progressionPlace)) << "vehicle " << v.id;
}

TEST_F(SingletonTest, SwitchLevelWithoutLoaderOnlyLogs) {
    Singleton::SetSceneLoader(nullptr);
    Singleton::SelectedLevel = 4;
    Singleton::SwitchLevel();
    ASSERT_EQ(logged.size(), 1u);
    // Vehicle 4 has index 7 in the progression, so its analytics name is "Level8"; the quoted
    // "Level5" is therefore not that name.
    EXPECT_NE(logged[0].find("\"Level5\""), std::string::npos);
}

}  // namespace
