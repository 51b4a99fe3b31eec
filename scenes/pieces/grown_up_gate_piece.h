#pragma once

class GrownUpGate;

namespace engine {
class World;
}

namespace scenes {

// Above every other canvas of a scene, the loading screens included.
inline constexpr int kGrownUpGateCanvasOrder = 200;

// The grown-up gate, hidden until a link asks it: "GrownUpGatePanel" holds a dimmed
// "GrownUpGateOutside" that closes it, the framed question "GrownUpGateQuestion", the
// typed answer "GrownUpGateAnswer", the keys "GateKey0".."GateKey9" and "GrownUpGateClose".
GrownUpGate& BuildGrownUpGate(engine::World& w);

}  // namespace scenes
