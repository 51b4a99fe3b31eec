#pragma once

#include "engine/world.h"

namespace scenes {

// The filling station: the vehicle of the run drives (or flies) in between the water pump
// on the left and the petrol pump on the right, and leaves for its mission when full.
void BuildFuelingScene(engine::World& w);

}  // namespace scenes
