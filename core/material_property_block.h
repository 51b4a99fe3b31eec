#pragma once

#include <map>
#include <string>

#include "engine/color.h"

// Per-object values for a sprite's drawing effect, by property name ("_Outline"), so one
// object can look different from others drawn the same way.
class MaterialPropertyBlock {
public:
    void SetFloat(const std::string& name, float value) { floats_[name] = value; }
    void SetColor(const std::string& name, const engine::Color& value) { colors_[name] = value; }
    // The value set, or the fallback when none was.
    float GetFloat(const std::string& name, float fallback = 0.0f) const;
    engine::Color GetColor(const std::string& name, engine::Color fallback = engine::Color::Clear()) const;
    bool HasColor(const std::string& name) const { return colors_.contains(name); }
    bool isEmpty() const { return floats_.empty() && colors_.empty(); }
    void Clear() {
        floats_.clear();
        colors_.clear();
    }

private:
    std::map<std::string, float> floats_;
    std::map<std::string, engine::Color> colors_;
};
