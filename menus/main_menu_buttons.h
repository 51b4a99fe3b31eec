#pragma once

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ref.h"

// The main menu's small panels: the exit and rate-us prompts that the back key opens, the
// privacy consent panel, and the links out of the game.
class MainMenuButtons : public engine::Component {
public:
    static engine::Ref<MainMenuButtons> instance;

    engine::Ref<engine::GameObject> ExistPanel;
    engine::Ref<engine::GameObject> RateUs;
    engine::Ref<engine::GameObject> GDPRPanel;
    // Two buttons on the privacy panel: agreeing, until the player has, then closing.
    engine::Ref<engine::GameObject> PrivacyButton;
    engine::Ref<engine::GameObject> PrivacyCloseButton;
    // A back-key panel is open.
    bool ispanel = false;

    void Awake() override;
    void Update() override;

    void ClosePanel();
    void ClosePanel(engine::GameObject* panel);
    void ExitApplication();
    void CloseGDPRPanel();
    void MoreGames();
    void RateUsLink();
    void Later();
    void PrivacyPolicyLink();
    void PlayClickSound();
    void ShowCrossPromo();

    // Once the player has agreed, the privacy panel only offers to close.
    void ShowPrivacyAgreed();

private:
    void OnBackKey();
};
