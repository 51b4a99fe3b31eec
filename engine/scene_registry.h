#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {

class World;

// Maps scene names to the builder functions that create their objects.
class SceneRegistry {
public:
    using Builder = std::function<void(World&)>;

    void Register(const std::string& name, Builder builder) { builders_[name] = std::move(builder); }
    const Builder* Find(const std::string& name) const {
        auto it = builders_.find(name);
        return it == builders_.end() ? nullptr : &it->second;
    }
    bool Has(const std::string& name) const { return builders_.count(name) != 0; }
    // A name the game will load once its scene is built: asking for it is no fault yet.
    void Expect(const std::string& name) { expected_.insert(name); }
    bool Expected(const std::string& name) const { return expected_.count(name) != 0; }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& [name, b] : builders_) out.push_back(name);
        return out;
    }

private:
    std::map<std::string, Builder> builders_;
    std::set<std::string> expected_;
};

}  // namespace engine
