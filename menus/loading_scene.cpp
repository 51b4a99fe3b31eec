/*
 * Holds the game at a tap prompt until the player taps or a hidden bar fills up. OnEnable starts
 * the prompt's pulse and the fill routine; the screen then ends through OnBarFull or
 * TapToContinue, and both raise OnLoadingComplete and hide this object. fill_ links the two ends:
 * it holds the handle of the running fill, and zero means there is none to stop.
 */
#include "menus/loading_scene.h"

#include "core/audio_manager.h"
#include "core/event_manager.h"
#include "engine/tweens.h"
#include "engine/world.h"
#include "menus/bar_fill.h"
#include "services/ads_manager.h"

namespace {

void RaiseLoadingComplete(engine::World& world) {
    if (auto* events = EventManager::Instance.get())
        events->OnLoadingComplete.Invoke();
    else
        world.log().Write("LoadingScene: no event hub in \"" + world.currentScene() +
                          "\"; nobody hears the loading end");
}

}  // namespace

void LoadingScene::OnEnable() {
    if (auto* prompt = Tap.get())
        pulse_ = engine::DOScale(prompt->transform(), kPulseScale, kPulseSeconds)
                     .SetEase(engine::Ease::Linear)
                     .SetLoops(-1, engine::LoopType::Yoyo);
    if (auto* bar = slider.get()) {
        // Only the bar's object is hidden. The fill runs as a routine of this component and still
        // advances the bar's value.
        bar->gameObject().SetActive(false);
        bar->interactable = false;
        bar->SetValue(0.0f);
    } else {
        world().log().Write("LoadingScene on \"" + gameObject().name() + "\" has no bar; going on at once");
    }
    fill_ = StartRoutine(bar_fill::FillEachFrame(slider, Time, [this] { OnBarFull(); }));
    if (auto* ads = AdsManager::Instance.get()) ads->ShowBigBannnerAll();
}

void LoadingScene::OnDisable() {
    // Shown again, the prompt starts its pulse afresh instead of running two at once.
    pulse_.Kill();
    // The pulse can be killed at any size between 1 and 1.1. Without this reset, the next pulse
    // would start from that leftover scale.
    if (auto* prompt = Tap.get()) prompt->transform().SetLocalScale(glm::vec3(1.0f));
}

void LoadingScene::OnBarFull() {
    fill_ = 0;
    gameObject().SetActive(false);
    RaiseLoadingComplete(world());
}

void LoadingScene::TapToContinue() {
    // Stopping the fill first keeps OnBarFull from raising the loading end a second time after the
    // tap.
    if (fill_ != 0) StopRoutine(fill_);
    fill_ = 0;
    RaiseLoadingComplete(world());
    gameObject().SetActive(false);
    world().log().Write("Interstitial Show Karwa diya");
    if (auto* ads = AdsManager::Instance.get()) {
        ads->ShowMediationInterstitial();
        ads->ShowBannerAll();
        ads->HideBigBannnerAll();
    }
}

void LoadingScene::ClickSound() {
    if (auto* audio = AudioManager::instance.get()) audio->PlaySingleSFX(audio->ButtonClick, 1.0f);
}

void LoadingScene::CloseCrossPormotion() {
    if (auto* audio = AudioManager::instance.get()) audio->PlaySingleSFX(audio->ClosePopup, 1.0f);
}
