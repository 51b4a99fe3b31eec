/*
 * Drives the screen that rewards a finished run. Enabling it starts the trophy's pulse and the
 * button spin, shows the trophy and records the run, so progress is written without any button
 * being pressed. Singleton::SelectedLevel indexes both the trophy list and the progress record,
 * and each use checks it against its own list. The buttons then play a sound and leave for the
 * main menu or open the store page.
 */
#include "menus/level_completed_controller.h"

#include "core/audio_manager.h"
#include "core/button_spin.h"
#include "core/persistable_so.h"
#include "core/scene_names.h"
#include "core/singleton.h"
#include "core/stage_steps.h"
#include "engine/device.h"
#include "engine/tweens.h"
#include "engine/world.h"
#include "menus/menu_links.h"
#include "services/ads_manager.h"

namespace {

using steps::PlaySfx;

// With 3 entries, ids 0 to 2 pass while -1 and 3 fail; an empty list refuses every id.
bool ValidVehicle(int id, std::size_t count) { return id >= 0 && static_cast<std::size_t>(id) < count; }

}  // namespace

void LevelCompletedController::OnEnable() {
    if (auto* picture = trophy.get())
        pulse_ = engine::DOScale(picture->transform(), kPulseScale, kPulseSeconds)
                     .SetEase(engine::Ease::Linear)
                     .SetLoops(-1, engine::LoopType::Yoyo);
    StartRoutine(SpinButtonsInTurn(*this, LevelCompletedButtons, kSpinPause, kHalfTurnSeconds));
    ShowTrophy();
    RecordRun();
}

void LevelCompletedController::OnDisable() {
    pulse_.Kill();
    // Back to full size, so the next OnEnable does not start its pulse from wherever this one
    // stopped.
    if (auto* picture = trophy.get()) picture->transform().SetLocalScale(glm::vec3(1.0f));
}

void LevelCompletedController::ShowTrophy() {
    const int id = Singleton::SelectedLevel;
    if (!ValidVehicle(id, Trophies.size())) {
        world().log().Info("LevelCompletedController: no trophy picture for vehicle ", id);
        return;
    }
    if (auto* picture = trophy.get()) {
        const TrophyPicture& earned = Trophies[static_cast<std::size_t>(id)];
        picture->sprite = earned.sprite;
        picture->color = earned.color;
    }
    if (auto* vehicle = trophyVehicle.get()) {
        const std::string& sprite = Trophies[static_cast<std::size_t>(id)].vehicle;
        vehicle->sprite = sprite;
        // An empty vehicle sprite hides the picture's object; a later trophy that has one switches
        // it on again.
        vehicle->gameObject().SetActive(!sprite.empty());
    }
}

void LevelCompletedController::RecordRun() {
    PersistableSO* store = PersistableSO::Instance.get();
    // A record that is already set is kept; the store's is taken only when there is none.
    if (!levelstatus && store) levelstatus = store->LevelStatus;
    const int id = Singleton::SelectedLevel;
    // The null test comes first because the size is read through the record.
    if (!levelstatus || !ValidVehicle(id, levelstatus->LevelsStatus.size())) {
        world().log().Info("LevelCompletedController: cannot record the run of vehicle ", id,
                           levelstatus ? "" : " (no progress record)");
        return;
    }
    levelstatus->LevelsStatus[static_cast<std::size_t>(id)] = true;
    levelstatus->WashingStatus = true;
    // The flags are already set in the record; without a store they are not written out.
    if (store)
        store->WriteData();
    else
        world().log().Write("LevelCompletedController: no progress store; the run is not saved");
}

void LevelCompletedController::Home() {
    if (auto* ads = AdsManager::Instance.get()) {
        ads->ShowBannerAll(AdsManager::kTop);
        ads->ShowBannerAll(AdsManager::kTop);
    }
    PlaySfx(&AudioManager::ButtonClick);
    world().LoadScene(SceneNames::MainMenu);
}

void LevelCompletedController::GoHome() {
    if (auto* ads = AdsManager::Instance.get()) ads->HideBannerAll();
    Singleton::isSelected = false;
    PlaySfx(&AudioManager::ButtonClick);
    // The load waits for the end of the frame, so this object is still alive when the call
    // returns.
    world().LoadScene(SceneNames::MainMenu);
}

void LevelCompletedController::RateUs() {
    PlaySfx(&AudioManager::Popupsound);
    menu_links::Open(world(), menu_links::StorePage(world()), "store page");
}

void LevelCompletedController::popUpSound() { PlaySfx(&AudioManager::Popupsound); }
