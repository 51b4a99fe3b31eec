#pragma once

#include "core/material_property_block.h"
#include "engine/color.h"
#include "engine/component.h"
#include "engine/ref.h"
#include "engine/sprite_renderer.h"

// Switches the outline of the sprite on its object on while enabled and off when disabled,
// through the sprite's per-object drawing values "_Outline" (1 on, 0 off) and
// "_OutlineColor".
class SpriteOutline : public engine::Component {
public:
    engine::Color color = engine::Color::White();

    // The sprite outlined, found when enabled.
    engine::SpriteRenderer* spriteRenderer() const { return spriteRenderer_.get(); }
    // The drawing values handed to the sprite.
    const MaterialPropertyBlock& propertyBlock() const { return block_; }

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    void UpdateOutline(bool outline);

    engine::Ref<engine::SpriteRenderer> spriteRenderer_;
    MaterialPropertyBlock block_;
};
