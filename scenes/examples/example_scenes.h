#pragma once

#include "engine/scene_registry.h"

namespace scenes {

// Small scenes that each show one engine feature, for learning the engine ("Example/<feature>").
void RegisterExampleScenes(engine::SceneRegistry& registry);

}  // namespace scenes
