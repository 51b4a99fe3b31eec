#pragma once

#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/scroll_rect.h"

// Slides a scroll view once along one axis, from one end to the other, so the child sees
// everything the tray holds: jump to the start end, pause 0.2 s, then 0.03 of the way
// every 0.02 s until the far end is reached or passed.
enum class SweepAxis { Horizontal, Vertical };

// Horizontal runs from 1 (right) down to 0; vertical from 0 (bottom) up to 1.
engine::Routine NormalizedSweep(engine::Ref<engine::ScrollRect> view, SweepAxis axis);
