#pragma once

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/sprite_renderer.h"

namespace scenes {

// Blinks a sprite by a routine: dim, wait, bright, wait, for ever.
class Blinker : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> target;
    float dimAlpha = 0.25f;
    float interval = 0.5f;
    int blinks = 0;  // how many times it went dim; the tests read it

    void Start() override;

private:
    engine::Routine Blink();
};

}  // namespace scenes
