/*
 * Waits for the scene's loading-complete event and then starts a sweep of the scroll view found in
 * Awake.
 */
#include "core/horizontal_normalized_right.h"

#include "core/event_manager.h"
#include "core/normalized_sweep.h"
#include "engine/game_object.h"
#include "engine/world.h"

void HorizontalNormalizedRight::Awake() {
    view_ = gameObject().GetComponent<engine::ScrollRect>();
    if (!view_) world().log().Info("HorizontalNormalizedRight ", name(), ": no scroll view on this object");
}

void HorizontalNormalizedRight::Start() {
    // Without a hub at this point nothing is registered, so the tray never slides.
    if (!EventManager::Instance) return;
    EventManager::Instance->OnLoadingComplete.AddListener(*this, [this] { Sweep(); });
}

void HorizontalNormalizedRight::Sweep() {
    // The event can arrive while this component is disabled or has no view.
    if (!view_ || !isActiveAndEnabled()) return;
    // A second raise restarts the slide instead of running two at double speed.
    StopRoutine(sweep_);
    sweep_ = StartRoutine(NormalizedSweep(view_, SweepAxis::Horizontal));
}
