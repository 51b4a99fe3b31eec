/*
 * A tap hides the work panel and the shared tray, unless the pointer test stops it, and ClosePanel
 * then refills the piece counters to match a template that empties when shown again.
 */
#include "stages/dressup/dressup_panel_close.h"

#include "engine/wiring_check.h"

#include "core/singleton.h"
#include "stages/dressup/dressup_scene_manager.h"

void DressupPanelClose::OnTouchDown(const engine::Touch&) {
    if (Singleton::IsPointerOverUIObject(world())) return;
    DressupSceneManager* manager = DressupSceneManager::Instance.get();
    if (auto* panel = Panel.get()) panel->SetActive(false);
    if (!manager) return;
    if (auto* tray = manager->DragController.get()) tray->SetActive(false);
    manager->ClosePanel();
}

void DressupPanelClose::CheckWiring(engine::WiringCheck& check) const { check.Wired(Panel, "Panel"); }
