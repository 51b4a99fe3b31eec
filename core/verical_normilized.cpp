/*
 * Runs a vertical sweep of the object's scroll view on each enable and on the loading-complete
 * event; both paths meet in Sweep.
 */
#include "core/verical_normilized.h"

#include "core/event_manager.h"
#include "core/normalized_sweep.h"
#include "engine/game_object.h"
#include "engine/world.h"

void VericalNormilized::Awake() {
    view_ = gameObject().GetComponent<engine::ScrollRect>();
    if (!view_) world().log().Info("VericalNormilized ", name(), ": no scroll view on this object");
}

void VericalNormilized::OnEnable() { Sweep(); }

void VericalNormilized::Start() {
    if (!EventManager::Instance) return;
    EventManager::Instance->OnLoadingComplete.AddListener(*this, [this] { Sweep(); });
}

void VericalNormilized::Sweep() {
    if (!view_ || !isActiveAndEnabled()) return;
    // Ends the sweep still held in sweep_, so two routines don't move one view.
    StopRoutine(sweep_);
    sweep_ = StartRoutine(NormalizedSweep(view_, SweepAxis::Vertical));
}
