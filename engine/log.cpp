/*
 * Keeps log lines in memory and echoes them to stderr on request. WriteError passes its line on to
 * Write, so an error sits in both lists.
 */
#include "engine/log.h"

#include <cstdio>

namespace engine {

void Log::Write(const std::string& line) {
    // Bounded so a runaway loop in a long monkey run cannot eat the memory.
    constexpr std::size_t kKeep = 100000;
    // Dropping the oldest 50000 at once keeps the costly shift rare; indices into lines() change
    // when it happens.
    if (lines_.size() >= kKeep) lines_.erase(lines_.begin(), lines_.begin() + kKeep / 2);
    lines_.push_back(line);
    if (echo_) std::fprintf(stderr, "[%lld] %s\n", frame_ ? frame_() : 0LL, line.c_str());
}

void Log::WriteError(const std::string& line) {
    constexpr std::size_t kKeep = 1000;
    if (errors_.size() >= kKeep) errors_.erase(errors_.begin(), errors_.begin() + kKeep / 2);
    errors_.push_back(line);
    Write("error: " + line);
}

bool Log::Contains(const std::string& fragment) const { return Count(fragment) > 0; }

int Log::Count(const std::string& fragment) const {
    int n = 0;
    for (const auto& l : lines_)
        if (l.find(fragment) != std::string::npos) ++n;
    return n;
}

}  // namespace engine
