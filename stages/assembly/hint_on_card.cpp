/*
 * When shown, turns the card's screen centre into a world point through the main camera and moves
 * there less the fingertip offset, keeping its own z.
 */
#include "stages/assembly/hint_on_card.h"

#include "engine/camera.h"
#include "engine/transform.h"
#include "engine/wiring_check.h"
#include "engine/world.h"

void HintOnCard::OnEnable() {
    engine::RectTransform* on = card.get();
    engine::Camera* camera = world().mainCamera();
    if (!on || !camera) return;
    const glm::vec3 tip = camera->ScreenToWorldPoint(on->screenCenter());
    transform().SetPosition({tip.x - fingertip.x, tip.y - fingertip.y, transform().position().z});
}

void HintOnCard::CheckWiring(engine::WiringCheck& check) const { check.Wired(card, "card"); }
