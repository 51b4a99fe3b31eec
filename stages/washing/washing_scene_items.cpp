/*
 * Stores the button's scale on waking, before the scene manager enlarges it.
 */
#include "stages/washing/washing_scene_items.h"

#include "engine/game_object.h"

void WashingSceneItems::Awake() { Scale = transform().localScale(); }
