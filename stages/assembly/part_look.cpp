#include "stages/assembly/part_look.h"

#include "core/event_manager.h"
#include "engine/sprite_renderer.h"
#include "engine/tweens.h"
#include "engine/world.h"

void PartLook::Start() {
    Show(false);
    if (auto* outline = Missing ? Missing->GetComponent<engine::SpriteRenderer>() : nullptr) {
        outline->color.a = lowAlpha;
        engine::DOFade(*outline, highAlpha, pulseSeconds)
            .SetEase(engine::Ease::InOutSine)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    if (auto* events = EventManager::Instance.get())
        events->OnItemAssemble.AddListener(*this, [this](TruckAssembly placed) {
            if (placed == part) Show(true);
        });
}

void PartLook::Show(bool assembled) {
    if (auto* m = Missing.get()) m->SetActive(!assembled);
    if (auto* a = Assembled.get()) a->SetActive(assembled);
}
