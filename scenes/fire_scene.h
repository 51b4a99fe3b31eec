#pragma once

namespace engine {
class World;
}

namespace scenes {

// "Level1": the red fire engine's street. The truck drives up to a burning block of flats
// and the child hoses its fires out; then on to the wash bay.
void BuildLevel1Scene(engine::World& w);

// "Level2": the second fire engine's street, two burning blocks along it; the camera keeps
// further behind the truck so the block ahead shows.
void BuildLevel2Scene(engine::World& w);

}  // namespace scenes
