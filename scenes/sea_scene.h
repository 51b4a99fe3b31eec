#pragma once

namespace engine {
class World;
}

namespace scenes {

// "Level8" (the ship) and "Level9" (the boat): the sea rescue. Three people are in the water
// by a cruise ship in trouble; the child drives the yellow rescue ship to them, throws each
// a ring, then drives the fire boat up and sprays the ship's fires out. The run ends with
// the level-complete panel in the scene itself.
void BuildLevel8Scene(engine::World& w);
void BuildLevel9Scene(engine::World& w);

}  // namespace scenes
