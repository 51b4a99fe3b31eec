#pragma once

#include <memory>

#include "core/file_system.h"

// The real files, through POSIX calls so that a save can be synced before it replaces
// the old file.
class PosixFileSystem : public FileSystem {
public:
    // A progress file is a few hundred bytes; anything this big is not ours.
    static constexpr std::size_t kMaxReadBytes = std::size_t{1} << 20;

    static std::shared_ptr<FileSystem> Shared();

    bool Exists(const std::string& path) override;
    std::string ReadAll(const std::string& path) override;
    std::unique_ptr<WritableFile> CreateTemporary(const std::string& target) override;
    void Rename(const std::string& from, const std::string& to) override;
    void CreateDirectories(const std::string& path) override;
    void Remove(const std::string& path) noexcept override;
};
