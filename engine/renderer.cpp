/*
 * Draws a world through the backend's SDL renderer and saves pictures of it as PNG. OnFrame
 * decides whether a step is drawn; Render draws, presents and records which frame and scene load
 * the picture shows; DrawFrame does the drawing alone, without presenting. SaveScreenshot compares
 * that record with the world to tell whether it has to draw before it reads the pixels. A resize
 * may replace the SDL renderer, so the sprite cache is detached from the old one first.
 */
#include "engine/png_file.h"
#include "engine/renderer.h"

#include <algorithm>
#include <cmath>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "engine/sdl_color.h"
#include "engine/camera.h"
#include "engine/drawable.h"
#include "engine/game_object.h"
#include "engine/render_backend.h"
#include "engine/render_context.h"
#include "engine/screen_drawable.h"
#include "engine/sprite_cache.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace engine {

namespace {

// Every active, enabled component of type T, in creation order (objects, then their components).
template <class T>
void Collect(World& world, std::vector<T*>& out) {
    out.clear();
    for (const auto& o : world.objects()) {
        if (o->destroyed() || !o->activeInHierarchy()) continue;
        for (const auto& c : o->components())
            if (auto* t = dynamic_cast<T*>(c.get()); t && t->isActiveAndEnabled()) out.push_back(t);
    }
    // The sort must be stable to keep creation order among equals: orders 1, 0, 1 become the 0,
    // then both 1s as they were made.
    std::stable_sort(out.begin(), out.end(), [](const T* a, const T* b) { return a->sortingOrder < b->sortingOrder; });
}

}  // namespace

// sprites_ is built from backend_, not from the moved-from parameter, so backend_ must stay
// declared before it. A null backend is allowed here and gives the cache a null renderer.
Renderer::Renderer(World& world, std::unique_ptr<RenderBackend> backend, std::string assetRoot)
    : world_(world),
      backend_(std::move(backend)),
      sprites_(std::make_unique<SpriteCache>(backend_ ? backend_->sdl() : nullptr, world.log(), std::move(assetRoot))) {
    if (backend_) {
        world_.SetScreenSize(backend_->outputSize());
        sprites_->SetTextureFormat(backend_->textureFormat());
    }
}

Renderer::~Renderer() { sprites_.reset(); }

// Half the visible height maps to half the output height: with a half height of 5 units on 1080
// pixels, one unit is 1080 / 10 = 108 pixels. Zero without a camera or a positive height.
float Renderer::PixelsPerUnit(const RenderContext& context) {
    if (!context.camera) return 0.0f;
    const float half = context.camera->HalfHeightOn(glm::vec2(context.output));
    return half > 0.0f ? static_cast<float>(context.output.y) / (2.0f * half) : 0.0f;
}

// Offsets from the camera are scaled and added to the output's centre, with y flipped. At 108
// pixels per unit on 1920x1080 and the camera at the origin, (1, 2) lands on (1068, 324). At a
// scale of zero, every point lands on the centre.
glm::vec2 Renderer::WorldToPixel(const RenderContext& context, const glm::vec3& p) {
    float ppu = PixelsPerUnit(context);
    glm::vec3 eye = context.camera ? context.camera->transform().position() : glm::vec3(0.0f);
    glm::vec2 half = glm::vec2(context.output) * 0.5f;
    return {half.x + (p.x - eye.x) * ppu, half.y - (p.y - eye.y) * ppu};
}

void Renderer::Render(World& world) {
    SDL_Renderer* sdl = backend_ ? backend_->sdl() : nullptr;
    if (!sdl) {
        if (!saidNoTarget_) world_.log().Info("Renderer has no drawing target; nothing is drawn");
        saidNoTarget_ = true;
        return;
    }
    world.SetScreenSize(backend_->outputSize());
    DrawFrame(world);
    SDL_RenderPresent(sdl);
    // Kept as a plain pointer for SaveScreenshot, so this world must still exist when a screenshot
    // follows.
    lastWorld_ = &world;
    MarkDrawn(world);
    ++frames_;
}

// Both counts must match: a scene loaded after the draw makes the picture stale even while the
// frame count stands still.
bool Renderer::Drawn(const World& world) const {
    return drawnAtFrame_ == world.time().frameCount && drawnAtLoad_ == world.sceneLoadCount();
}

void Renderer::MarkDrawn(const World& world) {
    drawnAtFrame_ = world.time().frameCount;
    drawnAtLoad_ = world.sceneLoadCount();
}

void Renderer::OnFrame(World& world) {
    if (!drawEveryFrame_ && !frameRequested_) return;
    // Cleared before drawing; several requests made before one step give a single frame.
    frameRequested_ = false;
    Render(world);
}

void Renderer::DrawFrame(World& world) {
    SDL_Renderer* sdl = backend_->sdl();
    SDL_RenderSetClipRect(sdl, nullptr);
    Camera* camera = world.mainCamera();
    if (!camera) {
        if (!saidNoCamera_) world_.log().Info("No camera in scene \"", world.currentScene(), "\"; drawing nothing");
        saidNoCamera_ = true;
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        return;
    }
    // Re-arms the message, so it is logged once for each stretch of frames without a camera.
    saidNoCamera_ = false;
    const Color bg = camera->backgroundColor;
    SDL_SetRenderDrawColor(sdl, ColorByte(bg.r), ColorByte(bg.g), ColorByte(bg.b), ColorByte(bg.a));
    SDL_RenderClear(sdl);

    RenderContext context;
    context.sdl = sdl;
    context.sprites = sprites_.get();
    context.world = &world;
    context.camera = camera;
    context.output = backend_->outputSize();
    context.trace = trace_;

    // Collected before the world's drawables, because an overlay that hides everything spares that
    // work.
    Collect(world, screenDrawables_);
    // Under an opaque full-screen overlay nothing would show: start at the top-most one.
    std::size_t first = 0;
    // Searches from the top down and stops at the first hit. With five overlays where index 3
    // hides the rest, only 3 and 4 are drawn.
    bool hidden = false;
    for (std::size_t i = screenDrawables_.size(); i-- > 0 && !hidden;)
        if (screenDrawables_[i]->HidesWhatIsBehind(context)) {
            first = i;
            hidden = true;
        }
    // Drawables with overUi set wait for the pass after the overlays; the list filled here serves
    // both passes.
    if (!hidden) {
        Collect(world, drawables_);
        for (Drawable* d : drawables_)
            if (!d->overUi) d->Draw(context);
    }
    for (std::size_t i = first; i < screenDrawables_.size(); ++i) {
        screenDrawables_[i]->Draw(context);
        SDL_RenderSetClipRect(sdl, nullptr);  // a canvas that clips must not clip the next
    }
    if (!hidden)
        for (Drawable* d : drawables_)
            if (d->overUi) d->Draw(context);
    // Emptied so that no component pointers are held between frames; the vectors keep their
    // capacity.
    drawables_.clear();
    screenDrawables_.clear();
}

bool Renderer::SaveScreenshot(const std::string& pngPath, ShotOf which) {
    SDL_Renderer* sdl = backend_ ? backend_->sdl() : nullptr;
    if (!sdl) {
        world_.log().Info("Screenshot \"", pngPath, "\" not written: no drawing target");
        return false;
    }
    // A window's back buffer is gone after present: draw the last frame again to read it.
    // A run that draws on request may not have drawn this step: draw what is there now.
    World& shown = lastWorld_ ? *lastWorld_ : world_;
    // Without a kept frame, the redraw stops short of presenting, so the pixels can still be read
    // below, and the frame count and drawn marks stay unchanged. With one, a full Render runs only
    // when ThisStep is wanted and the picture is stale; LastDrawn reads what is there.
    if (!backend_->keepsPresentedFrame())
        DrawFrame(shown);
    else if (which == ShotOf::ThisStep && !Drawn(shown))
        Render(shown);
    glm::ivec2 size = backend_->outputSize();
    SDL_Surface* shot =
        SDL_CreateRGBSurfaceWithFormat(0, std::max(1, size.x), std::max(1, size.y), 32, SDL_PIXELFORMAT_RGBA32);
    bool ok = shot && SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0;
    // Fetched at once, before another SDL call can change the error text.
    std::string why = ok ? "" : SDL_GetError();
    if (ok && !PngFile::Write(shot, pngPath, why)) ok = false;
    if (shot) SDL_FreeSurface(shot);
    if (!ok) world_.log().Info("Screenshot \"", pngPath, "\" not written: ", why);
    return ok;
}

void Renderer::OnOutputResized(glm::ivec2 size) {
    if (!backend_) return;
    if (backend_->ResizeReplacesRenderer(size)) {
        sprites_->SetRenderer(nullptr);  // the textures die with the old renderer
        backend_->Resize(size);
        sprites_->SetRenderer(backend_->sdl());
        sprites_->SetTextureFormat(backend_->textureFormat());
        // The next screenshot falls back to world_ until Render sets this again.
        lastWorld_ = nullptr;
    } else {
        backend_->Resize(size);
        // Sprites are made at their drawn size: the old sizes would only fill the budget.
        sprites_->Clear();
    }
    world_.SetScreenSize(backend_->outputSize());
}

}  // namespace engine
