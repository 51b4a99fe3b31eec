#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/ref.h"

namespace engine {

// Collects what a scene builder forgot to wire. A component says what it needs in
// Component::CheckWiring; World::WiringWarnings asks every component of the scene, and a
// test requires that no registered scene reports anything:
//
//     void Lifter::CheckWiring(engine::WiringCheck& check) const {
//         check.Wired(Plane, "Plane");                  // "Lifter: `Plane` not wired"
//         check.Require(kLiftSeconds > 0, "lift time is not positive");
//     }
class WiringCheck {
public:
    // Every warning from now on is prefixed with this (the object's name).
    void SetSubject(std::string subject) { subject_ = std::move(subject); }

    template <class T>
    void Wired(const Ref<T>& ref, std::string_view field) {
        if (!ref) Warn("`" + std::string(field) + "` not wired");
    }
    void Require(bool ok, std::string_view what) {
        if (!ok) Warn(what);
    }
    void Warn(std::string_view what) { warnings_.push_back(subject_ + ": " + std::string(what)); }

    const std::vector<std::string>& warnings() const { return warnings_; }

private:
    std::string subject_;
    std::vector<std::string> warnings_;
};

}  // namespace engine
