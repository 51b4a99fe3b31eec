#include "scenes/scene_catalog.h"

#include "scenes/sandbox/engine_sandbox.h"

namespace scenes {

void RegisterAll(engine::SceneRegistry& registry) { registry.Register("EngineSandbox", BuildEngineSandbox); }

}  // namespace scenes
