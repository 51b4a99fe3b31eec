/*
 * Runs a timed loading bar and then lets the game continue. OnEnable resets the bar, shows the ads
 * and starts a fill routine whose end calls OnBarFull. From there isLoadScene decides: start-up
 * loads the main menu, while an overlay hides its panel, picks the banner for the current scene
 * and raises OnLoadingComplete for listeners such as MainMenu.
 */
#include "menus/load_scene.h"

#include <array>
#include <string_view>

#include "core/event_manager.h"
#include "core/scene_names.h"
#include "engine/wiring_check.h"
#include "engine/world.h"
#include "menus/bar_fill.h"
#include "services/ads_manager.h"
#include "services/analytics_report.h"

namespace {

constexpr std::array<std::string_view, 4> kTopBannerScenes = {SceneNames::MainMenu, SceneNames::Level8,
                                                              SceneNames::Level9, SceneNames::Fueling};
// The assembly stages keep the screen free for dragging parts.
constexpr std::array<std::string_view, 7> kNoBannerScenes = {
    SceneNames::ShipAssembling,   SceneNames::TowTruckAssembling, SceneNames::Truck1Assembling,
    SceneNames::Truck2Assembling, SceneNames::Truck3Assembling,   SceneNames::HeliAssembling,
    SceneNames::BoatAssembling,
};

template <std::size_t N>
bool Contains(const std::array<std::string_view, N>& names, const std::string& name) {
    for (auto n : names)
        if (n == name) return true;
    return false;
}

}  // namespace

// The top list is searched first, and a scene in neither list gets the bottom banner. Fueling
// gives Top and BoatAssembling gives None, so a newly added scene gets Bottom until it is listed.
LoadScene::Banner LoadScene::BannerFor(const std::string& sceneName) {
    if (Contains(kTopBannerScenes, sceneName)) return Banner::Top;
    if (Contains(kNoBannerScenes, sceneName)) return Banner::None;
    return Banner::Bottom;
}

void LoadScene::OnEnable() {
    bar_fill::MoveToLoadingPlace(slider);
    if (auto* ads = AdsManager::Instance.get()) {
        ads->ShowBannerAll(AdsManager::kTop);
        ads->ShowBigBannnerAll();
    }
    // The value must be back at zero before the fill starts, or a reopened overlay would begin
    // with the full bar of its last showing.
    if (auto* bar = slider.get())
        bar->SetValue(0.0f);
    else
        world().log().Write("LoadScene on \"" + gameObject().name() + "\" has no bar; going on at once");
    // An object that is inactive in the hierarchy starts no fill, so this call then leads to no
    // OnBarFull.
    if (gameObject().activeInHierarchy()) StartRoutine(bar_fill::FillEachFrame(slider, kStep, [this] { OnBarFull(); }));
}

void LoadScene::OnBarFull() {
    if (isLoadScene)
        FinishStartUp();
    else
        FinishOverlay();
}

void LoadScene::FinishStartUp() {
    AnalyticsReport::ReportEvent("GameStart");
    if (auto* ads = AdsManager::Instance.get()) ads->HideBigBannnerAll();
    world().LoadScene(SceneNames::MainMenu);
}

void LoadScene::FinishOverlay() {
    AdsManager* ads = AdsManager::Instance.get();
    if (ads) ads->HideBigBannnerAll();
    // The panel may carry this component; the hide ends this fill, which is done anyway.
    if (auto* panel = LoadingPanel.get()) panel->SetActive(false);
    if (ads) {
        switch (BannerFor(world().currentScene())) {
            case Banner::Top:
                ads->ShowBannerAll(AdsManager::kTop);
                break;
            case Banner::Bottom:
                ads->ShowBannerAll(AdsManager::kBottom);
                break;
            case Banner::None:
                break;
        }
    }
    // Raised last, so listeners find the panel hidden and the banner chosen. MainMenu's listener
    // may hide the banner again, which works only because it runs after the calls above.
    if (auto* events = EventManager::Instance.get())
        events->OnLoadingComplete.Invoke();
    else
        world().log().Write("LoadScene: no event hub in \"" + world().currentScene() +
                            "\"; nobody hears the loading end");
}

void LoadScene::CheckWiring(engine::WiringCheck& check) const {
    check.Wired(slider, "slider");
    // The start-up path leaves through a scene change and does not touch LoadingPanel, so only an
    // overlay needs it.
    if (!isLoadScene) check.Wired(LoadingPanel, "LoadingPanel");
}
