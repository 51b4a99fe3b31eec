#include "core/click_item.h"

#include "core/click_actions.h"
#include "core/scene_names.h"
#include "core/singleton.h"
#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/world.h"
#include "services/simple_ads_caller.h"

void ClickItem::Start() { world().input().SetMultiTouchEnabled(false); }

void ClickItem::OnTouchDown(const engine::Touch&) {
    // A tap through a visible panel or button never reaches the object behind it.
    if (Singleton::IsPointerOverUIObject(world())) return;
    // The drivers are picked once, whether or not anyone is there to hear it.
    if (button == Buttons::Boy || button == Buttons::Girl) SetTouchAreaEnabled(false);
    if (button == Buttons::indoorScene) {
        EnterIndoorScene();
        return;
    }
    ClickActions::RunTap(*this);
}

void ClickItem::EnterIndoorScene() {
    if (engine::Transform* pointer = transform().GetChild(0)) pointer->gameObject().SetActive(false);
    if (auto* caller = SimpleAdsCaller::instance.get()) caller->showAdVideo();
    world().LoadScene(SceneNames::Level3_1);
}

void ClickItem::FillWater() { ClickActions::RunBound(Buttons::FillWater, *this); }

void ClickItem::SetTouchAreaEnabled(bool on) {
    for (engine::Collider* c : gameObject().GetComponents<engine::Collider>()) c->SetEnabled(on);
}
