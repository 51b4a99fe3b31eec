#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

// A file being written. Every step may fail on its own and then throws
// std::runtime_error with a description.
class WritableFile {
public:
    virtual ~WritableFile() = default;
    virtual void Write(std::string_view bytes) = 0;
    // Flushes and forces the bytes to the device.
    virtual void Sync() = 0;
    virtual void Close() = 0;
    // Where the bytes go.
    virtual const std::string& path() const = 0;
};

// The few file operations the progress store needs; tests put a failing one in.
// Failures throw std::runtime_error with a description.
class FileSystem {
public:
    virtual ~FileSystem() = default;
    // False only when nothing is there; a path that cannot be looked up (a link loop, a
    // folder it may not search, a name too long) throws.
    virtual bool Exists(const std::string& path) = 0;
    // Only a regular file of a sane size is read; anything else throws.
    virtual std::string ReadAll(const std::string& path) = 0;
    // A new file of a name no one else uses, next to `target`, for a save of it.
    virtual std::unique_ptr<WritableFile> CreateTemporary(const std::string& target) = 0;
    // Replaces `to` with `from` in one step.
    virtual void Rename(const std::string& from, const std::string& to) = 0;
    // Creates the directory and its parents if they are missing.
    virtual void CreateDirectories(const std::string& path) = 0;
    // Never throws; a missing file is not an error.
    virtual void Remove(const std::string& path) noexcept = 0;
};
