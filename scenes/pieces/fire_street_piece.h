#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "core/vehicles.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

class FireSceneManager;
class FireTrigger;
class RescueFireLevelManager;

namespace scenes {

// One burning building and the fire zone in front of it, where the truck stops to hose it.
struct FireBlock {
    // The zone's middle and the building's middle, in world x.
    float zoneX = 0.0f;
    float buildingX = 0.0f;
    // Windows on fire, in the building picture's pixels (origin top left).
    std::vector<glm::vec2> fires;
};

// One fire street: its truck and limits, its burning blocks, what stands along the pavement
// and the opening look over the fire.
struct FireStreet {
    Vehicles kind = Vehicles::Truck1;
    float startX = 0.0f;
    float endX = 20.0f;
    std::vector<FireBlock> blocks;
    // Houses and trees along the pavement, by x.
    std::vector<float> houses, trees;
    // The opening look: from this camera x, over to panTo, in panSeconds.
    float panFrom = 0.0f;
    float panTo = 0.0f;
    float panSeconds = 4.0f;
};

// What a street scene adds its own pieces to (trapped people at the windows, a door, a
// sub-counter). The counters are set to the fires built; a scene with more steps raises
// both MaxLevelCount and LevelCompleteCount.
struct FireStreetScene {
    FireSceneManager* manager = nullptr;
    RescueFireLevelManager* counter = nullptr;
    engine::GameObject* camera = nullptr;
    engine::GameObject* canvas = nullptr;
    engine::GameObject* truck = nullptr;
    // By block: the building picture (its fires hang below it) and its zone.
    std::vector<engine::GameObject*> buildings;
    std::vector<FireTrigger*> zones;
    int fires = 0;
};

// The world units of a window picked in a building's picture pixels.
glm::vec3 WindowOf(const FireBlock& block, glm::vec2 pixel);

// A whole fire street: services, camera (sky, clouds and the drive hint as its third
// child), road, houses and trees, the burning blocks with their zones, the fire-fighting
// group, the mission counter, the bursts and the loading cover.
FireStreetScene BuildFireStreet(engine::World& w, const FireStreet& street);

}  // namespace scenes
