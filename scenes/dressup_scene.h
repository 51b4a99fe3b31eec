#pragma once

#include "engine/world.h"

namespace scenes {

// The dressing room: the boy and the girl, three caps and three suits to build from
// pieces on their work panels, and the boarding view where the dressed driver climbs
// into the vehicle of the run.
void BuildDressUpScene(engine::World& w);

}  // namespace scenes
