#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/render_backend.h"

struct SDL_Window;

namespace engine {

// A resizable desktop window with a hardware renderer (vsync), falling back to software.
class SdlWindowBackend : public RenderBackend {
public:
    struct Options {
        std::string title = "Rescue Crew";
        glm::ivec2 size{1280, 720};
        bool fullscreen = false;
        bool vsync = true;
    };

    // Null, with the reason in *error, when there is no display to open a window on.
    // SDL's "offscreen" and "dummy" drivers count as no display unless SDL_VIDEODRIVER
    // asks for them by name.
    static std::unique_ptr<SdlWindowBackend> Create(const Options& options, std::string* error = nullptr);
    // Same test without keeping a window.
    static bool DisplayAvailable(std::string* reason = nullptr);

    ~SdlWindowBackend() override;
    SdlWindowBackend(const SdlWindowBackend&) = delete;
    SdlWindowBackend& operator=(const SdlWindowBackend&) = delete;

    SDL_Renderer* sdl() const override { return renderer_; }
    glm::ivec2 outputSize() const override;
    // SDL follows a resized window by itself; the output size is read fresh each frame.
    bool ResizeReplacesRenderer(glm::ivec2) const override { return false; }
    void Resize(glm::ivec2) override {}
    bool keepsPresentedFrame() const override { return false; }
    // "opengl", "software" ... as SDL names the renderer in use.
    std::string name() const override;
    // The window's own format (with alpha) when the renderer takes it.
    std::uint32_t textureFormat() const override;

    SDL_Window* window() const { return window_; }
    bool software() const { return software_; }

private:
    SdlWindowBackend() = default;
    static bool InitVideo(std::string* error);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool software_ = false;
};

}  // namespace engine
