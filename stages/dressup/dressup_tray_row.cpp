/*
 * Sizes the shared strip first, then halts and rewinds its scroll, since a normalized position
 * depends on the content's width; an unset reference skips its step.
 */
#include "stages/dressup/dressup_tray_row.h"

#include "engine/wiring_check.h"

void DressupTrayRow::OnEnable() {
    if (auto* content = Content.get()) content->sizeDelta.x = Length;
    if (auto* scroll = Scroll.get()) {
        scroll->StopMovement();
        scroll->SetHorizontalNormalizedPosition(0.0f);
    }
}

void DressupTrayRow::CheckWiring(engine::WiringCheck& check) const {
    check.Wired(Content, "Content");
    check.Wired(Scroll, "Scroll");
    check.Require(Length > 0.0f, "row length is not positive");
}
