/*
 * Prepares the loading overlay on enabling, then either fills its bar or hands over to another
 * panel.
 */
#include "menus/new_loading.h"

#include "engine/world.h"
#include "menus/bar_fill.h"
#include "services/ads_manager.h"

void newLOADING::OnEnable() {
    bar_fill::MoveToLoadingPlace(slider);
    if (auto* ads = AdsManager::Instance.get()) ads->HideBannerAll();
    if (!isLoadScene) {
        // The return below matters: this object is inactive by then, so no bar routine may start
        // on it.
        if (auto* panel = Crosspormotion.get()) panel->SetActive(true);
        gameObject().SetActive(false);
        return;
    }
    if (auto* bar = slider.get())
        bar->SetValue(0.0f);
    else
        world().log().Write("newLOADING on \"" + gameObject().name() + "\" has no bar; going on at once");
    if (gameObject().activeInHierarchy())
        StartRoutine(bar_fill::FillEachFrame(slider, kStep, [this] { gameObject().SetActive(false); }));
}
