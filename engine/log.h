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

    // The lines written so far, without the frame prefix.
    const std::vector<std::string>& lines() const { return lines_; }
    bool Contains(const std::string& fragment) const;
    int Count(const std::string& fragment) const;
    void Clear() { lines_.clear(); }

private:
    FrameSource frame_;
    bool echo_ = true;
    std::vector<std::string> lines_;
};

}  // namespace engine
