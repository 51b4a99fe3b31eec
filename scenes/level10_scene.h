#pragma once

namespace engine {
class World;
}

namespace scenes {

// "Level10": the road where two cars crash. The car-accident vehicle's run plays the crash,
// the ambulance and the fire; the tow truck's run tows the two wrecks away.
void BuildLevel10Scene(engine::World& w);

}  // namespace scenes
