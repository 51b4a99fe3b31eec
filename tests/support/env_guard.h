#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace harness {

// Sets (or with no value, removes) an environment variable for one scope and puts the old
// value back.
class EnvGuard {
public:
    explicit EnvGuard(const char* name, const char* value = nullptr) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~EnvGuard() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    EnvGuard(const EnvGuard&) = delete;
    EnvGuard& operator=(const EnvGuard&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

}  // namespace harness
