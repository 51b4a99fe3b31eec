/*
 * Runs the title screen and opens the panels reached from it. Start gathers the progress record
 * and the selection component, lets ReopenOrComeHome decide which panels the player returns to,
 * and then starts music, animations and the loading listener. The static flags
 * Singleton::isSelected and isHome carry that decision across scene loads. The button handlers
 * switch panels and play sounds, and the menu banner is hidden and shown again along with the
 * trophy room.
 */
#include "menus/main_menu.h"

#include "core/button_spin.h"
#include "core/event_manager.h"
#include "core/persistable_so.h"
#include "core/singleton.h"
#include "core/vehicle_catalogue.h"
#include "engine/settings.h"
#include "engine/tweens.h"
#include "engine/wiring_check.h"
#include "engine/world.h"
#include "menus/level_selection.h"
#include "menus/main_menu_buttons.h"
#include "menus/menu_links.h"
#include "menus/menu_sound.h"
#include "services/ads_manager.h"
#include "services/simple_ads_caller.h"
#include "services/static_ref.h"

bool MainMenu::isHome = false;

namespace {

constexpr float kTitleBeat = 0.5f;
constexpr float kLogoScale = 0.85f;
constexpr float kTruckScale = 1.05f;
constexpr float kTruckBobY = 6.0f;
constexpr float kPlayScale = 1.3f;
constexpr float kFanTurn = -180.0f;
constexpr float kFanSeconds = 0.1f;
constexpr float kSpinHalfSeconds = 0.3f;
constexpr float kSpinPause = 1.0f;

void ShowPart(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.get()) o->SetActive(shown);
}

AdsManager* MenuAds() { return AdsManager::Instance.get(); }

void ShowMenuBanner() {
    if (AdsManager* ads = MenuAds()) ads->ShowBannerAll(AdsManager::kTop);
}

// Plays the tween forward and back without end. The handle is not kept, so no method here can stop
// such a loop later.
void LoopForever(engine::Tween tween, engine::Ease ease) { tween.SetEase(ease).SetLoops(-1, engine::LoopType::Yoyo); }

}  // namespace

void MainMenu::Start() {
    // A stored 1 means the player has already agreed, so the privacy panel starts with its close
    // button. MainMenuButtons sets its instance in Awake; while that is empty, this step is
    // skipped.
    if (world().settings().GetInt("privacy") == 1)
        if (MainMenuButtons* buttons = MainMenuButtons::instance.get()) buttons->ShowPrivacyAgreed();
    if (engine::GameObject* panel = SelectionPanel.get()) levelSelection = panel->GetComponent<LevelSelection>();
    if (!levelStatus && PersistableSO::Instance) levelStatus = PersistableSO::Instance->LevelStatus;

    ReopenOrComeHome();

    if (AudioManager* audio = AudioManager::instance.get()) audio->PlaySingleBG(Music2, kMusicVolume, true);
    StartTitleAnimations();
    StartRoutine(SpinButtonsInTurn(*this, Buttons, kSpinPause, kSpinHalfSeconds));

    if (EventManager* events = EventManager::Instance.get()) {
        // When a loading overlay ends over the bare title screen, the banner goes away; with the
        // selection open it stays. LoadScene chooses its banner before raising this event, so the
        // hide here has the last word.
        events->OnLoadingComplete.AddListener(*this, [this] {
            engine::GameObject* panel = SelectionPanel.get();
            if ((!panel || !panel->activeInHierarchy()) && MenuAds()) MenuAds()->HideBannerAll();
        });
        events->OnShowCrosspormotion.AddListener(*this, [] {});
    }
    ShowMenuBanner();
}

// A run still selected means the player left it without going home: straight back to the
// selection. A trip home instead gets the loading cover and a chance for an ad.
void MainMenu::ReopenOrComeHome() {
    // isSelected is tested first and is not cleared here. If both flags are set, the selection
    // opens and isHome waits for a later start. With neither set, as on a fresh launch, no panel
    // changes.
    if (Singleton::isSelected) {
        ShowPart(SelectionPanel, true);
        ShowPart(LoadingPanel, true);
        if (AdsManager* ads = MenuAds()) ads->ShowMediationInterstitial();
    } else if (isHome) {
        isHome = false;
        ShowPart(SelectionPanel, false);
        ShowPart(LoadingPanel, true);
        if (engine::GameObject* holder = adCallerOn.get())
            if (auto* caller = holder->GetComponent<SimpleAdsCaller>()) caller->showAdVideo();
        ShowMenuBanner();
    }
}

void MainMenu::StartTitleAnimations() {
    using engine::Ease;
    if (engine::GameObject* logo = Logo.get())
        LoopForever(engine::DOScale(logo->transform(), kLogoScale, kTitleBeat), Ease::Linear);
    // Each truck gets two loops on separate properties, scale and local height, so they do not
    // overwrite each other. A truck that is not wired is passed over.
    for (const auto* truck : {&Truck1, &Truck2}) {
        engine::GameObject* t = truck->get();
        if (!t) continue;
        LoopForever(engine::DOScale(t->transform(), kTruckScale, kTitleBeat), engine::kDefaultEase);
        LoopForever(engine::DOLocalMoveY(t->transform(), kTruckBobY, kTitleBeat), engine::kDefaultEase);
    }
    if (engine::GameObject* play = PlayButton.get())
        LoopForever(engine::DOScale(play->transform(), kPlayScale, kTitleBeat), engine::kDefaultEase);
    // Incremental loops add each turn to the last: the fan goes to -180, -360, -540 degrees and so
    // on, one full turn every 0.2 seconds. The back-and-forth loop used for the other parts would
    // swing it back after each half turn.
    if (engine::GameObject* fan = HelicopterTailFan.get())
        engine::DOLocalRotate(fan->transform(), {0.0f, 0.0f, kFanTurn}, kFanSeconds)
            .SetEase(Ease::Linear)
            .SetLoops(-1, engine::LoopType::Incremental);
}

void MainMenu::Play() {
    menu_sound::Play(&AudioManager::PlayClickSound);
    // Showing the panel enables LevelSelection, whose OnEnable highlights the next vehicle while
    // the loading overlay is up.
    ShowPart(SelectionPanel, true);
    ShowPart(LoadingPanel, true);
}

// Reads LevelsStatus of the record, not the Status list that LevelSelection follows. The loop
// stops at the shorter of the catalogue and the list, so a short list is fine, and no record at
// all means no trophy.
bool MainMenu::AnyTrophy() const {
    if (!levelStatus) return false;
    for (int i = 0; i < VehicleCatalogue::Count && i < static_cast<int>(levelStatus->LevelsStatus.size()); ++i)
        if (levelStatus->LevelsStatus[i]) return true;
    return false;
}

void MainMenu::AchievmentButton() {
    menu_sound::Play(&AudioManager::ButtonClick);
    ShowPart(AchievmentPanel, true);
    // The title canvas and the banner go away while the trophy room is open; BackAchievement
    // brings both back.
    ShowPart(MainCanvas, false);
    if (AdsManager* ads = MenuAds()) ads->HideBannerAll();
    if (!AnyTrophy()) {
        ShowPart(InfoPanel, true);
        menu_sound::Play(&AudioManager::Popupsound);
    }
}

void MainMenu::BackAchievement() {
    menu_sound::Play(&AudioManager::ButtonClick);
    ShowPart(AchievmentPanel, false);
    ShowPart(MainCanvas, true);
    ShowMenuBanner();
}

void MainMenu::RateUs() {
    // The panel belongs to the shared StaticRef object. Without that object the tap has no effect
    // and makes no sound.
    if (StaticRef* shared = StaticRef::instnace.get()) ShowPanel(shared->RateuS.get());
}

void MainMenu::PrivacyPolicy() {
    // Checked again here because the player may have agreed since Start:
    // MainMenuButtons::CloseGDPRPanel stores the setting while the menu is running.
    if (world().settings().GetInt("privacy") == 1)
        if (MainMenuButtons* buttons = MainMenuButtons::instance.get()) buttons->ShowPrivacyAgreed();
    if (StaticRef* shared = StaticRef::instnace.get()) ShowPanel(shared->PrivacyPanel.get());
}

// The sound plays even when panel is null; ClosePanel behaves the same way.
void MainMenu::ShowPanel(engine::GameObject* panel) {
    if (panel) panel->SetActive(true);
    menu_sound::Play(&AudioManager::Popupsound);
}

void MainMenu::ClosePanel(engine::GameObject* panel) {
    if (panel) panel->SetActive(false);
    menu_sound::Play(&AudioManager::ClosePopup);
}

void MainMenu::MoreGames() {
    menu_sound::Play(&AudioManager::ButtonClick);
    menu_links::Open(world(), menu_links::MoreGames(), "more-games");
}

void MainMenu::UpdateGame() {
    menu_sound::Play(&AudioManager::ClosePopup);
    menu_links::Open(world(), menu_links::StorePage(world()), "store page");
    ShowPart(UpdateGamePanel, false);
}

void MainMenu::clickSound() { menu_sound::Play(&AudioManager::PlayClickSound); }

void MainMenu::closes() { menu_sound::Play(&AudioManager::ClosePopup); }

void MainMenu::CheckWiring(engine::WiringCheck& check) const {
    check.Wired(PlayButton, "PlayButton");
    check.Wired(Logo, "Logo");
    check.Wired(SelectionPanel, "SelectionPanel");
    check.Wired(AchievmentPanel, "AchievmentPanel");
    check.Wired(MainCanvas, "MainCanvas");
    // Start looks this component up on SelectionPanel, so before Start the field holds only what
    // the scene has set.
    check.Wired(levelSelection, "levelSelection");
    check.Require(!Buttons.empty(), "`Buttons` is empty");
    for (const auto& b : Buttons) check.Require(static_cast<bool>(b), "a button in `Buttons` is not wired");
}
