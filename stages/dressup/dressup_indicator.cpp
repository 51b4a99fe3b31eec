/*
 * Loops a pointing hand from startPos to endpos. Awake stores the start before OnEnable first uses
 * it; each enabling restarts the slide, and the pick event from DragItemDressup::Pick kills it and
 * hides the sprite.
 */
#include "stages/dressup/dressup_indicator.h"

#include "core/event_manager.h"
#include "engine/game_object.h"
#include "engine/sprite_renderer.h"
#include "engine/tweens.h"
#include "engine/world.h"

void DressupIndicator::Awake() {
    startPos = transform().localPosition();
    SetShown(false);
}

void DressupIndicator::OnEnable() {
    move.Kill();
    SetShown(true);
    // A killed slide leaves the hand midway, and the new one would start from there.
    transform().SetLocalPosition(startPos);
    move = engine::DOLocalMove(transform(), endpos, kSlideSeconds)
               .SetDelay(kSlideDelay)
               .SetEase(engine::Ease::Linear)
               .SetLoops(-1, engine::LoopType::Restart);
}

void DressupIndicator::Start() {
    auto* events = EventManager::Instance.get();
    if (!events) {
        world().log().Write("DressupIndicator: no event hub; the hint keeps pointing");
        return;
    }
    // Hidden, not deactivated: showing the panel again must bring it back.
    events->OnDressupItempick.AddListener(*this, [this] {
        move.Kill();
        SetShown(false);
    });
}

void DressupIndicator::SetShown(bool on) {
    if (auto* sprite = gameObject().GetComponent<engine::SpriteRenderer>()) sprite->SetEnabled(on);
}
