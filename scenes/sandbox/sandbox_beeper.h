#pragma once

#include <memory>

#include "engine/audio_clip.h"
#include "engine/component.h"

namespace scenes {

// Plays a short chime through an audio source on its own object.
class SandboxBeeper : public engine::Component {
public:
    std::shared_ptr<const engine::AudioClip> clip;
    int plays = 0;

    void Beep();
};

}  // namespace scenes
