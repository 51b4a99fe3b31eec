/*
 * Lists each collider as it is switched off; disabling turns on those of them that still exist and
 * empties the list.
 */
#include "core/touch_cover.h"

void TouchCover::OnEnable() {
    switchedOff_.clear();
    for (const auto& ref : Covered)
        if (engine::Collider* c = ref.get(); c && c->enabled()) {
            c->SetEnabled(false);
            switchedOff_.push_back(ref);
        }
}

void TouchCover::OnDisable() {
    for (const auto& ref : switchedOff_)
        if (engine::Collider* c = ref.get()) c->SetEnabled(true);
    switchedOff_.clear();
}
