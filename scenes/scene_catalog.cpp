#include "scenes/scene_catalog.h"

#include "scenes/assembly_scene.h"
#include "scenes/audition/sound_audition_scene.h"
#include "scenes/main_menu_scene.h"
#include "scenes/sandbox/engine_sandbox.h"
#include "scenes/startup_scene.h"

namespace scenes {

void RegisterAll(engine::SceneRegistry& registry) {
    registry.Register("EngineSandbox", BuildEngineSandbox);
    registry.Register("Startup", BuildStartupScene);
    registry.Register("MainMenu", BuildMainMenuScene);
    registry.Register("SoundAudition", BuildSoundAudition);
    RegisterAssemblyScenes(registry);
}

}  // namespace scenes
