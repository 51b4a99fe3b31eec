#pragma once

#include <cstddef>
#include <optional>
#include <string>

class LevelStatus;

// One `progress set` argument: NAME=true|false or NAME[INDEX]=true|false.
class ProgressAssignment {
public:
    std::string name;
    std::optional<std::size_t> index;
    bool value = false;

    // Nothing, with the reason in why, when the text is not of that form.
    static std::optional<ProgressAssignment> Parse(const std::string& text, std::string& why);
    // Sets the flag in the record, or says why it cannot (unknown name, index out of range
    // ...) and leaves the record as it was.
    bool ApplyTo(LevelStatus& record, std::string& why) const;
};
