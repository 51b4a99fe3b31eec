/*
 * Rewrites the outline values on enable and at every update, so a new `color` reaches the block by
 * the next update; disabling clears only the flag.
 */
#include "core/sprite_outline.h"

#include "engine/game_object.h"

void SpriteOutline::OnEnable() {
    spriteRenderer_ = gameObject().GetComponent<engine::SpriteRenderer>();
    UpdateOutline(true);
}

void SpriteOutline::Update() { UpdateOutline(true); }

void SpriteOutline::OnDisable() { UpdateOutline(false); }

void SpriteOutline::UpdateOutline(bool outline) {
    if (!spriteRenderer_) return;
    block_.SetFloat("_Outline", outline ? 1.0f : 0.0f);
    if (outline) block_.SetColor("_OutlineColor", color);
}
