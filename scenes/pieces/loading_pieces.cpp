/*
 * Builds three full-screen loading panels out of shared parts: a touch-blocking backdrop, a slider
 * bar and, on two of them, a spinner. Each builder settles the parent first, then makes the art
 * and the bar, and adds the component that runs the panel last, through AddWired, because that
 * component needs references to the parts. Click handlers hold weak references and check them on
 * each click, so they do nothing once their target is gone.
 */
#include "scenes/pieces/loading_pieces.h"

#include <string>

#include "core/audio_manager.h"
#include "engine/game_object.h"
#include "engine/slider.h"
#include "engine/tweens.h"
#include "engine/world.h"
#include "menus/bar_fill.h"
#include "menus/load_scene.h"
#include "menus/loading_scene.h"
#include "menus/new_loading.h"
#include "scenes/pieces/ui_pieces.h"

namespace scenes {

namespace {

using engine::GameObject;
using engine::World;

// Canvas units from the centre of the panel (1920x1080 reference).
constexpr glm::vec2 kBadgeAt{0, 140};
constexpr glm::vec2 kBadgeSize{440, 440};
constexpr glm::vec2 kLogoAt{0, 150};
constexpr glm::vec2 kLogoSize{990, 423};
constexpr glm::vec2 kBarSize{1000, 110};
// The fill's place inside the frame of the bar.
constexpr glm::vec2 kBarFillInset{30, 27};
// Level with the bar and to the right of it: the bar ends at x = 500 and the spinner starts at 590
// - 60 = 530, which leaves a gap of 30 units.
constexpr glm::vec2 kSpinnerAt{590, bar_fill::kBarY};
constexpr glm::vec2 kSpinnerSize{120, 120};
constexpr float kSpinnerTurnSeconds = 1.2f;
constexpr glm::vec2 kTapAt{0, -230};
constexpr glm::vec2 kTapSize{240, 240};
constexpr glm::vec2 kPromoPanelSize{1000, 700};
constexpr glm::vec2 kPromoBadgeAt{0, -20};
constexpr glm::vec2 kPromoBadgeSize{330, 330};
// Unlike the positions above, this one is measured from the top right corner of the promotion
// frame, so negative values move the button inwards.
constexpr glm::vec2 kPromoCloseAt{-10, -10};
constexpr glm::vec2 kPromoCloseSize{140, 140};
constexpr engine::Color kLoadingSky = engine::Color::Hex(0x7EC8F0);
constexpr engine::Color kLoadingDim = engine::Color::Hex(0x2B2B3A, 0.55f);

// A given parent is used as it is: canvasName and kLoadingCanvasOrder then have no effect, and the
// panel sorts with the caller's canvas.
GameObject& ParentFor(World& w, GameObject* canvasParent, const std::string& canvasName) {
    if (canvasParent) return *canvasParent;
    return ui::MakeCanvas(w, canvasName, kLoadingCanvasOrder).gameObject();
}

// For decoration only. With raycastTarget off, the picture never takes a touch meant for the panel
// or a button.
engine::Image& Picture(World& w, const std::string& name, GameObject& parent, const std::string& sprite, glm::vec2 at,
                       glm::vec2 size) {
    auto& img = ui::MakeImage(w, name, parent, sprite, at, size);
    img.raycastTarget = false;
    return img;
}

// A full-screen panel of the loading art. It takes every touch, so nothing of the scene
// behind reacts while it shows.
GameObject& LoadingArt(World& w, GameObject& parent, const std::string& name, bool withLogo) {
    auto& panel = ui::Fill(w, name, parent).gameObject();
    panel.AddComponent<engine::Image>().color = kLoadingSky;
    ui::Backdrop(w, "LoadingBackground", panel, "ui/loading_background.svg").raycastTarget = false;
    if (withLogo)
        Picture(w, "Logo", panel, "menu/logo.svg", kLogoAt, kLogoSize);
    else
        Picture(w, "LoadingBadge", panel, "ui/loading_badge.svg", kBadgeAt, kBadgeSize);
    return panel;
}

// The slider sits on the frame and drives the fill, which lives in an inset area so it stays
// within the rim: 1000 x 110 less 30 and 27 on each side leaves 940 x 56.
engine::Slider& LoadingBar(World& w, GameObject& panel) {
    auto& frame = Picture(w, "LoadingBar", panel, "ui/loading_bar_frame.svg", {0, bar_fill::kBarY}, kBarSize);
    auto& area = ui::Fill(w, "FillArea", frame.gameObject());
    area.Stretch(kBarFillInset, kBarFillInset);
    auto& fill = ui::Fill(w, "Fill", area.gameObject());
    auto& fillImage = fill.gameObject().AddComponent<engine::Image>();
    fillImage.sprite = "ui/loading_bar_fill.svg";
    fillImage.raycastTarget = false;
    auto& slider = frame.gameObject().AddComponent<engine::Slider>();
    slider.fillRect = fill;
    // A finger on the bar must not push it along.
    slider.interactable = false;
    // Starts the bar empty without telling value listeners, since nothing has loaded yet.
    slider.SetValueWithoutNotify(0.0f);
    return slider;
}

void Spinner(World& w, GameObject& panel) {
    auto& spinner = Picture(w, "LoadingSpinner", panel, "ui/loading_spinner.svg", kSpinnerAt, kSpinnerSize);
    // A whole turn ends at the angle it began with, so the endless restart doesn't show; linear
    // easing keeps the speed even from one turn to the next.
    engine::DOLocalRotate(spinner.transform(), {0, 0, -360}, kSpinnerTurnSeconds)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Restart);
}

// Hangs from the loading panel's parent rather than from the panel, so it can show while that
// panel is hidden. Its own full-screen image dims what lies behind.
GameObject& CrossPromotion(World& w, GameObject& parent) {
    auto& promo = ui::Fill(w, "Crosspormotion", parent).gameObject();
    promo.AddComponent<engine::Image>().color = kLoadingDim;
    auto& frame = Picture(w, "CrossPromotionFrame", promo, "ui/panel_frame.svg", {0, 0}, kPromoPanelSize);
    Picture(w, "CrossPromotionBadge", frame.gameObject(), "ui/cross_promo_badge.svg", kPromoBadgeAt, kPromoBadgeSize);
    auto& close = ui::MakeButton(w, "CrossPromotionClose", frame.gameObject(), "ui/button_close.svg", kPromoCloseAt,
                                 kPromoCloseSize, ui::kTopRight);
    engine::Ref<GameObject> promoRef(promo);
    // The sound is optional: without an audio manager the panel still closes. Closing only hides
    // the panel, so it can be shown again.
    close.onClick.AddListener([promoRef] {
        if (auto* audio = AudioManager::instance.get()) audio->PlaySingleSFX(audio->ClosePopup, 1.0f);
        if (auto* p = promoRef.get()) p->SetActive(false);
    });
    promo.SetActive(false);
    return promo;
}

// The loaders start their bar the moment they are shown; a piece built during play must
// not show them before their bar and mode are set, or a stage overlay would act as the
// start-up bar on a bar that is not there.
template <class T, class Wire>
T& AddWired(GameObject& panel, Wire wire) {
    // The panel's own flag, not whether it is visible: under a hidden parent it is still true, so
    // the panel is switched back on here and waits for the parent to show.
    const bool shown = panel.activeSelf();
    panel.SetActive(false);
    auto& loader = panel.AddComponent<T>();
    wire(loader);
    panel.SetActive(shown);
    return loader;
}

}  // namespace

// The mode decides two things that must agree: StartUp gives the logo and isLoadScene = true,
// Overlay gives the badge and false.
LoadScene& BuildLoadingOverlay(World& w, GameObject* canvasParent, LoadingMode mode) {
    GameObject& parent = ParentFor(w, canvasParent, "LoadingCanvas");
    GameObject& panel = LoadingArt(w, parent, "LoadingPanel", mode == LoadingMode::StartUp);
    auto& bar = LoadingBar(w, panel);
    Spinner(w, panel);
    auto& loader = AddWired<LoadScene>(panel, [&](LoadScene& l) {
        l.slider = bar;
        l.isLoadScene = mode == LoadingMode::StartUp;
        l.LoadingPanel = panel;
    });
    return loader;
}

LoadingScene& BuildTapToContinue(World& w, GameObject* canvasParent) {
    GameObject& parent = ParentFor(w, canvasParent, "LoadingScreenCanvas");
    GameObject& screen = LoadingArt(w, parent, "LoadingScreen", false);
    auto& bar = LoadingBar(w, screen);
    // Made before the component is added, because the wiring below stores it in Tap.
    auto& tap = ui::MakeButton(w, "Tap", screen, "ui/tap_prompt.svg", kTapAt, kTapSize);
    auto& loading = AddWired<LoadingScene>(screen, [&](LoadingScene& l) {
        l.slider = bar;
        l.Tap = tap.gameObject();
    });
    engine::Ref<LoadingScene> loadingRef(loading);
    tap.onClick.AddListener([loadingRef] {
        if (auto* l = loadingRef.get()) {
            l->ClickSound();
            l->TapToContinue();
        }
    });
    return loading;
}

newLOADING& BuildNewLoading(World& w, GameObject* canvasParent, bool isLoadScene, bool withCrossPromotion) {
    GameObject& parent = ParentFor(w, canvasParent, "NewLoadingCanvas");
    GameObject& panel = LoadingArt(w, parent, "NewLoadingPanel", false);
    auto& bar = LoadingBar(w, panel);
    Spinner(w, panel);
    // Null when the promotion is left out; the wiring then leaves Crosspormotion unset.
    GameObject* promo = withCrossPromotion ? &CrossPromotion(w, parent) : nullptr;
    return AddWired<newLOADING>(panel, [&](newLOADING& l) {
        l.slider = bar;
        l.isLoadScene = isLoadScene;
        l.LoadingPanel = panel;
        if (promo) l.Crosspormotion = *promo;
    });
}

}  // namespace scenes
