#pragma once

namespace engine {
class World;
}

namespace scenes {

// "WashScene": the wash bay with the vehicle of the run under leaves, mud and paint, the
// tool tray in washing order, the progress bar and the level-complete panel.
void BuildWashScene(engine::World& w);

}  // namespace scenes
