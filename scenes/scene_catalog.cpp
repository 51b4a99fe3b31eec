/*
 * Ties each scene name to the function that builds the scene, so that the registry can find a
 * builder by name. RegisterAll hands over the functions without running them, and leaves the
 * example and assembly scenes to their own registering functions.
 */
#include "scenes/scene_catalog.h"

#include "core/scene_names.h"
#include "scenes/assembly_scene.h"
#include "scenes/audition/sound_audition_scene.h"
#include "scenes/dressup_scene.h"
#include "scenes/examples/example_scenes.h"
#include "scenes/fire_scene.h"
#include "scenes/fueling_scene.h"
#include "scenes/heli_crash_scene.h"
#include "scenes/indoor_fire_scene.h"
#include "scenes/level3_scene.h"
#include "scenes/level4_scene.h"
#include "scenes/level10_scene.h"
#include "scenes/heli_rescue_scene.h"
#include "scenes/main_menu_scene.h"
#include "scenes/sea_scene.h"
#include "scenes/sandbox/engine_sandbox.h"
#include "scenes/startup_scene.h"
#include "scenes/wash_scene.h"

namespace scenes {

// A new scene needs its builder's header above, a constant in SceneNames and a Register line here.
void RegisterAll(engine::SceneRegistry& registry) {
    // Names of stages still to come: asking for one stays in the scene, without an error.
    for (std::string_view name : SceneNames::Game) registry.Expect(std::string(name));
    registry.Register(SceneNames::EngineSandbox, BuildEngineSandbox);
    registry.Register(SceneNames::Startup, BuildStartupScene);
    registry.Register(SceneNames::MainMenu, BuildMainMenuScene);
    registry.Register(SceneNames::SoundAudition, BuildSoundAudition);
    // This call and the next add whole groups of scenes, so a new example or assembly scene
    // belongs in those functions rather than in this list.
    RegisterExampleScenes(registry);
    RegisterAssemblyScenes(registry);
    registry.Register(SceneNames::WashScene, BuildWashScene);
    registry.Register(SceneNames::Fueling, BuildFuelingScene);
    registry.Register(SceneNames::DressUp, BuildDressUpScene);
    registry.Register(SceneNames::Level1, BuildLevel1Scene);
    registry.Register(SceneNames::Level2, BuildLevel2Scene);
    registry.Register(SceneNames::Level3, BuildLevel3Scene);
    registry.Register(SceneNames::Level3_1, BuildLevel3_1Scene);
    registry.Register(SceneNames::Level4, BuildLevel4Scene);
    registry.Register(SceneNames::Level7, BuildLevel7Scene);
    registry.Register(SceneNames::Level10, BuildLevel10Scene);
    registry.Register(SceneNames::Level5, BuildLevel5Scene);
    // Level8 and Level9 share one routine in sea_scene.cpp and differ only in the data passed to
    // it.
    registry.Register(SceneNames::Level8, BuildLevel8Scene);
    registry.Register(SceneNames::Level9, BuildLevel9Scene);
}

}  // namespace scenes
