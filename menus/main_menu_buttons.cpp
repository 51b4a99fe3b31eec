/*
 * Answers the back key on the main menu and handles the buttons of its small panels. Update polls
 * the key, and OnBackKey closes whatever is open or else opens a prompt, with ispanel remembering
 * that one is up. The stored settings "rateus" and "privacy" steer later visits: the first picks
 * the prompt, and the second is read by MainMenu, which calls ShowPrivacyAgreed through the static
 * instance.
 */
#include "menus/main_menu_buttons.h"

#include "core/event_manager.h"
#include "engine/device.h"
#include "engine/input.h"
#include "engine/settings.h"
#include "engine/world.h"
#include "menus/grown_up_gate.h"
#include "menus/menu_links.h"
#include "menus/menu_sound.h"

engine::Ref<MainMenuButtons> MainMenuButtons::instance;

namespace {

void ShowPanelObject(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.get()) o->SetActive(shown);
}

}  // namespace

void MainMenuButtons::Awake() { instance = this; }

void MainMenuButtons::Update() {
    if (world().input().backKeyUp()) OnBackKey();
}

void MainMenuButtons::OnBackKey() {
    // The back key first takes away a question meant for a grown-up.
    if (GrownUpGate* gate = GrownUpGate::Of(world()); gate && gate->isOpen()) {
        gate->Close();
        return;
    }
    // A second press closes the prompt that the first one opened, so presses alternate between
    // opening and closing.
    if (ispanel) {
        ClosePanel();
        return;
    }
    ispanel = true;
    // The rating prompt comes up while the setting reads 0. RateUsLink and Later both store 1,
    // after which the back key brings the exit prompt.
    if (world().settings().GetInt("rateus") == 0)
        ShowPanelObject(RateUs, true);
    else
        ShowPanelObject(ExistPanel, true);
}

// Hides both prompts without asking which was open, and clears ispanel so that the next back key
// opens one again.
void MainMenuButtons::ClosePanel() {
    menu_sound::Play(&AudioManager::ClosePopup);
    ShowPanelObject(RateUs, false);
    ShowPanelObject(ExistPanel, false);
    ispanel = false;
}

// Hides just the given panel and leaves ispanel as it is; a null panel still plays the sound.
void MainMenuButtons::ClosePanel(engine::GameObject* panel) {
    menu_sound::Play(&AudioManager::ClosePopup);
    if (panel) panel->SetActive(false);
}

void MainMenuButtons::ExitApplication() { world().device().Quit(); }

void MainMenuButtons::CloseGDPRPanel() {
    menu_sound::Play(&AudioManager::ClosePopup);
    world().settings().SetInt("privacy", 1);
    ShowPanelObject(GDPRPanel, false);
}

void MainMenuButtons::MoreGames() {
    menu_sound::Play(&AudioManager::ButtonClick);
    menu_links::Open(world(), menu_links::MoreGames(), "more-games");
}

void MainMenuButtons::RateUsLink() {
    menu_sound::Play(&AudioManager::ButtonClick);
    // Stored before the link is opened, so the answer counts even if the store page does not come
    // up.
    world().settings().SetInt("rateus", 1);
    menu_links::Open(world(), menu_links::StorePage(world()), "store page");
}

void MainMenuButtons::Later() { world().settings().SetInt("rateus", 1); }

void MainMenuButtons::PrivacyPolicyLink() {
    menu_sound::Play(&AudioManager::ButtonClick);
    menu_links::Open(world(), menu_links::PrivacyPolicy(), "privacy-policy");
}

void MainMenuButtons::PlayClickSound() { menu_sound::Play(&AudioManager::ButtonClick); }

void MainMenuButtons::ShowCrossPromo() {
    if (EventManager* events = EventManager::Instance.get()) events->OnShowCrosspormotion.Invoke();
}

void MainMenuButtons::ShowPrivacyAgreed() {
    ShowPanelObject(PrivacyButton, false);
    ShowPanelObject(PrivacyCloseButton, true);
}
