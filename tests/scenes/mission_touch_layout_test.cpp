// Every mission scene, and the switch board and hose a tap there brings out, measured on the
// three screens a child plays on: every touchable thing big enough, a finger's width from
// its neighbour, none over another, the drive buttons clear of the screen's edges.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "core/scene_names.h"
#include "core/singleton.h"
#include "engine/event_system.h"
#include "engine/game_object.h"
#include "engine/rect_transform.h"
#include "engine/world.h"
#include "missions/fire/fire_scene_manager.h"
#include "missions/rescue/drag_kid.h"
#include "missions/rescue/ship_scene_manager.h"
#include "tests/support/game_statics.h"
#include "tests/support/harness.h"
#include "tests/support/touch_layout_test.h"
#include "tests/support/touch_targets.h"

namespace {

using harness::DeviceProfile;
using harness::Harness;
using harness::ObjectShown;

struct MissionCase {
    std::string label;
    const char* scene;
    int vehicle;
    // Brings the scene to what is measured; false: it could not get there by touch.
    std::function<bool(Harness&)> open;
    // Buttons in the bottom corners, held clear of the edges.
    std::vector<std::string> edgeControls{};
    float settleSeconds = 2.0f;
    // Breaches still there, each a fragment of its failure line ("Phone6in: ..." for one
    // screen), with the reason: reported, not failed; one that no longer happens fails.
    std::vector<std::string> knownShortfalls{};
};

void PrintTo(const MissionCase& c, std::ostream* os) { *os << c.label; }

// Back, Home and Skip (whatever a scene calls its own): held clear of the edges as corners.
bool CornerControl(const std::string& name) {
    for (const char* corner : {"BackButton", "HomeButton", "SkipButton"})
        if (name.size() >= std::string(corner).size() && name.ends_with(corner)) return true;
    return false;
}

bool TapUi(Harness& h, const std::string& name) {
    engine::GameObject* o = h.world().Find(name);
    auto* rect = o ? o->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return false;
    h.Tap(rect->screenCenter());
    h.Frames(2);
    return true;
}

// The fire engine, ready to drive once its opening look is over.
bool FireEngineReady(Harness& h) {
    return h.Until([] { return FireSceneManager::Instance && FireSceneManager::Instance->startGame; }, 40.0f);
}

bool AtTheFire(Harness& h) {
    if (!FireEngineReady(h) || !TapUi(h, "AccelerateButton")) return false;
    if (!h.Until([] { return !FireSceneManager::Instance->isLeft; }, 15.0f)) return false;
    h.Seconds(0.6f);
    return true;
}

bool TheBoardOpen(Harness& h) {
    if (!AtTheFire(h)) return false;
    h.TapObject("ControlPanel");
    h.Seconds(0.5f);
    return ObjectShown(h, "ControlPanelBoard");
}

bool TheHoseOut(Harness& h) {
    if (!TheBoardOpen(h) || !TapUi(h, "WaterSwitch")) return false;
    h.Seconds(1.2f);
    h.TapObject("Water");
    h.Seconds(0.5f);
    return ObjectShown(h, "Pipe");
}

// The vessel out on the water, steerable.
bool AtSea(Harness& h) {
    return h.Until([&] { return ObjectShown(h, "AccelerateButton"); }, 30.0f);
}

// The stretcher out by the green wreck, its door to open.
bool AtTheDoor(Harness& h) {
    return h.Until([&] { return ObjectShown(h, "DoorHint"); }, 20.0f);
}

// The child carried onto the stretcher; the fire engine comes for the burning wrecks.
bool TheFireEngineAtTheWrecks(Harness& h) {
    if (!AtTheDoor(h)) return false;
    h.TapObject("GreenBody");
    h.Frames(2);
    engine::GameObject* kid = h.world().Find("Kid");
    engine::GameObject* bed = h.world().Find("StretcherBed", true);
    if (!kid || !bed || !ObjectShown(h, "Kid")) return false;
    // The finger carries the child half a unit above it.
    const glm::vec3 over = bed->transform().position() + glm::vec3(0, 0.1f - DragKid::kFingerGap, 0);
    h.Drag({h.ScreenOfObject("Kid"), h.ScreenOf(over)}, 0.2f, false);
    const bool laid = h.Until([&] { return !kid->GetComponent<DragKid>()->enabled(); }, 2.0f);
    h.Release();
    h.Frames(2);
    return laid && AtTheFire(h);
}

bool TheHoseAtTheWrecks(Harness& h) {
    if (!TheFireEngineAtTheWrecks(h)) return false;
    h.TapObject("ControlPanel");
    h.Seconds(0.5f);
    if (!TapUi(h, "WaterSwitch")) return false;
    h.Seconds(1.2f);
    h.TapObject("Water");
    h.Seconds(0.5f);
    return ObjectShown(h, "Pipe");
}

// The go button held until the vessel stands by the ship, where the rescue begins.
bool AtTheShip(Harness& h) {
    if (!AtSea(h)) return false;
    engine::GameObject* go = h.world().Find("AccelerateButton");
    h.Press(go->GetComponent<engine::RectTransform>()->screenCenter());
    const bool there = h.Until(
        [] {
            const ShipSceneManager& m = *ShipSceneManager::Instance;
            const engine::GameObject* vessel = m.RescueShip.get();
            return vessel && vessel->transform().position().x >= m.EndPos;
        },
        15.0f);
    h.Release();
    h.Seconds(2.0f);
    return there;
}

const std::vector<std::string> kDrive{"ReverseButton", "StopButton", "AccelerateButton"};

// One street's fire engine at each step a child takes with it.
void AddFireEngine(std::vector<MissionCase>& cases, const std::string& label, const char* scene, int vehicle) {
    cases.push_back({label + " ready", scene, vehicle, FireEngineReady, kDrive});
    cases.push_back({label + " at the fire", scene, vehicle, AtTheFire, kDrive});
    cases.push_back({label + " switch board", scene, vehicle, TheBoardOpen});
    cases.push_back({label + " hose", scene, vehicle, TheHoseOut, kDrive});
}

std::vector<MissionCase> MissionCases() {
    std::vector<MissionCase> cases;
    AddFireEngine(cases, "Level1", SceneNames::Level1, 0);
    AddFireEngine(cases, "Level2", SceneNames::Level2, 1);
    AddFireEngine(cases, "Level3", SceneNames::Level3, 2);
    AddFireEngine(cases, "Level4 wreck", SceneNames::Level4, 3);
    AddFireEngine(cases, "Level7 wreck", SceneNames::Level7, 5);
    cases.push_back({"Level4 flight", SceneNames::Level4, 3, nullptr});
    // On the phone the helicopter flies in under the Home corner for a moment; a touch there
    // is Home's (the helicopter's answer gives way to buttons), and then it is past.
    cases.push_back({"Level7 flight", SceneNames::Level7, 5, nullptr, {}, 2.0f,
                     {"Phone6in: HeliHomeButton and Body overlap"}});
    cases.push_back({"Level3.1", SceneNames::Level3_1, 2, nullptr});
    cases.push_back({"Level5", SceneNames::Level5, 4, nullptr,
                     {"ReverseButton", "ForwardButton", "UpButton", "DownButton"}, 8.0f});
    cases.push_back({"Level8", SceneNames::Level8, 7, AtSea, {"ReverseButton", "AccelerateButton"}});
    cases.push_back({"Level9", SceneNames::Level9, 6, AtSea, {"ReverseButton", "AccelerateButton"}});
    cases.push_back({"Level8 at the ship", SceneNames::Level8, 7, AtTheShip});
    cases.push_back({"Level9 at the ship", SceneNames::Level9, 6, AtTheShip});
    cases.push_back({"Level10 towing", SceneNames::Level10, 9, nullptr, {}, 12.0f});
    cases.push_back({"Level10 accident door", SceneNames::Level10, 8, AtTheDoor});
    cases.push_back({"Level10 accident fire", SceneNames::Level10, 8, TheFireEngineAtTheWrecks, kDrive});
    cases.push_back({"Level10 accident hose", SceneNames::Level10, 8, TheHoseAtTheWrecks, kDrive});
    return cases;
}

std::vector<std::string> Measure(const MissionCase& c, const DeviceProfile& profile,
                                 harness::LayoutFigures& figures) {
    harness::ResetGameStatics();
    Singleton::isSelected = true;
    Singleton::SelectedLevel = c.vehicle;
    // Played before: Skip shows beside the others.
    Singleton::Level.LevelStatus = true;
    Harness h(1, profile.pixels);
    h.world().eventSystem().screenDpi = profile.dpi();
    if (!h.Load(c.scene)) return {c.label + ": the scene does not load"};
    h.Seconds(c.settleSeconds);
    if (c.open && !c.open(h)) return {c.label + ": could not get there by touch"};
    h.Seconds(1.0f);
    std::vector<harness::TouchTarget> targets = harness::ListTouchTargets(h.world());
    // RC_SHOT_DIR=/some/folder keeps a picture of each case, to look at.
    if (const char* dir = std::getenv("RC_SHOT_DIR")) {
        std::string file = c.label + "_" + profile.name;
        for (char& ch : file)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        h.Screenshot(std::string(dir) + "/" + file + ".png");
    }
    std::vector<std::pair<std::string, engine::Rect>> edges;
    for (const harness::TouchTarget& t : targets)
        if (CornerControl(t.name) ||
            std::find(c.edgeControls.begin(), c.edgeControls.end(), t.name) != c.edgeControls.end())
            edges.emplace_back(t.name, t.box);
    std::vector<std::string> failures = harness::CheckTargets(targets, profile, edges, c.label, &figures);
    for (const std::string& name : c.edgeControls)
        if (std::none_of(edges.begin(), edges.end(), [&](const auto& e) { return e.first == name; }))
            failures.push_back(c.label + ": " + name + " is not on screen");
    std::vector<std::string> shortfalls;
    harness::SetAsideKnownShortfalls(failures, c.knownShortfalls, profile, c.label + " on " + profile.name + ": ",
                                     shortfalls);
    for (const std::string& f : shortfalls) std::cout << "  still short: " << f << "\n";
    return failures;
}

class MissionTouchLayout : public ::testing::TestWithParam<std::tuple<MissionCase, DeviceProfile>> {
protected:
    void TearDown() override { harness::ResetGameStatics(); }
};

TEST_P(MissionTouchLayout, EveryTargetIsBigEnoughApartAndClearOfTheEdges) {
    const auto& [c, profile] = GetParam();
    harness::LayoutFigures figures;
    const std::vector<std::string> failures = Measure(c, profile, figures);
    std::cout << c.label << " on " << profile.name << ": " << harness::Describe(figures) << "\n";
    for (const std::string& failure : failures) ADD_FAILURE() << failure;
}

std::string CaseName(const ::testing::TestParamInfo<MissionTouchLayout::ParamType>& info) {
    std::string name = std::get<0>(info.param).label + "_" + std::get<1>(info.param).name;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Missions, MissionTouchLayout,
                         ::testing::Combine(::testing::ValuesIn(MissionCases()),
                                            ::testing::ValuesIn(harness::kDeviceProfiles)),
                         CaseName);

}  // namespace
