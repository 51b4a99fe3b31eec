#pragma once

#include <string>

#include "tests/support/harness.h"

namespace harness {

// The scene asked for: loaded, or refused as one not built yet.
inline bool SceneRequested(Harness& h, const std::string& scene) {
    return h.world().currentScene() == scene || h.Logged("Scene \"" + scene + "\" is not built yet");
}

// A button that leaves a stage, and the scene it asks for.
struct ExitButton {
    const char* button;
    const char* scene;
};

}  // namespace harness
