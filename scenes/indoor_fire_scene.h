#pragma once

namespace engine {
class World;
}

namespace scenes {

// "Level3.1": the living room inside the burning building of "Level3". The child drags the
// extinguisher's nozzle under each fire; with the last one out the mission is saved and
// the wash bay follows.
void BuildLevel3_1Scene(engine::World& w);

}  // namespace scenes
