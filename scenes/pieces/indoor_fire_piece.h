#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace engine {
class GameObject;
class World;
}  // namespace engine

class IndoorSceneManager;

namespace scenes {

// Where the indoor fire-fighting group stands, in the group's local units.
struct IndoorFireOptions {
    // The fires, each on something that burns (the flames' foot).
    std::vector<glm::vec2> fires;
    // The foot of the extinguisher; its nozzle rests beside it.
    glm::vec2 extinguisherAt{-0.6f, -4.3f};
    // How far the hose lets the nozzle go from its rest.
    float reach = 9.0f;
    // Where the burst of each fire out goes off.
    glm::vec2 burstAt{0.0f, 0.5f};
};

// What a scene may want to reach after building the group.
struct IndoorFire {
    IndoorSceneManager* manager = nullptr;
    engine::GameObject* extinguisher = nullptr;
    // The "IndoorPipe" nozzle with its DragPipe and hose.
    engine::GameObject* nozzle = nullptr;
    std::vector<engine::GameObject*> fires;
};

// A fire inside, under `group`: "IndoorFire1".. (flames, smoke, the box the water meets,
// the soot they leave), the extinguisher standing on the floor with its hose and nozzle the
// child drags, the burst, and the IndoorSceneManager that knows them. The room's picture,
// the counter and the interface are the scene's.
IndoorFire BuildIndoorFire(engine::World& w, engine::GameObject& group, const IndoorFireOptions& options);

// The progress bar and Back, Home and Skip on `canvas`, wired to `m`.
void BuildIndoorInterface(engine::World& w, IndoorSceneManager& m, engine::GameObject& canvas);

}  // namespace scenes
