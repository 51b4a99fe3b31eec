/*
 * Waits for the camera's opening pan to finish and then activates Target; without an event hub
 * nothing is subscribed and Target stays as it was.
 */
#include "missions/fire/show_on_pan_complete.h"

#include "core/event_manager.h"
#include "engine/wiring_check.h"

void ShowOnPanComplete::CheckWiring(engine::WiringCheck& check) const { check.Wired(Target, "Target"); }

void ShowOnPanComplete::Start() {
    EventManager* events = EventManager::Instance.get();
    if (!events) return;
    events->OnCameraPanComplete.AddListener(*this, [this] {
        if (engine::GameObject* target = Target.get()) target->SetActive(true);
    });
}
