/*
 * Empties a template place whenever it is enabled, undoing the box and sprite switches that
 * DressupItemDetector::Place made.
 */
#include "stages/dressup/dress_up_item.h"

#include "engine/box_collider_2d.h"
#include "engine/game_object.h"
#include "engine/sprite_renderer.h"

void DressUpItem::OnEnable() {
    if (auto* box = gameObject().GetComponent<engine::BoxCollider2D>()) box->SetEnabled(true);
    if (auto* sprite = gameObject().GetComponent<engine::SpriteRenderer>()) sprite->SetEnabled(false);
}
