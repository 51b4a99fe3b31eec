#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class World;
class Drawable;
class ScreenDrawable;
class RenderBackend;
class SpriteCache;
struct RenderContext;
struct TracedDraw;

// Draws a world each frame through a backend: clear to the main camera's background,
// every active drawable by sortingOrder (ties in creation order), then the screen-space
// drawables (UI canvases) by sortingOrder, then present.
class Renderer {
public:
    // assetRoot empty: the game data's sprites folder (GameData). Messages go to world's log.
    Renderer(World& world, std::unique_ptr<RenderBackend> backend, std::string assetRoot = {});
    virtual ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws the world now. Also tells the world the output size, so cameras and input
    // agree with the pixels.
    virtual void Render(World& world);
    // The world's frame step: draws when drawing every frame or when a frame was asked for.
    void OnFrame(World& world);

    // A window draws every frame (the default). A headless run turns it off and draws only
    // what it captures: RequestFrame before the step whose picture it wants, or a
    // SaveScreenshot, which draws the current state if this step was not drawn.
    void SetDrawEveryFrame(bool on) { drawEveryFrame_ = on; }
    bool drawEveryFrame() const { return drawEveryFrame_; }
    void RequestFrame() { frameRequested_ = true; }
    // While set, every frame drawn appends what it drew (benchmarks); null stops it.
    void SetTrace(std::vector<TracedDraw>* trace) { trace_ = trace; }

    // Which picture a screenshot takes in a run that draws on request: the state of this
    // step (drawn now if it was not), or the frame drawn last, however old.
    enum class ShotOf { ThisStep, LastDrawn };
    // As PNG; false (and a log line) when it cannot be written.
    bool SaveScreenshot(const std::string& pngPath, ShotOf which = ShotOf::ThisStep);
    // The app calls this when the window changed size (headless: the new surface size).
    void OnOutputResized(glm::ivec2 size);

    RenderBackend& backend() { return *backend_; }
    SpriteCache& sprites() { return *sprites_; }
    int framesDrawn() const { return frames_; }

    // World units to output pixels under the context's camera: its visible height (see
    // Camera::HalfHeightOn) fills the output height; origin top left, y down.
    static float PixelsPerUnit(const RenderContext& context);
    static glm::vec2 WorldToPixel(const RenderContext& context, const glm::vec3& world);

private:
    void DrawFrame(World& world);
    bool Drawn(const World& world) const;
    void MarkDrawn(const World& world);

    World& world_;
    std::unique_ptr<RenderBackend> backend_;
    std::unique_ptr<SpriteCache> sprites_;  // after backend_: its textures go first
    World* lastWorld_ = nullptr;
    std::vector<Drawable*> drawables_;
    std::vector<ScreenDrawable*> screenDrawables_;
    int frames_ = 0;
    // The world's frame and scene load when last drawn: whether the picture is current.
    long long drawnAtFrame_ = -1;
    int drawnAtLoad_ = -1;
    bool drawEveryFrame_ = true;
    bool frameRequested_ = false;
    std::vector<TracedDraw>* trace_ = nullptr;
    bool saidNoCamera_ = false;
    bool saidNoTarget_ = false;
};

}  // namespace engine
