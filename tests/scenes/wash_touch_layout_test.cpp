// The wash bay at every step a child takes in it, measured on the three screens a child
// plays on: every tool card and button big enough, a finger's width from its neighbour,
// none over another, the corner buttons clear of the screen's edges.

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <iostream>
#include <string>
#include <tuple>
#include <vector>

#include "core/scene_names.h"
#include "core/singleton.h"
#include "engine/game_object.h"
#include "engine/rect_transform.h"
#include "engine/world.h"
#include "tests/support/harness.h"
#include "tests/support/touch_layout_test.h"
#include "tests/support/touch_targets.h"
#include "tests/support/wash_child.h"

namespace {

using harness::Harness;
using harness::ObjectShown;
using harness::LayoutCase;
using harness::WashChild;
using harness::WashStep;
using harness::WashSteps;

const std::vector<std::string> kWashCorners{"BackButton", "HomeButton", "SkipButton"};

bool WashReady(Harness& h) {
    WashChild child{h};
    child.WaitForTheScene();
    return !::testing::Test::HasFatalFailure();
}

// The tools before `tool` done by touch, then `tool` held off its card.
bool InHand(Harness& h, const std::string& tool) {
    if (!WashReady(h)) return false;
    WashChild child{h};
    for (const WashStep& step : WashSteps()) {
        if (step.tool == tool) {
            child.Pick(step.tool);
            return child.Object(step.tool).activeSelf();
        }
        child.Use(step);
        if (::testing::Test::HasFatalFailure()) return false;
    }
    return false;
}

// The tool under a finger that stays down on its first piece of dirt while it is measured.
bool Working(Harness& h, const std::string& tool) {
    if (!InHand(h, tool)) return false;
    WashChild child{h};
    for (const WashStep& step : WashSteps()) {
        if (step.tool != tool) continue;
        const std::vector<engine::GameObject*> pieces = child.Pieces(step.group);
        if (pieces.empty()) return false;
        h.Press(child.FingerFor(step.tool, pieces.front()->transform().position()));
        h.Frames(2);
        return true;
    }
    return false;
}

// A swipe along the tray, one way and back part of the way, the finger lifted.
bool TrayScrolled(Harness& h) {
    if (!WashReady(h)) return false;
    const engine::Rect view = WashChild{h}.Object("TrayView").GetComponent<engine::RectTransform>()->screenRect();
    const float y = view.min.y + view.size.y / 2;
    h.Drag({{view.min.x + view.size.x * 0.8f, y}, {view.min.x + view.size.x * 0.2f, y}}, 0.3f);
    h.Drag({{view.min.x + view.size.x * 0.3f, y}, {view.min.x + view.size.x * 0.5f, y}}, 0.3f);
    return ObjectShown(h, "TrayView");
}

bool WashedClean(Harness& h) {
    if (!WashReady(h)) return false;
    WashChild child{h};
    for (const WashStep& step : WashSteps()) {
        child.Use(step);
        if (::testing::Test::HasFatalFailure()) return false;
    }
    return h.Until([&] { return ObjectShown(h, "LevelCompletePanel"); }, 5.0f);
}

bool Skipped(Harness& h) {
    if (!WashReady(h)) return false;
    h.Tap(WashChild{h}.Centre("SkipButton"));
    return h.Until([&] { return ObjectShown(h, "LevelCompletePanel"); }, 5.0f);
}

// The run's vehicle, on a replay: the wash was finished before, so Skip shows too.
std::function<void()> Run(int vehicle) {
    return [vehicle] {
        Singleton::isSelected = true;
        Singleton::SelectedLevel = vehicle;
        Singleton::Level.WashingStatus = true;
    };
}

LayoutCase WashCase(const std::string& label, int vehicle, std::function<bool(Harness&)> open,
                std::vector<std::string> corners = kWashCorners) {
    return {.label = label,
            .scene = SceneNames::WashScene,
            .open = std::move(open),
            .corners = std::move(corners),
            .settleSeconds = 0.5f,
            .watchSeconds = 0.5f,
            .setUp = Run(vehicle)};
}

// The fire engine through every tool; the long fire engine, a helicopter and the tow truck
// (other pictures, other dirt) as they come in, with their first tool at work and skipped to
// the end.
std::vector<LayoutCase> WashCases() {
    std::vector<LayoutCase> cases;
    cases.push_back(WashCase("Fire engine loads", 0, WashReady));
    cases.push_back(WashCase("Fire engine tray scrolled", 0, TrayScrolled));
    cases.push_back(WashCase("Fire engine Blur in hand", 0, [](Harness& h) { return InHand(h, "Blur"); }));
    cases.push_back(WashCase("Fire engine Buff in hand", 0, [](Harness& h) { return InHand(h, "Buff"); }));
    for (const WashStep& step : WashSteps()) {
        const std::string tool = step.tool;
        cases.push_back(WashCase("Fire engine " + tool + " working", 0, [tool](Harness& h) { return Working(h, tool); }));
    }
    // The panel covers the bay: its own buttons are what a child can touch then.
    cases.push_back(WashCase("Fire engine washed clean", 0, WashedClean, {}));
    for (const auto& [name, vehicle] :
         {std::pair<const char*, int>{"Long fire engine", 2}, {"Helicopter", 4}, {"Tow truck", 9}}) {
        const std::string label = name;
        cases.push_back(WashCase(label + " loads", vehicle, WashReady));
        cases.push_back(WashCase(label + " Blur working", vehicle, [](Harness& h) { return Working(h, "Blur"); }));
        cases.push_back(WashCase(label + " skipped", vehicle, Skipped, {}));
    }
    return cases;
}

class WashTouchLayout : public harness::TouchLayoutTest {};

TEST_P(WashTouchLayout, EveryTargetIsBigEnoughApartAndClearOfTheEdges) { MeasureAndCheck(); }

INSTANTIATE_TEST_SUITE_P(Wash, WashTouchLayout,
                         ::testing::Combine(::testing::ValuesIn(WashCases()),
                                            ::testing::ValuesIn(harness::kDeviceProfiles)),
                         harness::LayoutTestName);

}  // namespace
