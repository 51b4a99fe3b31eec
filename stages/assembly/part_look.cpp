/*
 * Switches a place from its outline to its finished pieces when the event names its part, and
 * until then lets SetFocus choose between breathing, hidden and resting.
 */
#include "stages/assembly/part_look.h"

#include "core/event_manager.h"
#include "engine/sprite_renderer.h"
#include "engine/tweens.h"
#include "engine/world.h"

void PartLook::Start() {
    Show(false);
    Breathe();
    if (auto* events = EventManager::Instance.get())
        events->OnItemAssemble.AddListener(*this, [this](TruckAssembly placed) {
            if (placed == part) Show(true);
        });
}

void PartLook::Breathe() {
    // The old tween goes first, so two never drive one alpha. From lowAlpha, a full breath takes
    // 1.6 s by default.
    breath_.Kill();
    auto* outline = Missing ? Missing->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (!outline) return;
    outline->color.a = lowAlpha;
    breath_ = engine::DOFade(*outline, highAlpha, pulseSeconds)
                  .SetEase(engine::Ease::InOutSine)
                  .SetLoops(-1, engine::LoopType::Yoyo);
}

void PartLook::SetFocus(Focus focus) {
    if (focus == focus_) return;
    focus_ = focus;
    // A placed part stops here; otherwise the return to no focus would switch its outline on
    // again.
    if (assembled_) return;
    engine::GameObject* missing = Missing.get();
    if (!missing) return;
    // The aimed-at place shows the ghost alone: the outline would draw over it.
    missing->SetActive(focus != Focus::This);
    if (focus == Focus::None) {
        Breathe();
        return;
    }
    breath_.Kill();
    if (auto* outline = missing->GetComponent<engine::SpriteRenderer>()) outline->color.a = restingAlpha;
}

void PartLook::Show(bool assembled) {
    assembled_ = assembled;
    if (assembled) breath_.Kill();
    if (auto* m = Missing.get()) m->SetActive(!assembled);
    if (auto* a = Assembled.get()) a->SetActive(assembled);
}
