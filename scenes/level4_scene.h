#pragma once

namespace engine {
class World;
}

namespace scenes {

// "Level4": the plane crash. A passenger plane comes down beside the airfield road; the fire
// engine of the run drives up and hoses out the fires round the wreck; then the child opens
// the plane's door, puts out the fires in the cabin and the two passengers walk out.
void BuildLevel4Scene(engine::World& w);

}  // namespace scenes
