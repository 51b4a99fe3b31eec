/*
 * Highlights one vehicle of the selection panel and starts its run. Each time the panel is
 * enabled, PreSelect reads the progress record and goes through SelectLevel, which updates the
 * picture, caption and highlight frame and leaves the choice in the static LevelNumber. LoadLevel
 * takes that id, copies the progress into Singleton and loads the vehicle's assembly scene after a
 * short delay. Awake has to come first, because SelectLevel relies on startPos and LoadLevel on
 * Scenes.
 */
#include "menus/level_selection.h"

#include "core/persistable_so.h"
#include "core/scene_names.h"
#include "core/singleton.h"
#include "engine/image.h"
#include "engine/tweens.h"
#include "engine/wiring_check.h"
#include "engine/world.h"
#include "menus/menu_sound.h"
#include "services/ads_manager.h"
#include "services/analytics_report.h"

int LevelSelection::LevelNumber = 0;

namespace {

constexpr float kStageBreathScale = 0.95f;
constexpr float kStageBreathSeconds = 0.5f;

bool IsVehicleId(int id) { return id >= 0 && id < VehicleCatalogue::Count; }

}  // namespace

void LevelSelection::Awake() {
    // Read before a drop has moved the panel: SelectLevel puts the panel back here each time, so a
    // later reading would shift the start of the drops.
    if (SelectionPanel) startPos = SelectionPanel->transform().localPosition();
    Scenes.clear();
    for (const VehicleEntry& v : VehicleCatalogue::All()) Scenes[v.id] = std::string(v.assemblyScene);
}

void LevelSelection::Start() {
    if (!SelectionPanel) return;
    // This loop changes the scale and the drop in SelectLevel changes the position, so both can
    // run together. Starting it in OnEnable instead would add another endless loop at each
    // opening.
    engine::DOScale(SelectionPanel->transform(), kStageBreathScale, kStageBreathSeconds)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

void LevelSelection::OnEnable() {
    if (engine::Collider* area = nativeAdclick.get()) area->SetEnabled(false);
    PreSelect();
}

void LevelSelection::OnDisable() {
    if (engine::Collider* area = nativeAdclick.get()) area->SetEnabled(true);
}

// A missing record, or one too short to hold id, counts as not finished. Only the upper end is
// checked, so id must not be negative.
bool LevelSelection::MissionDone(int id) const {
    return LevelsStatus && id < static_cast<int>(LevelsStatus->Status.size()) && LevelsStatus->Status[id];
}

// Each finished mission moves the offer one step further along the progression; a gap in
// the chain does not stop it, so the last finished vehicle's successor wins.
void LevelSelection::PreSelect() {
    if (!LevelsStatus && PersistableSO::Instance) LevelsStatus = PersistableSO::Instance->LevelStatus;
    // While mission 0 is open, the rest of the record is ignored and vehicle 0 is offered.
    if (!MissionDone(0)) {
        SelectLevel(0);
        return;
    }
    SelectLevel(8);
    // Pairs of finished vehicle and successor, in progression order. With 0, 8 and 9 finished the
    // calls are 8, 9, 3 and vehicle 3 stays highlighted; with only 0 and 5 finished they are 8, 1.
    // The last call wins, so the order of the pairs matters.
    static constexpr std::array<std::array<int, 2>, 8> kNext{
        {{8, 9}, {9, 3}, {3, 6}, {6, 7}, {7, 2}, {2, 4}, {4, 5}, {5, 1}}};
    for (const auto& [done, next] : kNext)
        if (MissionDone(done)) SelectLevel(next);
}

void LevelSelection::SelectLevel(int id) {
    if (!IsVehicleId(id)) {
        world().log().Write("SelectLevel: no vehicle " + std::to_string(id));
        return;
    }
    if (engine::GameObject* panel = SelectionPanel.get()) {
        // Restarting from the top makes a chain of calls look like a single drop.
        drop_.Kill();
        panel->transform().SetLocalPosition(startPos);
        menu_sound::Play(selectionpanelSound);
        drop_ = engine::DOLocalMoveY(panel->transform(), kDropY, kDropSeconds).SetEase(engine::Ease::Flash);
    } else {
        menu_sound::Play(selectionpanelSound);
    }
    menu_sound::Play(&AudioManager::ButtonClick);
    if (engine::Button* bg = BG.get())
        if (auto* picture = bg->gameObject().GetComponent<engine::Image>()) picture->sprite = Levels[id];
    if (engine::Text* caption = LevelImg.get()) caption->text = LevelCount[id];
    LevelNumber = id;
    for (auto& frame : Higlighter)
        if (engine::GameObject* f = frame.get()) f->SetActive(false);
    if (engine::GameObject* f = Higlighter[id].get()) f->SetActive(true);
    if (engine::Button* bg = BG.get()) bg->interactable = true;
}

void LevelSelection::StartRun(int id) {
    // MainMenu::Start reads this flag and reopens the selection panel while it is set.
    Singleton::isSelected = true;
    menu_sound::Play(selectLevel);
    Singleton::SelectedLevel = id;
    ::LevelStatus none;
    // Without a record the run takes its stage states from a default LevelStatus.
    const ::LevelStatus& record = LevelsStatus ? *LevelsStatus : none;
    Singleton::Level.AssemblingStatus = record.AssemblingStatus;
    Singleton::Level.DressupStatus = record.DressupStatus;
    Singleton::Level.FuelingStatus = record.FuelingStatus;
    Singleton::Level.WashingStatus = record.WashingStatus;
    Singleton::Level.LevelStatus = id < static_cast<int>(record.Status.size()) && record.Status[id];
}

void LevelSelection::LoadLevel() {
    if (!IsVehicleId(LevelNumber)) {
        world().log().Write("LoadLevel: no vehicle " + std::to_string(LevelNumber));
        return;
    }
    StartRun(LevelNumber);
    AnalyticsReport::ReportCustomEvent(Events::Users, ToString(Events::LevelSelection), Singleton::GetLevelNumber());
    world().log().Write("Selected Level: " + std::to_string(Singleton::SelectedLevel));
    // The scene name is settled now and captured by value, so highlighting another vehicle during
    // the delay does not change where this run goes.
    const std::string scene = Scenes.count(LevelNumber) ? Scenes[LevelNumber] : std::string();
    Invoke("LoadScene", kLoadDelay, [this, scene] { world().LoadScene(scene); });
    // One tap, one run: the picture stays dead until the menu is built again.
    if (engine::Button* bg = BG.get()) bg->SetEnabled(false);
}

void LevelSelection::HideBanner() {
    if (AdsManager* ads = AdsManager::Instance.get()) ads->HideBannerAll();
}

void LevelSelection::CheckWiring(engine::WiringCheck& check) const {
    check.Wired(BG, "BG");
    check.Wired(LevelImg, "LevelImg");
    check.Wired(SelectionPanel, "SelectionPanel");
    for (std::size_t id = 0; id < Higlighter.size(); ++id) {
        check.Require(static_cast<bool>(Higlighter[id]),
                      "`Higlighter` of vehicle " + std::to_string(id) + " not wired");
        check.Require(!Levels[id].empty(), "`Levels` has no picture for vehicle " + std::to_string(id));
    }
    // Awake fills Scenes from the catalogue, so this loop checks the catalogue's scene names once
    // Awake has run.
    for (const auto& [id, scene] : Scenes)
        check.Require(SceneNames::IsKnown(scene), "`Scenes` names \"" + scene + "\", no scene of the game");
}
