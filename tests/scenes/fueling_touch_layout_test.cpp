// The filling station at every step a child takes in it, for each kind of vehicle that calls
// there, measured on the three screens a child plays on: every touchable thing big enough, a
// finger's width from its neighbour, none over another, the corner buttons clear of the edges.

#include <gtest/gtest.h>

#include <cctype>
#include <iostream>
#include <string>
#include <tuple>
#include <vector>

#include "core/scene_names.h"
#include "core/singleton.h"
#include "engine/game_object.h"
#include "engine/world.h"
#include "tests/support/fueling_child.h"
#include "tests/support/harness.h"
#include "tests/support/touch_layout_test.h"
#include "tests/support/touch_targets.h"

namespace {

using harness::FuelingChild;
using harness::Harness;
using harness::LayoutCase;

using harness::LoadForRun;
using harness::ObjectShown;

// --- the filling station ---

const std::vector<std::string> kFuelingCorners{"BackButton", "HomeButton", "SkipButton"};

struct Visitor {
    const char* name;
    int vehicle;
    bool water;
};
const Visitor kVisitors[] = {
    {"Truck1", 0, true}, {"Truck2", 1, true}, {"Truck3", 2, true}, {"TowTruck", 9, false}, {"Helicopter", 4, false},
};

bool Arrived(Harness& h, int vehicle, bool replay = false) {
    if (!LoadForRun(h, SceneNames::Fueling, vehicle, replay)) return false;
    h.Seconds(3.3f);
    return true;
}

bool WaterOut(Harness& h, int vehicle) {
    if (!Arrived(h, vehicle)) return false;
    h.TapObject("WaterPump");
    h.Seconds(0.5f);
    return ObjectShown(h, "WaterNozzle");
}

// A nozzle lifted off its rest and held up in the air over the station, away from every cap.
bool NozzleInHand(Harness& h, const std::string& nozzle) {
    const glm::vec2 at = h.ScreenOfObject(nozzle);
    h.Press(at);
    h.Frames(2);
    FuelingChild(h).Glide(at, h.ScreenOf({0.0f, 2.5f, 0.0f}), 0.3f);
    return ObjectShown(h, nozzle);
}

bool LeverOut(Harness& h, int vehicle) {
    if (!WaterOut(h, vehicle)) return false;
    FuelingChild child(h);
    child.NozzleToCap("WaterNozzle", "WaterCap");
    child.WaitForTheSeat();
    return ObjectShown(h, "Lever");
}

bool PumpButtonOut(Harness& h, int vehicle) {
    if (!Arrived(h, vehicle)) return false;
    FuelingChild child(h);
    child.NozzleToCap("PetrolNozzle", "PetrolCap");
    child.WaitForTheSeat();
    return ObjectShown(h, "PetrolPump");
}

// Halfway through the petrol, a press answered: lamps and needle moving, the button locked.
bool Pumping(Harness& h, int vehicle) {
    if (!PumpButtonOut(h, vehicle)) return false;
    h.TapObject("PetrolPump");
    h.Seconds(0.5f);
    return true;
}

LayoutCase FuelingCase(const Visitor& v, std::string step, std::function<bool(Harness&)> open) {
    return {.label = std::string("Fueling ") + v.name + " " + std::move(step),
            .scene = SceneNames::Fueling,
            .open = std::move(open),
            .corners = {"BackButton", "HomeButton"}};
}

std::vector<LayoutCase> FuelingCases() {
    std::vector<LayoutCase> cases;
    for (const Visitor& v : kVisitors) {
        const int id = v.vehicle;
        cases.push_back(FuelingCase(v, "arrived", [id](Harness& h) { return Arrived(h, id); }));
        cases.push_back(FuelingCase(v, "petrol nozzle in hand",
                                    [id](Harness& h) { return Arrived(h, id) && NozzleInHand(h, "PetrolNozzle"); }));
        cases.push_back(FuelingCase(v, "pump button", [id](Harness& h) { return PumpButtonOut(h, id); }));
        cases.push_back(FuelingCase(v, "pumping", [id](Harness& h) { return Pumping(h, id); }));
        if (!v.water) continue;
        cases.push_back(FuelingCase(v, "water out", [id](Harness& h) { return WaterOut(h, id); }));
        cases.push_back(FuelingCase(v, "water nozzle in hand",
                                    [id](Harness& h) { return WaterOut(h, id) && NozzleInHand(h, "WaterNozzle"); }));
        cases.push_back(FuelingCase(v, "lever", [id](Harness& h) { return LeverOut(h, id); }));
    }
    LayoutCase replay = FuelingCase(kVisitors[0], "replay", [](Harness& h) { return Arrived(h, 0, true); });
    replay.corners = kFuelingCorners;
    cases.push_back(replay);
    return cases;
}

class FuelingTouchLayout : public harness::TouchLayoutTest {};

TEST_P(FuelingTouchLayout, EveryTargetIsBigEnoughApartAndClearOfTheEdges) { MeasureAndCheck(); }

INSTANTIATE_TEST_SUITE_P(Fueling, FuelingTouchLayout,
                         ::testing::Combine(::testing::ValuesIn(FuelingCases()),
                                            ::testing::ValuesIn(harness::kDeviceProfiles)),
                         harness::LayoutTestName);

}  // namespace
