#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "autoplay/stage_player.h"

namespace autoplay {

// Scene name to the player that knows it. Several scenes may share one kind of player
// (the seven assembly scenes).
class PlayerRegistry {
public:
    using Factory = std::function<std::unique_ptr<StagePlayer>()>;

    void Add(std::string_view scene, Factory make) { players_[std::string(scene)] = std::move(make); }
    template <class Player>
    void Add(std::string_view scene) {
        Add(scene, [] { return std::make_unique<Player>(); });
    }
    template <class Player>
    void Add(std::initializer_list<std::string_view> scenes) {
        for (auto s : scenes) Add<Player>(s);
    }
    bool Has(std::string_view scene) const { return players_.count(std::string(scene)) != 0; }
    // Null when no player knows the scene.
    std::unique_ptr<StagePlayer> Make(std::string_view scene) const {
        auto it = players_.find(std::string(scene));
        return it == players_.end() ? nullptr : it->second();
    }

private:
    std::map<std::string, Factory> players_;
};

}  // namespace autoplay
