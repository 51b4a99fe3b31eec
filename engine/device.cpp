/*
 * Answers the game's requests to the machine it runs on, mostly by passing them to SDL or the
 * world. A link is recorded first, then refused if empty, then stopped if only recording, and only
 * after that handed to the opener, whose errors and exceptions end in the same log line.
 */
#include "engine/device.h"

#include <SDL.h>

#if defined(__unix__) || defined(__APPLE__)
#include <sys/utsname.h>
#endif

#include <exception>

#include "engine/world.h"

namespace engine {

namespace {

bool OpenWithSdl(const std::string& url, std::string& error) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    error = SDL_GetError();
    return false;
}

}  // namespace

Device::Device(World& world) : world_(&world), opener_(OpenWithSdl) {}

void Device::Vibrate() {
    ++vibrateCount_;
    world_->log().Info("device: vibrate");
}

// An empty function puts the SDL opener back, so the call in OpenURL has something to run.
void Device::SetLinkOpener(LinkOpener opener) { opener_ = opener ? std::move(opener) : LinkOpener(OpenWithSdl); }

bool Device::OpenURL(const std::string& url) {
    // Recorded before the checks, so empty and failed links are in the list too.
    openedLinks_.push_back(url);
    if (url.empty()) {
        world_->log().Info("device: cannot open an empty link");
        return false;
    }
    if (recordOnly_) {
        world_->log().Info("device: open link \"", url, "\" (recorded only)");
        return true;
    }
    std::string error;
    bool ok = false;
    try {
        ok = opener_(url, error);
    } catch (const std::exception& e) {
        error = e.what();
    } catch (...) {
        error = "unknown error";
    }
    if (!ok) world_->log().Info("device: cannot open link \"", url, "\" (", error, ")");
    return ok;
}

void Device::Quit() { world_->Quit(); }

std::string Device::operatingSystem() const {
    std::string os = SDL_GetPlatform();
#if defined(__unix__) || defined(__APPLE__)
    utsname u{};
    // When uname fails, the platform name stands alone.
    if (uname(&u) == 0) os += std::string(" ") + u.release + " (" + u.machine + ")";
#endif
    return os;
}

int Device::systemMemorySizeMb() const { return SDL_GetSystemRAM(); }

void Device::SetKeepScreenAwake(bool value) {
    keepScreenAwake_ = value;
    // The hint covers a video system that starts later; the calls cover one already running.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, value ? "0" : "1");
    if (value)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

}  // namespace engine
