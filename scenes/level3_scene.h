#pragma once

namespace engine {
class World;
}

namespace scenes {

// "Level3": the yellow ladder truck's street. Once three fires are out the building's door
// opens on the fire inside ("Level3.1").
void BuildLevel3Scene(engine::World& w);

}  // namespace scenes
