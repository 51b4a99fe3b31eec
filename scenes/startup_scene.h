#pragma once

namespace engine {
class World;
}

namespace scenes {

// "Startup", the game's first scene: it creates the kept services (the progress record is
// loaded as it starts) and shows the start-up bar, which leads into "MainMenu".
void BuildStartupScene(engine::World& w);

}  // namespace scenes
