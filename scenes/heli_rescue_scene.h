#pragma once

namespace engine {
class World;
}

namespace scenes {

// "Level5": the helicopter of the run flies to a burning tower, lifts its people off the
// roof by the rope ladder, fills its tank at the lake and pours the water on the fires;
// then on to the wash bay.
void BuildLevel5Scene(engine::World& w);

}  // namespace scenes
