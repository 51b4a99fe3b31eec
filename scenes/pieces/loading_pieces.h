#pragma once

namespace engine {
class GameObject;
class World;
}  // namespace engine

class LoadScene;
class LoadingScene;
class newLOADING;

// The loading screens a scene can carry. Each is a full-screen panel on a canvas of its
// own above the scene (or under `canvasParent` when given), and starts its bar by itself
// when shown.
namespace scenes {

enum class LoadingMode {
    // The first screen of the game: the logo over the bar, leading into the main menu.
    StartUp,
    // Over a stage scene: the badge over the bar; the scene starts when it is done.
    Overlay,
};

// Sorts above every scene canvas.
inline constexpr int kLoadingCanvasOrder = 100;

// "LoadingPanel" carrying the LoadScene, with its "LoadingBar". Build it under a hidden
// parent and it waits until that parent shows.
LoadScene& BuildLoadingOverlay(engine::World& w, engine::GameObject* canvasParent = nullptr,
                               LoadingMode mode = LoadingMode::Overlay);

// "LoadingScreen" carrying the LoadingScene: a hidden bar and the pulsing "Tap" prompt.
LoadingScene& BuildTapToContinue(engine::World& w, engine::GameObject* canvasParent = nullptr);

// "NewLoadingPanel" carrying the newLOADING, and beside it, hidden, the "Crosspormotion"
// panel it can hand over to (left out when withCrossPromotion is false).
newLOADING& BuildNewLoading(engine::World& w, engine::GameObject* canvasParent = nullptr, bool isLoadScene = true,
                            bool withCrossPromotion = true);

}  // namespace scenes
