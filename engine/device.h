#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/data_directory.h"

namespace engine {

class World;

// What the game asks of the device it runs on. On the desktop there is nothing to buzz
// and no network check, so those answer plainly and leave a trace in the log.
class Device {
public:
    // Hands a link to the system; false with error filled in when it could not.
    using LinkOpener = std::function<bool(const std::string& url, std::string& error)>;

    explicit Device(World& world);

    // Logged and counted; there is no motor to drive on the desktop.
    void Vibrate();
    int vibrateCount() const { return vibrateCount_; }

    // Every request is kept in openedLinks(). Unless only recording, the link goes to the
    // system (SDL_OpenURL); a failure is logged, never thrown. A new world only records,
    // so tests and headless runs never start a browser: the program switches it off.
    bool OpenURL(const std::string& url);
    void SetRecordOnly(bool value) { recordOnly_ = value; }
    bool recordOnly() const { return recordOnly_; }
    const std::vector<std::string>& openedLinks() const { return openedLinks_; }
    // Replaces SDL_OpenURL (tests).
    void SetLinkOpener(LinkOpener opener);

    // Asks the world to stop after this frame.
    void Quit();

    const std::string& applicationIdentifier() const { return applicationIdentifier_; }
    void SetApplicationIdentifier(std::string id) { applicationIdentifier_ = std::move(id); }

    // Platform and kernel, e.g. "Linux 6.1.0-18-amd64 (x86_64)".
    std::string operatingSystem() const;
    int systemMemorySizeMb() const;

    // Keeps the screen from dimming or sleeping while true.
    void SetKeepScreenAwake(bool value);
    bool keepScreenAwake() const { return keepScreenAwake_; }

    // A desktop build has no reachability check and reports offline.
    bool isNetworkReachable() const { return networkReachable_; }
    void SetNetworkReachable(bool value) { networkReachable_ = value; }

    DataDirectory& dataDirectory() { return dataDirectory_; }
    const DataDirectory& dataDirectory() const { return dataDirectory_; }

private:
    World* world_;
    DataDirectory dataDirectory_;
    LinkOpener opener_;
    std::vector<std::string> openedLinks_;
    std::string applicationIdentifier_ = "com.rescuecrew.game";
    int vibrateCount_ = 0;
    bool recordOnly_ = true;
    bool keepScreenAwake_ = false;
    bool networkReachable_ = false;
};

}  // namespace engine
