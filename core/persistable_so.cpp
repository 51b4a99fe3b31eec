#include "core/persistable_so.h"

#include <stdexcept>

#include "core/nrbf.h"
#include "core/posix_file_system.h"
#include "engine/game_object.h"
#include "engine/world.h"

engine::Ref<PersistableSO> PersistableSO::Instance;

namespace {

std::filesystem::path& DataDirectoryStorage() {
    static std::filesystem::path dir = ".";
    return dir;
}

}  // namespace

void PersistableSO::SetDataDirectory(std::filesystem::path directory) {
    DataDirectoryStorage() = std::move(directory);
}

const std::filesystem::path& PersistableSO::DataDirectory() { return DataDirectoryStorage(); }

PersistableSO::PersistableSO()
    : LevelStatus(std::make_shared<::LevelStatus>()), fs_(PosixFileSystem::Shared()) {
    objectsToPersist.push_back(LevelStatus);
}

void PersistableSO::Awake() {
    if (Instance && Instance.get() != this) {
        world().Destroy(*this);
        return;
    }
    Instance = this;
    claimed_ = true;
    world().DontDestroyOnLoad(gameObject());
}

void PersistableSO::Start() {
    if (claimed_) LoadData();
}

std::string PersistableSO::FilePath(std::size_t index) const {
    return DataDirectory().string() + "/" + persisterName + "_" + std::to_string(index) + ".pso";
}

void PersistableSO::Report(const std::string& message) {
    lastError_ = message;
    world().log().Write(message);
}

void PersistableSO::LoadData() {
    lastError_.clear();
    for (std::size_t i = 0; i < objectsToPersist.size(); ++i) {
        const std::string path = FilePath(i);
        try {
            if (!fs_->Exists(path)) continue;
            const std::string text = nrbf::DecodeString(fs_->ReadAll(path));
            if (objectsToPersist[i]) objectsToPersist[i]->OverwriteFromJson(text);
        } catch (const std::exception& e) {
            Report("Progress not loaded from \"" + path + "\": " + e.what());
            return;
        }
    }
}

void PersistableSO::WriteData() {
    lastError_.clear();
    for (std::size_t i = 0; i < objectsToPersist.size(); ++i) {
        try {
            WriteRecord(i);
        } catch (const std::exception& e) {
            Report("Progress not saved to \"" + FilePath(i) + "\": " + e.what() + "; the previous file is kept");
            return;
        }
    }
}

void PersistableSO::WriteRecord(std::size_t index) {
    if (!objectsToPersist[index]) throw std::runtime_error("no record at this index");
    const std::string text = objectsToPersist[index]->ToJson();
    // An empty stream would only fail to load again; keep what is stored instead.
    if (text.empty()) throw std::runtime_error("the record has no JSON text");
    const std::string bytes = nrbf::EncodeString(text);

    // A fresh installation has no data directory until the first save.
    fs_->CreateDirectories(DataDirectory().string());
    const std::string path = FilePath(index);
    const std::string temp = path + ".tmp";
    try {
        auto file = fs_->Create(temp);
        file->Write(bytes);
        file->Sync();
        file->Close();
        fs_->Rename(temp, path);
    } catch (...) {
        fs_->Remove(temp);
        throw;
    }
}
