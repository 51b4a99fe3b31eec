#pragma once

namespace harness {

// Game statics outlive a World and a Harness; a test that plays several runs in one
// program puts them back to how a fresh process has them before each run.
void ResetGameStatics();

}  // namespace harness
