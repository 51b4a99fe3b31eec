#pragma once

namespace engine {
class World;
}

namespace scenes {

// "SoundAudition": one button per synthesized clip; a tap plays it through the audio
// manager, music and loops included, so every sound of the game can be heard.
void BuildSoundAudition(engine::World& world);

}  // namespace scenes
