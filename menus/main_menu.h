#pragma once

#include <memory>
#include <vector>

#include "core/audio_manager.h"
#include "core/level_status.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/routine.h"

class LevelSelection;

// The main menu's controller: the animated title screen, the way into the vehicle
// selection, the trophy room and the small panels the title screen opens.
class MainMenu : public engine::Component {
public:
    static constexpr float kMusicVolume = 0.3f;

    // Set by the stages' home buttons just before they load the menu; the next menu start
    // that is not reopening a selected run consumes it.
    static bool isHome;

    engine::Ref<engine::GameObject> PlayButton;
    engine::Ref<engine::GameObject> Logo;
    engine::Ref<engine::GameObject> Truck1;
    engine::Ref<engine::GameObject> Truck2;
    engine::Ref<engine::GameObject> HelicopterTailFan;
    // One of these, picked at random, spins every 2 s.
    std::vector<engine::Ref<engine::GameObject>> Buttons;
    // Holds the LevelSelection.
    engine::Ref<engine::GameObject> SelectionPanel;
    // A loading overlay shown with the selection.
    engine::Ref<engine::GameObject> LoadingPanel;
    engine::Ref<engine::GameObject> AchievmentPanel;
    engine::Ref<engine::GameObject> MainCanvas;
    // The hint shown in the trophy room while no trophy has been earned.
    engine::Ref<engine::GameObject> InfoPanel;
    // The progress record; the kept progress store's when the scene leaves it unset.
    std::shared_ptr<LevelStatus> levelStatus;
    engine::Ref<LevelSelection> levelSelection;
    // Holds the interstitial caller.
    engine::Ref<engine::GameObject> adCallerOn;
    AudioManager::Clip Music2;
    // Shown only by the scene's own configuration.
    engine::Ref<engine::GameObject> UpdateGamePanel;

    void Start() override;
    void CheckWiring(engine::WiringCheck& check) const override;

    void Play();
    void AchievmentButton();
    void BackAchievement();
    void RateUs();
    void PrivacyPolicy();
    void ShowPanel(engine::GameObject* panel);
    void ClosePanel(engine::GameObject* panel);
    void MoreGames();
    void UpdateGame();
    void clickSound();
    void closes();

private:
    void ReopenOrComeHome();
    void StartTitleAnimations();
    bool AnyTrophy() const;
};
