#include "scenes/scene_catalog.h"

namespace scenes {

void RegisterAll(engine::SceneRegistry& registry) { (void)registry; }

}  // namespace scenes
