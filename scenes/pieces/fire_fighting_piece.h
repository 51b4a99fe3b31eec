#pragma once

#include <glm/glm.hpp>

#include "core/vehicles.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

class FireSceneManager;

namespace scenes {

// Where the fire-fighting group stands in a scene.
struct FireFightingOptions {
    Vehicles kind = Vehicles::Truck1;
    // The kerb line the wheels stand on, and the truck's drive limits along it.
    float groundY = -2.0f;
    float startX = 0.0f;
    float endX = 20.0f;
};

// The fire-fighting group any fire scene (and later the crash and accident missions) puts
// on its street: the truck of the run on its rig with an open water bay, the hose and its
// nozzle, the control panel with its switch board and hint hands, the drive controls, the progress bar and the stage
// buttons, all wired to `m`. The control panel's switch board sits in the middle of the canvas, clear of the corners.
// The scene adds its fires, zones, counter and loading overlay. Returns the truck (built
// hidden: the controller shows the rig it picks).
engine::GameObject& BuildFireFighting(engine::World& w, FireSceneManager& m, engine::GameObject& canvas,
                                      const FireFightingOptions& options);

}  // namespace scenes
