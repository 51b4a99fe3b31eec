#include "scenes/sandbox/engine_sandbox.h"

#include "engine/world.h"
#include "scenes/sandbox/sandbox_director.h"
#include "scenes/sandbox/sandbox_pieces.h"

namespace scenes {

// Every engine feature at once; the "Example/..." scenes show them one by one.
void BuildEngineSandbox(engine::World& w) {
    auto& camera = AddCamera(w);
    auto& director = AddDirector(w, &camera);
    AddEasingLanes(w, director);
    AddTweeningShapes(w, director);
    auto& counter = AddDragAndDrop(w);
    AddSparkles(w);
    AddRope(w);
    auto& canvas = AddSandboxCanvas(w);
    AddBeepButton(w, canvas);
    AddVolumeSlider(w, canvas);
    AddTray(w, canvas);
    AddDropCounterLabel(w, canvas, counter);
}

}  // namespace scenes
