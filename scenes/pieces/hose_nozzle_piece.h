#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/color.h"

namespace engine {
class GameObject;
class Transform;
class World;
}  // namespace engine

class DragPipe;

namespace scenes {

// A hose nozzle the child drags to spray, and the hose it hangs on.
struct HoseNozzleOptions {
    // Names: prefix + "Pipe" (the nozzle), "Nozzle", "WaterJet", "WaterDrops", "PipeIndicator".
    std::string prefix;
    // Where it rests under its parent, pointing up.
    glm::vec3 restAt{0.0f};
    // How far the hose lets it go from there.
    float reach = 7.0f;
    // Where the hose leaves (the truck's outlet, the extinguisher's valve).
    engine::Transform* hoseFrom = nullptr;
    float hoseLength = 3.5f;
    engine::Color hoseColor = engine::Color::Hex(0xF2545B);
    // The hose is drawn at this order, the jet, the nozzle and the drops above it.
    int order = 60;
};

// The nozzle with its water jet and drops (shown while held), the box the water reaches
// with, the DragPipe and its hint hand, and the hose rope, under `parent`.
DragPipe& BuildHoseNozzle(engine::World& w, engine::GameObject& parent, const HoseNozzleOptions& options);

}  // namespace scenes
