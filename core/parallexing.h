#pragma once

#include "core/scrolling_sprite_renderer.h"
#include "engine/component.h"
#include "engine/ref.h"

// An endlessly scrolling background (the sky behind a flying plane). It stops where it is
// once the plane has crashed. Its picture is the ScrollingSpriteRenderer on the same object.
class Parallexing : public engine::Component {
public:
    // Picture widths per second.
    float Speed = 0.1f;
    bool isPlaneCrashed = false;

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    engine::Ref<ScrollingSpriteRenderer> picture_;
};
