#include "scenes/scene_catalog.h"

#include "scenes/audition/sound_audition_scene.h"
#include "scenes/sandbox/engine_sandbox.h"

namespace scenes {

void RegisterAll(engine::SceneRegistry& registry) {
    registry.Register("EngineSandbox", BuildEngineSandbox);
    registry.Register("SoundAudition", BuildSoundAudition);
}

}  // namespace scenes
