#pragma once

#include "autoplay/finger_input.h"

namespace harness {

// The tests steer the same fingers the bot plays with: fingers stay where they were put
// until moved or lifted, and come up where they are.
using ScriptedInput = autoplay::FingerInput;

}  // namespace harness
