#pragma once

#include <vector>

#include "menus/level_completed_controller.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace scenes {

// Sorts above the scene's own canvases, below the loading screens.
inline constexpr int kLevelCompleteCanvasOrder = 50;

// The ten trophy pictures, by vehicle id: the gold cup with the vehicle in front of its foot.
std::vector<TrophyPicture> TrophyPictures();

// The level-complete panel, hidden until the scene shows "LevelCompletePanel": a dimmed
// backdrop, the panel with the spinning rays and the pulsing "Trophy", and the spinning
// buttons "Home" (on to the next vehicle), "GoHome" (the title screen) and "RateUs".
LevelCompletedController& BuildLevelCompletePanel(engine::World& w, engine::GameObject* canvasParent = nullptr);

}  // namespace scenes
