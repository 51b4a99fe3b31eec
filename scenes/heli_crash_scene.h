#pragma once

namespace engine {
class World;
}

namespace scenes {

// "Level7": the yellow helicopter flies in over a burning area, lets three people down its
// ladder, lifts, wobbles and crashes; then the fire engine drives up and the child hoses the
// burning wreck out; then on to the wash bay.
void BuildLevel7Scene(engine::World& w);

}  // namespace scenes
