/*
 * Drives the menu by simulated taps and measures what can be touched on each device profile. A
 * layout case names a scene, may give an open step that walks to one panel and returns false if it
 * cannot get there, and may list corner buttons. The parameterised suite crosses those cases with
 * the profiles and leaves the measuring to its shared base class. A separate test changes the
 * screen under an open selection, then measures it again and taps a card.
 */
#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

#include "core/scene_names.h"
#include "core/singleton.h"
#include "engine/event_system.h"
#include "menus/level_selection.h"
#include "tests/menus/menu_test_kit.h"
#include "tests/support/touch_layout_test.h"
#include "tests/support/touch_targets.h"

namespace {

using harness::Harness;
using harness::LayoutCase;
using menu_test::Shown;
using menu_test::Tap;

// Adds a check that the panel really shows, so callers get false instead of measuring the wrong
// screen. The kit's function must stay qualified: without menu_test:: this would call itself.
bool OpenSelection(Harness& h) { return menu_test::OpenSelection(h) && Shown(h, "SelectionPanel"); }

// A replayed wash skipped: the level-complete panel, as a run ends.
bool FinishAWash(Harness& h) {
    if (!OpenSelection(h) || !Tap(h, "VehicleButton2")) return false;
    // Waits out the drop with a tenth of a second to spare before BG is tapped.
    h.Seconds(LevelSelection::kDropSeconds + 0.1f);
    if (!Tap(h, "BG") || !h.Until([&] { return h.world().currentScene() != SceneNames::MainMenu; }, 2.0f)) return false;
    // Set once the menu is left and before the wash scene loads, so the scene starts as a replay
    // and offers the SkipButton tapped below.
    Singleton::Level.WashingStatus = true;
    if (!h.Load(SceneNames::WashScene) || !h.Until([&] { return !h.world().Find("LoadingPanel"); }, 4.0f)) return false;
    h.Seconds(0.2f);
    return Tap(h, "SkipButton") && h.Until([&] { return Shown(h, "LevelCompletePanel"); }, 4.0f);
}

// Stops where BG shows and does not tap it, since that tap is what leaves the menu in FinishAWash.
bool PickACard(Harness& h) {
    if (!OpenSelection(h) || !Tap(h, "VehicleButton9")) return false;
    h.Seconds(LevelSelection::kDropSeconds + 0.1f);
    return Shown(h, "BG");
}

// Has to stay above kMenuCases, which copies it: objects in one file are initialised in the order
// they are defined.
const std::vector<std::string> kTitleCorners{"SoundOn", "PrivacyPolicyButton", "RateUsButton", "MoreGamesButton",
                                             "AchievmentButton"};

// Every menu screen and every panel a tap opens there. The title screen is watched long
// enough for its corner buttons to take their turns spinning.
const std::vector<LayoutCase> kMenuCases{
    {.label = "MainMenu", .scene = SceneNames::MainMenu, .corners = kTitleCorners, .watchSeconds = 9.0f},
    {.label = "MainMenu exit prompt",
     .scene = SceneNames::MainMenu,
     .open =
         [](Harness& h) {
             // The first back asks for a rating; once that is put off, it asks to leave.
             h.Back();
             if (!Tap(h, "Later")) return false;
             h.Back();
             return Shown(h, "ExistPanel");
         }},
    {.label = "MainMenu rate panel",
     .scene = SceneNames::MainMenu,
     .open = [](Harness& h) { return Tap(h, "RateUsButton") && Shown(h, "RateUs"); }},
    {.label = "MainMenu privacy panel",
     .scene = SceneNames::MainMenu,
     .open = [](Harness& h) { return Tap(h, "PrivacyPolicyButton") && Shown(h, "GDPRPanel"); }},
    {.label = "MainMenu grown-up gate",
     .scene = SceneNames::MainMenu,
     .open = [](Harness& h) { return Tap(h, "MoreGamesButton") && Shown(h, "GrownUpGatePanel"); }},
    {.label = "MainMenu trophy room info",
     .scene = SceneNames::MainMenu,
     .open = [](Harness& h) { return Tap(h, "AchievmentButton") && Shown(h, "InfoPanel"); }},
    {.label = "MainMenu trophy room",
     .scene = SceneNames::MainMenu,
     .open =
         [](Harness& h) {
             if (!Tap(h, "AchievmentButton")) return false;
             h.Seconds(0.5f);
             // The info panel comes up with the room, so it is closed first. There is no further
             // panel to look for, so its absence is the sign of success.
             return Tap(h, "InfoClose") && !Shown(h, "InfoPanel");
         },
     .corners = {"BackAchievement"}},
    {.label = "MainMenu selection", .scene = SceneNames::MainMenu, .open = OpenSelection, .corners = {"SelectionHome"}},
    {.label = "MainMenu selection with a pick",
     .scene = SceneNames::MainMenu,
     .open = PickACard,
     .corners = {"SelectionHome"}},
    {.label = "MainMenu loading cover",
     .scene = SceneNames::MainMenu,
     .open = [](Harness& h) { return Tap(h, "PlayButton") && Shown(h, "LoadingPanel"); },
     .settleSeconds = 0.1f,
     .watchSeconds = 0.1f},
    {.label = "WashScene level-complete panel", .scene = SceneNames::MainMenu, .open = FinishAWash},
    {.label = "Startup", .scene = SceneNames::Startup, .settleSeconds = 0.3f, .watchSeconds = 0.1f},
};

class MenuTouchLayout : public harness::TouchLayoutTest {};

TEST_P(MenuTouchLayout, EveryTargetIsBigEnoughApartAndClearOfTheEdges) { MeasureAndCheck(); }

INSTANTIATE_TEST_SUITE_P(Menus, MenuTouchLayout,
                         ::testing::Combine(::testing::ValuesIn(kMenuCases),
                                            ::testing::ValuesIn(harness::kDeviceProfiles)),
                         harness::LayoutTestName);

// A tablet turned or a window resized while the selection shows: the racks and Home are laid
// out for the new screen, not left as they were built, and a card still answers a tap.
TEST(MenuTouchLayoutOnAnotherScreen, SelectionLaysItsRacksOutAgain) {
    // Runs each ordered pair, since growing and shrinking are different changes; three profiles
    // would give six runs.
    for (const harness::DeviceProfile& from : harness::kDeviceProfiles)
        for (const harness::DeviceProfile& to : harness::kDeviceProfiles) {
            // Compares addresses, so both loops must bind by reference; copies would never match
            // and a screen would be paired with itself.
            if (&from == &to) continue;
            const std::string label = std::string("MainMenu selection from ") + from.name;
            SCOPED_TRACE(label + " to " + to.name);
            menu_test::ResetGameStatics();
            Harness h(1, from.pixels);
            // The density goes in before the load, so the menu is first built for the old device.
            // Pixels and density later change together, as both belong to the profile.
            h.world().eventSystem().screenDpi = from.dpi();
            ASSERT_TRUE(h.Load(SceneNames::MainMenu));
            ASSERT_TRUE(OpenSelection(h));
            h.world().SetScreenSize(to.pixels);
            h.world().eventSystem().screenDpi = to.dpi();
            h.Seconds(1.0f);

            const std::vector<harness::TouchTarget> targets = harness::ListTouchTargets(h.world());
            std::vector<std::pair<std::string, engine::Rect>> home;
            for (const harness::TouchTarget& t : targets)
                if (t.name == "SelectionHome") home.emplace_back(t.name, t.box);
            // With an empty list the check below would have no corner to hold clear of the edges,
            // so a missing Home is caught here.
            EXPECT_EQ(home.size(), 1u) << "Home is not on screen";
            for (const std::string& failure : harness::CheckTargets(targets, to, home, label)) ADD_FAILURE() << failure;

            // Tapped only after the change, so it shows that the card answers where it now lies.
            ASSERT_TRUE(Tap(h, "VehicleButton5"));
            EXPECT_EQ(LevelSelection::LevelNumber, 5);
            menu_test::ResetGameStatics();
        }
}

}  // namespace
