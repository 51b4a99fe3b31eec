// Every vehicle's workshop measured on the three screens a child plays on: the tray's cards
// a fingertip wide and a finger apart, at rest after a flick or a swipe as well as at the start, and
// Back, Home and Skip clear of the screen's edges.

#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <tuple>
#include <vector>

#include "core/scene_names.h"
#include "core/singleton.h"
#include "core/vehicles.h"
#include "engine/game_object.h"
#include "engine/rect_transform.h"
#include "engine/world.h"
#include "tests/support/assembly_child.h"
#include "tests/support/harness.h"
#include "tests/support/touch_layout_test.h"
#include "tests/support/touch_targets.h"
#include "tests/support/workshops.h"

namespace {

using harness::AssemblyChild;
using harness::Harness;
using harness::LayoutCase;

using harness::kWorkshops;
using harness::Workshop;

const std::vector<std::string> kWorkshopCorners{"BackButton", "HomeButton", "SkipButton"};

// The loading cover gone, the platform up and the tray back at its start.
bool WorkshopReady(Harness& h) {
    if (!h.Until([&] { return h.world().Find("LoadingPanel") == nullptr; }, 4.0f)) return false;
    h.Seconds(2.5f);
    return true;
}

// Swiped along until the last card shows: where the tray rests then is what a child meets.
bool ScrolledToTheEnd(Harness& h, Vehicles kind) {
    if (!WorkshopReady(h)) return false;
    AssemblyChild child(h);
    child.BringIntoView("Tray" + harness::TrayParts(kind).back());
    return !::testing::Test::HasFatalFailure();
}

// One quick flick along, let go: the tray glides and comes to rest wherever the flick took it.
bool FlickedAlong(Harness& h) {
    if (!WorkshopReady(h)) return false;
    AssemblyChild child(h);
    const engine::Rect view = child.Object("TrayView").GetComponent<engine::RectTransform>()->screenRect();
    h.Drag({view.center(), view.center() - glm::vec2(view.size.x * 0.3f, 0)}, 0.15f);
    h.Seconds(3.0f);
    return true;
}

// Held until the part comes loose; the finger stays on the glass.
bool APartInTheHand(Harness& h, Vehicles kind) {
    if (!WorkshopReady(h)) return false;
    AssemblyChild child(h);
    h.Press(child.Centre("Tray" + harness::TrayParts(kind).front()));
    h.Seconds(0.5f);
    return child.Object("Detector").activeSelf();
}

std::vector<LayoutCase> WorkshopCases() {
    std::vector<LayoutCase> cases;
    for (const Workshop& w : kWorkshops) {
        // Built before, so Skip shows and is measured with Back and Home.
        auto setUp = [id = w.vehicleId] {
            Singleton::isSelected = true;
            Singleton::SelectedLevel = id;
            Singleton::Level.AssemblingStatus = true;
        };
        const std::string label = w.scene;
        cases.push_back({.label = label, .scene = w.scene, .open = WorkshopReady, .corners = kWorkshopCorners, .setUp = setUp});
        cases.push_back({.label = label + " tray scrolled",
                         .scene = w.scene,
                         .open = [kind = w.kind](Harness& h) { return ScrolledToTheEnd(h, kind); },
                         .corners = kWorkshopCorners,
                         .setUp = setUp});
        cases.push_back({.label = label + " tray flicked along",
                         .scene = w.scene,
                         .open = FlickedAlong,
                         .corners = kWorkshopCorners,
                         .setUp = setUp});
        cases.push_back({.label = label + " a part in the hand",
                         .scene = w.scene,
                         .open = [kind = w.kind](Harness& h) { return APartInTheHand(h, kind); },
                         .corners = kWorkshopCorners,
                         .setUp = setUp});
    }
    return cases;
}

class AssemblyTouchLayout : public harness::TouchLayoutTest {};

TEST_P(AssemblyTouchLayout, EveryTargetIsBigEnoughApartAndClearOfTheEdges) { MeasureAndCheck(); }

INSTANTIATE_TEST_SUITE_P(Workshops, AssemblyTouchLayout,
                         ::testing::Combine(::testing::ValuesIn(WorkshopCases()),
                                            ::testing::ValuesIn(harness::kDeviceProfiles)),
                         harness::LayoutTestName);

}  // namespace
