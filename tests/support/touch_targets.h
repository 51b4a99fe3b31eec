#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/rect_transform.h"
#include "tests/support/device_profiles.h"

namespace engine {
class Component;
class GameObject;
class World;
}  // namespace engine

namespace harness {

class Harness;

// One thing a finger can touch, as the event system and the touch dispatcher see it now.
struct TouchTarget {
    engine::GameObject* object = nullptr;  // what gets the touch
    std::string name;
    std::string kind;  // "button", "slider", "scroll view", "touch area", ...
    engine::Rect box;  // on screen, pixels, top-left origin: the reachable hit area's bounds
    glm::vec2 sidesPx{0.0f};  // the hit area's own sides on screen (unaffected by its turn)
    float reachable = 1.0f;  // share of the hit area where a touch lands on it
    std::string coveredBy;  // what takes the touches elsewhere on it, when that does nothing
};

// Components that answer touches on their object's collider. The engine sends touches to
// whatever collider is under the finger; these are the ones that do something with them.
// Add the type of a new touch-driven component here.
bool ListensToTouches(const engine::Component& c);

// Every touchable thing on screen: UI elements with a pointer handler (found where ray casts
// land, bubbling up as the event system does) and colliders with a touch listener, each
// with its hit area in screen pixels. Things wholly hidden behind others are left out;
// without sampleReach nothing is sampled (quick: geometry only, hidden things included).
std::vector<TouchTarget> ListTouchTargets(engine::World& world, bool sampleReach = true);

// The figures a designer quotes for a screen, millimetres.
struct LayoutFigures {
    float smallestTargetMm = 0;
    std::string smallestTarget;
    float smallestGapMm = 0;
    std::string smallestGap;
    float cornerInsetMm = 0;  // the corner controls' nearest approach to an edge
    std::string cornerNearest;
};

// A scene (or a panel a tap opens) to check. `open` taps its way to the panel; `corners`
// names the corner controls (Back, Home, sound...) that must keep clear of the edges.
struct LayoutCase {
    std::string label{};
    std::string scene{};
    std::function<bool(Harness&)> open{};  // null: the scene as it loads; false: could not open
    std::vector<std::string> corners{};
    float settleSeconds = 1.5f;  // openings and drops finish
    float watchSeconds = 3.0f;   // corner controls are watched this long (spins, bobs)
    // Errors the scene is expected to log (an ad service missing...).
    std::vector<std::string> expectedErrors{};
    // Breaches the layout still has, each a fragment of its failure line (with the reason in
    // the table; "Phone6in: ..." for one screen only): reported, not failed. One that no longer happens fails, so the row is
    // cleaned up when the layout is fixed.
    std::vector<std::string> knownShortfalls{};
    // The game's state before the scene loads (the vehicle picked, stages done before...).
    std::function<void()> setUp{};
};

struct LayoutReport {
    std::vector<TouchTarget> targets;
    LayoutFigures figures;
    std::vector<std::string> failures;  // each names the case, the profile, the object and the figures
    std::vector<std::string> shortfalls;  // the breaches the case says it still has
};

// Loads the case on a harness at the profile's pixels and density, opens it, watches it and
// measures every target against the profile's figures.
LayoutReport MeasureLayout(const LayoutCase& c, const DeviceProfile& profile);

// The checks alone, on a list already taken (mm per screen pixel from the profile).
// cornerBoxes: each corner control's bounds over the watch (their union).
std::vector<std::string> CheckTargets(const std::vector<TouchTarget>& targets, const DeviceProfile& profile,
                                      const std::vector<std::pair<std::string, engine::Rect>>& cornerBoxes,
                                      const std::string& label, LayoutFigures* figures = nullptr);

// Moves the failures a case lists as known shortfalls (fragments of their lines; one naming a
// screen, "Phone6in: ...", holds on that screen only) into `shortfalls`, and adds a failure
// for each listed one that no longer happens on this screen. `where`: "label on profile: ".
void SetAsideKnownShortfalls(std::vector<std::string>& failures, const std::vector<std::string>& known,
                             const DeviceProfile& profile, const std::string& where,
                             std::vector<std::string>& shortfalls);

// "smallest target 15.2 mm (SoundOn), smallest gap ..." for a test's output.
std::string Describe(const LayoutFigures& f);

// Test names and failures show the case and the profile by name.
void PrintTo(const LayoutCase& c, std::ostream* os);
void PrintTo(const DeviceProfile& p, std::ostream* os);

}  // namespace harness
