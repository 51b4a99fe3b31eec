#include "missions/fire/ladder_indicator.h"

#include "engine/game_object.h"
#include "engine/tweens.h"

// Home is taken before the hand is first shown, so a hand built hidden still knows it.
void LadderIndicator::Awake() { startPos = transform().localPosition(); }

bool LadderIndicator::HasTarget() const {
    const engine::Transform* target = Ch.get();
    // A person already carried down is no target.
    return target && target->gameObject().activeInHierarchy();
}

void LadderIndicator::OnEnable() {
    indicate.Kill();
    if (!HasTarget()) return;
    // Towards where the person is now.
    indicate = engine::DOMove(transform(), Ch->position(), kSlideSeconds).SetLoops(-1, engine::LoopType::Restart);
}

void LadderIndicator::OnDisable() {
    indicate.Kill();
    indicate = {};
    transform().SetLocalPosition(startPos);
}
