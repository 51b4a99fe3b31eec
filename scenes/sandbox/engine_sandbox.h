#pragma once

namespace engine {
class World;
}

namespace scenes {

// "EngineSandbox": a playground that shows every engine feature at once.
void BuildEngineSandbox(engine::World& world);

}  // namespace scenes
