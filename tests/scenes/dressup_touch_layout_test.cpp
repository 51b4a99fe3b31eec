// The dressing room at every step a child takes in it, measured on the three screens a child
// plays on: every touchable thing big enough, a finger's width from its neighbour, none over
// another, the corner buttons clear of the screen's edges.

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
#include "stages/dressup/dressup_scene_manager.h"
#include "tests/support/dressup_child.h"
#include "tests/support/harness.h"
#include "tests/support/touch_layout_test.h"
#include "tests/support/touch_targets.h"

namespace {

using harness::DressUpChild;
using harness::Harness;
using harness::LayoutCase;

using harness::LoadForRun;
using harness::ObjectShown;

// --- the dressing room ---

const std::vector<std::string> kDressUpCorners{"BackButton", "HomeButton"};

bool Dressing(Harness& h, bool replay = false) {
    if (!LoadForRun(h, SceneNames::DressUp, 0, replay)) return false;
    h.Seconds(0.5f);
    DressUpChild(h).PickDriver("Boy");
    return !ObjectShown(h, "Girl");
}

bool PanelOpen(Harness& h, const std::string& item, const std::string& panel, bool replay = false) {
    if (!Dressing(h, replay)) return false;
    h.TapObject(item);
    h.Seconds(0.5f);
    return ObjectShown(h, panel) && ObjectShown(h, "DragController");
}

// A piece held out of the tray above it, off every place: the finger stays down while the
// room is measured.
bool PieceInHand(Harness& h) {
    if (!PanelOpen(h, "Dress2", "dress2")) return false;
    DressUpChild child(h);
    const glm::vec2 start = child.Centre(child.In("Dress2Parent", "Trayitem3"));
    h.Press(start);
    h.Seconds(0.25f);
    child.Glide(start, start - glm::vec2(0, float(h.world().screenSize().y) * 0.2f), 0.3f);
    return child.Ghost().activeInHierarchy();
}

bool CapMade(Harness& h) {
    if (!PanelOpen(h, "cap1", "Cap1")) return false;
    DressUpChild(h).Build("Cap1", "Cap1Parent", DressupSceneManager::kCapPieces);
    return !ObjectShown(h, "Cap1");
}

// The finished cap carried towards the driver, not yet let go.
bool CapInHand(Harness& h) {
    if (!CapMade(h)) return false;
    DressUpChild(h).DragOnto("cap1", "Boy", "BodyArea", false);
    return ObjectShown(h, "cap1");
}

bool Dressed(Harness& h) {
    if (!CapMade(h)) return false;
    DressUpChild child(h);
    child.DragOnto("cap1", "Boy", "HeadArea");
    h.TapObject("Dress1");
    h.Seconds(0.5f);
    child.Build("dress1", "Dress1Parent", DressupSceneManager::kDressPieces);
    child.DragOnto("Dress1", "Boy", "BodyArea");
    return ObjectShown(h, "NextButton");
}

// The ship's driver on her way aboard, before the sea mission loads.
bool Boarding(Harness& h) {
    if (!LoadForRun(h, SceneNames::DressUp, 7, true)) return false;
    h.Seconds(0.5f);
    DressUpChild child(h);
    child.PickDriver("Girl");
    child.TapUi("NextButton");
    h.Seconds(0.5f);
    return ObjectShown(h, "BoardingView");
}

// With Next shown, it is a corner control too.
LayoutCase DressUpCase(std::string label, std::function<bool(Harness&)> open, bool next = false) {
    LayoutCase c{.label = "DressUp " + std::move(label),
                 .scene = SceneNames::DressUp,
                 .open = std::move(open),
                 .corners = kDressUpCorners};
    if (next) c.corners.push_back("NextButton");
    return c;
}

std::vector<LayoutCase> DressUpCases() {
    std::vector<LayoutCase> cases{
        DressUpCase("choosing a driver", [](Harness& h) { return LoadForRun(h, SceneNames::DressUp, 0); }),
        DressUpCase("driver chosen", [](Harness& h) { return Dressing(h); }),
        DressUpCase(
            "replay driver chosen", [](Harness& h) { return Dressing(h, true) && ObjectShown(h, "NextButton"); }, true),
        // A replay shows Next beside the tray.
        DressUpCase(
            "replay panel open", [](Harness& h) { return PanelOpen(h, "Dress3", "dress3", true); }, true),
    };
    struct Panel {
        const char* item;
        const char* panel;
    };
    for (Panel p : {Panel{"cap1", "Cap1"}, Panel{"cap2", "Cap2"}, Panel{"cap3", "Cap3"}, Panel{"Dress1", "dress1"},
                    Panel{"Dress2", "dress2"}, Panel{"Dress3", "dress3"}})
        cases.push_back(
            DressUpCase(std::string(p.panel) + " panel", [p](Harness& h) { return PanelOpen(h, p.item, p.panel); }));
    cases.push_back(DressUpCase("piece in hand", PieceInHand));
    cases.push_back(DressUpCase("cap made", CapMade));
    cases.push_back(DressUpCase("cap in hand", CapInHand));
    cases.push_back(DressUpCase("dressed", Dressed, true));
    LayoutCase boarding = DressUpCase("boarding", Boarding);
    // Measured before the walk ends and the next scene loads.
    boarding.settleSeconds = 0.2f;
    boarding.watchSeconds = 0.5f;
    cases.push_back(boarding);
    return cases;
}

class DressUpTouchLayout : public harness::TouchLayoutTest {};

TEST_P(DressUpTouchLayout, EveryTargetIsBigEnoughApartAndClearOfTheEdges) { MeasureAndCheck(); }

INSTANTIATE_TEST_SUITE_P(DressUp, DressUpTouchLayout,
                         ::testing::Combine(::testing::ValuesIn(DressUpCases()),
                                            ::testing::ValuesIn(harness::kDeviceProfiles)),
                         harness::LayoutTestName);

}  // namespace
