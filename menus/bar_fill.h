#pragma once

#include <functional>

#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/slider.h"

// The loading bars fake their progress: they fill by a fixed step once per displayed
// frame, so their length follows the frame rate, not the clock.
namespace bar_fill {

// Where the loading bars sit: y of the bar's anchored position, in canvas units below the
// centre of the panel that holds it. x stays as built.
inline constexpr float kBarY = -204.0f;

// Puts the bar at its loading place; a missing bar or one without a rectangle is left be.
void MoveToLoadingPlace(const engine::Ref<engine::Slider>& bar);

// At the end of every frame adds `step` to the bar until it is full, then runs onFull.
// A bar that is missing (or goes away) counts as full, so a scene is never held up by it.
engine::Routine FillEachFrame(engine::Ref<engine::Slider> bar, float step, std::function<void()> onFull);

}  // namespace bar_fill
