#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/routine.h"

// The menus' idle flourish, shared by the title screen and the level-complete panel: after a
// pause one of the buttons, picked at random, spins once round while another pause passes,
// over and over. Start it on the screen's controller; it ends with that controller:
//
//     StartRoutine(SpinButtonsInTurn(*this, Buttons, kSpinPause, kSpinHalfSeconds));
engine::Routine SpinButtonsInTurn(engine::Component& owner, const std::vector<engine::Ref<engine::GameObject>>& buttons,
                                  float pause, float halfTurnSeconds);

// One whole clockwise turn in two halves, ending square again; stops if the button goes.
engine::Routine SpinRound(engine::Ref<engine::GameObject> button, float halfTurnSeconds);
