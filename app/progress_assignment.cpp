/*
 * Turns the text of one assignment into a name, an optional index and a value, then writes that
 * value into a LevelStatus. Parse checks only the shape of the text, so an unknown name or an
 * index past the end gets through it and is refused by ApplyTo, which knows the record's fields.
 * Both put the reason for a failure in why.
 */
#include "app/progress_assignment.h"

#include <charconv>
#include <vector>

#include "core/level_status.h"

std::optional<ProgressAssignment> ProgressAssignment::Parse(const std::string& text, std::string& why) {
    auto eq = text.find('=');
    if (eq == std::string::npos) {
        why = "expected NAME=true|false or NAME[INDEX]=true|false, got \"" + text + "\"";
        return std::nullopt;
    }
    ProgressAssignment a;
    std::string lhs = text.substr(0, eq);
    std::string rhs = text.substr(eq + 1);
    if (rhs == "true")
        a.value = true;
    else if (rhs == "false")
        a.value = false;
    else {
        why = "value must be true or false, got \"" + rhs + "\"";
        return std::nullopt;
    }
    auto open = lhs.find('[');
    if (open == std::string::npos) {
        a.name = lhs;
        return a;
    }
    a.name = lhs.substr(0, open);
    // At least one character must stand between the brackets. In Status[3] open is 6 and the size
    // 9, which is just enough; Status[] has size 8 and is refused.
    if (lhs.back() != ']' || lhs.size() < open + 3) {
        why = "bad index in \"" + lhs + "\"";
        return std::nullopt;
    }
    const char* first = lhs.data() + open + 1;
    const char* last = lhs.data() + lhs.size() - 1;
    std::size_t index = 0;
    auto [end, ec] = std::from_chars(first, last, index);
    // from_chars stops at the first character that is not a digit, so 3x leaves end short of last.
    // A number too large for size_t sets ec instead.
    if (ec != std::errc() || end != last) {
        why = "bad index in \"" + lhs + "\"";
        return std::nullopt;
    }
    a.index = index;
    return a;
}

bool ProgressAssignment::ApplyTo(LevelStatus& record, std::string& why) const {
    bool* flag = nullptr;
    if (name == "AssemblingStatus") flag = &record.AssemblingStatus;
    if (name == "WashingStatus") flag = &record.WashingStatus;
    if (name == "DressupStatus") flag = &record.DressupStatus;
    if (name == "FuelingStatus") flag = &record.FuelingStatus;
    if (flag) {
        if (index) {
            why = name + " is a single flag and takes no index";
            return false;
        }
        *flag = value;
        return true;
    }
    std::vector<bool>* array = nullptr;
    if (name == "LevelsStatus") array = &record.LevelsStatus;
    if (name == "Status") array = &record.Status;
    if (!array) {
        why = "unknown name \"" + name + "\"";
        return false;
    }
    if (!index) {
        why = name + " is an array; name an element, e.g. " + name + "[0]";
        return false;
    }
    if (*index >= array->size()) {
        why = name + " index " + std::to_string(*index) + " is out of range 0 to " + std::to_string(array->size() - 1);
        return false;
    }
    (*array)[*index] = value;
    return true;
}
