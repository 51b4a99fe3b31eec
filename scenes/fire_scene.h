#pragma once

namespace engine {
class World;
}

namespace scenes {

// "Level1": the red fire engine's street. The truck drives up to a burning block of flats
// and the child hoses its fires out; then on to the wash bay.
void BuildLevel1Scene(engine::World& w);

}  // namespace scenes
