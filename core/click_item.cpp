#include "core/click_item.h"

#include "core/click_actions.h"
#include "core/singleton.h"
#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/world.h"

void ClickItem::Start() { world().input().SetMultiTouchEnabled(false); }

void ClickItem::OnTouchDown(const engine::Touch&) {
    // A tap through a visible panel or button never reaches the object behind it.
    if (Singleton::IsPointerOverUIObject(world())) return;
    // The drivers are picked once, whether or not anyone is there to hear it.
    if (button == Buttons::Boy || button == Buttons::Girl) SetTouchAreaEnabled(false);
    ClickActions::RunTap(*this);
}

void ClickItem::FillWater() { ClickActions::RunBound(Buttons::FillWater, *this); }

void ClickItem::SetTouchAreaEnabled(bool on) {
    for (engine::Collider* c : gameObject().GetComponents<engine::Collider>()) c->SetEnabled(on);
}
