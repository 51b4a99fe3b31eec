#pragma once

#include <algorithm>
#include <array>
#include <string_view>

// Every scene name the game loads, in one place. Code that loads, registers, builds or tests
// a scene names it through these constants, so a typo is a compile error, not a silent
// "unknown scene" at the end of a stage.
namespace SceneNames {

inline constexpr char Startup[] = "Startup";
inline constexpr char MainMenu[] = "MainMenu";

inline constexpr char Truck1Assembling[] = "Truck1Assembling";
inline constexpr char Truck2Assembling[] = "Truck2Assembling";
inline constexpr char Truck3Assembling[] = "Truck3Assembling";
inline constexpr char HeliAssembling[] = "HeliAssembling";
inline constexpr char BoatAssembling[] = "BoatAssembling";
inline constexpr char ShipAssembling[] = "ShipAssembling";
inline constexpr char TowTruckAssembling[] = "TowTruckAssembling";

inline constexpr char DressUp[] = "DressUp";
inline constexpr char Fueling[] = "Fueling";
inline constexpr char WashScene[] = "WashScene";

inline constexpr char Level1[] = "Level1";
inline constexpr char Level2[] = "Level2";
inline constexpr char Level3[] = "Level3";
inline constexpr char Level3_1[] = "Level3.1";  // the indoor fire behind the door of "Level3"
inline constexpr char Level4[] = "Level4";
inline constexpr char Level5[] = "Level5";
// There is no "Level6": the numbering skips it.
inline constexpr char Level7[] = "Level7";
inline constexpr char Level8[] = "Level8";
inline constexpr char Level9[] = "Level9";
inline constexpr char Level10[] = "Level10";

// Development scenes, reachable with --scene only.
inline constexpr char EngineSandbox[] = "EngineSandbox";
inline constexpr char SoundAudition[] = "SoundAudition";

// One engine feature each, for learning the engine (docs/examples.md).
inline constexpr char ExampleEasing[] = "Example/Easing";
inline constexpr char ExampleTweens[] = "Example/Tweens";
inline constexpr char ExampleDragAndDrop[] = "Example/DragAndDrop";
inline constexpr char ExampleParticles[] = "Example/Particles";
inline constexpr char ExampleRope[] = "Example/Rope";
inline constexpr char ExampleSound[] = "Example/Sound";
inline constexpr char ExampleUserInterface[] = "Example/UserInterface";

// The scenes a player can reach, built or still to be built.
inline constexpr std::array<std::string_view, 22> Game{
    Startup,          MainMenu,         Truck1Assembling,
    Truck2Assembling, Truck3Assembling, HeliAssembling,
    BoatAssembling,   ShipAssembling,   TowTruckAssembling,
    DressUp,          Fueling,          WashScene,
    Level1,           Level2,           Level3,
    Level3_1,         Level4,           Level5,
    Level7,           Level8,           Level9,
    Level10,
};

inline constexpr std::array<std::string_view, 9> Development{
    EngineSandbox,    SoundAudition, ExampleEasing, ExampleTweens,        ExampleDragAndDrop,
    ExampleParticles, ExampleRope,   ExampleSound,  ExampleUserInterface,
};
inline constexpr std::array<std::string_view, 7> Examples{
    ExampleEasing, ExampleTweens, ExampleDragAndDrop, ExampleParticles, ExampleRope, ExampleSound, ExampleUserInterface,
};

// True for a name in either list: what a builder may ever ask to load.
constexpr bool IsKnown(std::string_view name) {
    return std::find(Game.begin(), Game.end(), name) != Game.end() ||
           std::find(Development.begin(), Development.end(), name) != Development.end();
}

}  // namespace SceneNames
