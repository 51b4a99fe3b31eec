/*
 * Assigns start values to the static fields of the game, menu and touch classes and calls
 * ResetForTests on the others. The scene loader and log sink that Harness installs in Singleton
 * are not touched here.
 */
#include "tests/support/game_statics.h"

#include "core/audio_manager.h"
#include "core/drag_handler.h"
#include "core/level.h"
#include "core/singleton.h"
#include "core/soundbtn.h"
#include "core/utility.h"
#include "menus/level_selection.h"
#include "menus/main_menu.h"
#include "services/ads_defination.h"

namespace harness {

void ResetGameStatics() {
    Singleton::isSelected = false;
    Singleton::SelectedLevel = 0;
    Singleton::Level = ::Level{};
    Singleton::SelectedCH = 0;
    MainMenu::isHome = false;
    LevelSelection::LevelNumber = 0;
    Utility::status = false;
    Utility::touchPhase = engine::TouchPhase::Began;
    AudioManager::ResetForTests();
    SOUNDBTN::ResetForTests();
    AdsDefination::ResetForTests();
    DragHandler::ResetForTests();
}

}  // namespace harness
