#pragma once

#include "engine/scene_registry.h"

namespace scenes {

// Registers the builder of every scene the game can load by name.
void RegisterAll(engine::SceneRegistry& registry);

}  // namespace scenes
