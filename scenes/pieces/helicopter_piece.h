#pragma once

#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "scenes/pieces/vehicle_piece.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

class Helicopter;

namespace scenes {

// The helicopter of an air mission on its `Helicopter` rig: the workshop's helicopter in the
// run's colours as the body (first child), the sliding door over the cabin picture, the
// lever in the cabin, and the three-section rope ladder hanging under the door, rolled up.
//
//     HelicopterFigure heli = BuildHelicopterFigure(w, Singleton::SelectedLevel, nullptr, {.position = kHover});
//     heli.rig->DownLadder();
struct HelicopterFigure {
    // Carries the rig; placed where asked.
    engine::GameObject* root = nullptr;
    Helicopter* rig = nullptr;
    // The workshop figure: chassis, parts, rotor and tail fan.
    VehicleFigure body;
    engine::GameObject* door = nullptr;
    engine::GameObject* interior = nullptr;
    engine::GameObject* lever = nullptr;  // null when built without one
    engine::GameObject* ladder = nullptr;
    // Rungs of each section, top to bottom, built hidden.
    std::array<std::vector<engine::GameObject*>, 3> sections{};
    // The grab areas on the second and third sections ("step1", "step2"), built hidden.
    engine::GameObject* col1 = nullptr;
    engine::GameObject* col2 = nullptr;
};

struct HelicopterFigureOptions {
    glm::vec3 position{0.0f};
    float scale = 1.0f;
    int sortingBase = 0;
    // The cabin lever turns with each press; without it the caller ends each press itself.
    bool lever = true;
    // The ladder is drawn in its own units (three sections of kLadderSection); this scales it.
    float ladderScale = 1.0f;
};

// Ladder geometry, in the ladder's own units: sections top to bottom from the door sill,
// the grab areas in the middle of the second and third sections.
inline constexpr float kLadderSection = 2.25f;
inline constexpr int kRungsPerSection = 5;
inline constexpr char kLadderGrabTag1[] = "step1";
inline constexpr char kLadderGrabTag2[] = "step2";
inline constexpr glm::vec2 kLadderGrabBox{1.2f, kLadderSection};

// A vehicle id that is not a helicopter builds the first helicopter of the catalogue.
HelicopterFigure BuildHelicopterFigure(engine::World& w, int vehicleId, engine::GameObject* parent,
                                       const HelicopterFigureOptions& options = {});

}  // namespace scenes
