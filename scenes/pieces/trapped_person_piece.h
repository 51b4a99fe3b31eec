#pragma once

#include <cstddef>
#include <string>

#include <glm/glm.hpp>

namespace engine {
class GameObject;
class World;
}  // namespace engine

class FireSceneManager;
class Ladder;
class Rescue;

namespace scenes {

struct FireStreet;
struct FireStreetScene;
struct VehicleFigure;

struct TrappedPersonOptions {
    // Where the person's hips rest: on the window sill, in world units.
    glm::vec3 at{0.0f};
    float scale = 1.0f;
    // Above the building and the fire engine, so the ladder tip reaches under their hands.
    int sortingBase = 40;
};

// A person calling for help from a window, built in the style of the drivers: head with a
// face that changes, two shoulders each with its forearm as first child, a help bubble,
// legs (the first child, hidden behind the sill until they walk off) and a back-view
// figure for the climb down. Tagged "character", with the box the ladder tip meets.
Rescue& BuildTrappedPerson(engine::World& w, const std::string& name, const TrappedPersonOptions& options);

// Traps a person at the window of one of a street's fires (by block, then by fire within
// the block), freed when that fire is out; the bar and the counter get one more step.
Rescue& TrapAtFire(engine::World& w, FireStreetScene& scene, const FireStreet& street, std::size_t block,
                   std::size_t fire);

// The rescue side of a fire engine: the Ladder on the tip of its ladder arm, with the
// trigger that meets a person, and the hint hand that points from the standing ladder
// to the person to fetch (`m.LadderIndicator`). The descent ends with the person's feet
// on the pavement at groundY. Does nothing on a figure without a ladder arm.
Ladder* FitLadderRescue(engine::World& w, FireSceneManager& m, const VehicleFigure& truck, float groundY);

}  // namespace scenes
