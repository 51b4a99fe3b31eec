// A second finger on an assembly scene never loses the part in hand.
#include <gtest/gtest.h>

#include <string>

#include "core/singleton.h"
#include "engine/game_object.h"
#include "stages/assembly/truck_items_controller.h"
#include "tests/support/assembly_child.h"
#include "tests/support/game_statics.h"
#include "tests/support/harness.h"
#include "tests/support/workshops.h"

namespace {

using harness::TrayParts;

using harness::kWorkshops;
using harness::Workshop;

class SecondFinger : public ::testing::TestWithParam<Workshop> {
protected:
    void SetUp() override {
        harness::ResetGameStatics();
        Singleton::isSelected = true;
        Singleton::SelectedLevel = GetParam().vehicleId;
        ASSERT_TRUE(h.Load(GetParam().scene));
        child.WaitForTheScene();
    }
    void TearDown() override { harness::ResetGameStatics(); }

    harness::Harness h;
    harness::AssemblyChild child{h};
};

// Hold a card until the part comes loose, put a second finger down, lift the first, then
// the second (or the other way round): the part goes back to the tray and can still be built.
TEST_P(SecondFinger, ThePartInHandGoesBackToTheTrayAndCanStillBeBuilt) {
    const std::string part = TrayParts(GetParam().kind).front();
    for (bool firstLiftsFirst : {true, false}) {
        SCOPED_TRACE(firstLiftsFirst ? "first finger lifts first" : "second finger lifts first");
        child.PickAndCarry(part, h.ScreenOf({-5.0f, 3.5f, 0.0f}));
        h.Press({100.0f, 100.0f}, 1);
        h.Frames(3);
        h.Release(firstLiftsFirst ? 0 : 1);
        h.Frames(3);
        h.Release(firstLiftsFirst ? 1 : 0);
        h.Frames(3);
        EXPECT_FALSE(child.Object("Detector").activeSelf());
        EXPECT_TRUE(child.Icon(part).activeSelf());
        h.Seconds(1.0f);
    }
    child.Assemble(part);
    EXPECT_FALSE(child.Icon(part).activeSelf());
    EXPECT_EQ(TruckItemsController::Instance->LevelCompleteCount,
              static_cast<int>(TrayParts(GetParam().kind).size()) - 1);
}

INSTANTIATE_TEST_SUITE_P(Scenes, SecondFinger, ::testing::ValuesIn(kWorkshops),
                         [](const auto& p) { return std::string(p.param.scene); });

}  // namespace
