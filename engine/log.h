#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace engine {

// The diagnostic log: developer output on stderr, prefixed with the frame number, and
// kept in memory so tests can read it back.
class Log {
public:
    using FrameSource = std::function<long long()>;

    void SetFrameSource(FrameSource source) { frame_ = std::move(source); }
    void SetEcho(bool echo) { echo_ = echo; }

    void Write(const std::string& line);
    template <class... Args>
    void Info(const Args&... args) {
        std::ostringstream s;
        (s << ... << args);
        Write(s.str());
    }

    // A fault: the line is written with an "error: " prefix and also kept among errors(),
    // which the test harness turns into failures unless a test expects them.
    template <class... Args>
    void Error(const Args&... args) {
        std::ostringstream s;
        (s << ... << args);
        WriteError(s.str());
    }
    void WriteError(const std::string& line);
    const std::vector<std::string>& errors() const { return errors_; }

    // The lines written so far, without the frame prefix.
    const std::vector<std::string>& lines() const { return lines_; }
    bool Contains(const std::string& fragment) const;
    int Count(const std::string& fragment) const;
    // Errors stay: a fault that happened is not undone by clearing the view of it.
    void Clear() { lines_.clear(); }

private:
    FrameSource frame_;
    bool echo_ = true;
    std::vector<std::string> lines_;
    std::vector<std::string> errors_;
};

}  // namespace engine
