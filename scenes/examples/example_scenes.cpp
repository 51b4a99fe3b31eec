/*
 * Each builder fills the world it is given, starting with a camera and then adding sandbox pieces;
 * where one piece needs another, the result of the first call is passed to the next.
 * RegisterExampleScenes hands the builders over as functions, without calling them, each paired
 * with its scene name.
 */
#include "scenes/examples/example_scenes.h"

#include "core/scene_names.h"
#include "engine/world.h"
#include "scenes/sandbox/sandbox_director.h"
#include "scenes/sandbox/sandbox_pieces.h"

namespace scenes {

namespace {

using engine::World;

void BuildEasing(World& w) {
    AddCamera(w);
    // The inner call runs first, so the director exists before the lanes that take it. It gets a
    // null camera here, whereas BuildTweens passes its own.
    AddEasingLanes(w, AddDirector(w, nullptr));
}

void BuildTweens(World& w) {
    auto& camera = AddCamera(w);
    AddTweeningShapes(w, AddDirector(w, &camera));
}

void BuildDragAndDrop(World& w) {
    AddCamera(w);
    // Made before the label, which takes this counter as an argument.
    auto& counter = AddDragAndDrop(w);
    AddDropCounterLabel(w, AddSandboxCanvas(w), counter);
}

void BuildParticles(World& w) {
    AddCamera(w);
    AddSparkles(w);
}

void BuildRope(World& w) {
    AddCamera(w);
    AddRope(w);
}

void BuildSound(World& w) {
    AddCamera(w);
    AddBeepButton(w, AddSandboxCanvas(w));
}

void BuildUserInterface(World& w) {
    AddCamera(w);
    // Kept in a reference so that the slider and the tray share one canvas.
    auto& canvas = AddSandboxCanvas(w);
    AddVolumeSlider(w, canvas);
    AddTray(w, canvas);
}

}  // namespace

void RegisterExampleScenes(engine::SceneRegistry& registry) {
    registry.Register(SceneNames::ExampleEasing, BuildEasing);
    registry.Register(SceneNames::ExampleTweens, BuildTweens);
    registry.Register(SceneNames::ExampleDragAndDrop, BuildDragAndDrop);
    registry.Register(SceneNames::ExampleParticles, BuildParticles);
    registry.Register(SceneNames::ExampleRope, BuildRope);
    registry.Register(SceneNames::ExampleSound, BuildSound);
    registry.Register(SceneNames::ExampleUserInterface, BuildUserInterface);
}

}  // namespace scenes
