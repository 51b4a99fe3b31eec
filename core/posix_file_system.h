#pragma once

#include <memory>

#include "core/file_system.h"

// The real files, through POSIX calls so that a save can be synced before it replaces
// the old file.
class PosixFileSystem : public FileSystem {
public:
    static std::shared_ptr<FileSystem> Shared();

    bool Exists(const std::string& path) override;
    std::string ReadAll(const std::string& path) override;
    std::unique_ptr<WritableFile> Create(const std::string& path) override;
    void Rename(const std::string& from, const std::string& to) override;
    void CreateDirectories(const std::string& path) override;
    void Remove(const std::string& path) noexcept override;
};
