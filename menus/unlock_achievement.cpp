/*
 * Plays a sound on enabling, then puts the earned picture on the trophies of finished vehicles.
 */
#include "menus/unlock_achievement.h"

#include "core/persistable_so.h"
#include "menus/menu_sound.h"

void UnlockAchievement::OnEnable() {
    menu_sound::Play(&AudioManager::WashItemWorkingComplete);
    if (!GameData && PersistableSO::Instance) GameData = PersistableSO::Instance->LevelStatus;
    if (!GameData) return;
    for (int i = 0; i < VehicleCatalogue::Count; ++i) {
        // A record shorter than the catalogue leaves its missing vehicles locked.
        if (i >= static_cast<int>(GameData->LevelsStatus.size()) || !GameData->LevelsStatus[i]) continue;
        if (engine::Image* trophy = Trophies[i].get()) trophy->sprite = TrophiesSprites[i];
    }
}
