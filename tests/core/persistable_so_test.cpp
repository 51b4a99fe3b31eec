/*
 * Saves and loads the progress record through real files in a fresh temporary directory. A store
 * claims the static Instance when it is added to an object, loads during the first Step and writes
 * on WriteData; failures show up in lastError and the log, not as exceptions. The tests stage the
 * file before that Step, change the record after it, and then look at the bytes on disk or at a
 * second store made by Restart. The data directory and Instance are static and outlive a world, so
 * tests that use several stores or directories have to manage both.
 */
#include "core/persistable_so.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/nrbf.h"
#include "core/posix_file_system.h"
#include "engine/directory_lock.h"
#include "engine/game_object.h"
#include "engine/world.h"
#include "tests/support/unreadable_places.h"

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, which the callers then see as a failed
// comparison or a decoding error.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteFile(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

class PersistableSOTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the six X characters in place, so it needs a
        // modifiable buffer, and the path is taken from that buffer only afterwards.
        std::string pattern = (fs::temp_directory_path() / "rc-progress-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        PersistableSO::SetDataDirectory(dir);
        world = std::make_unique<engine::World>();
        world->log().SetEcho(false);
    }
    void TearDown() override {
        // The world goes first, so the store is gone before its directory is deleted.
        world.reset();
        fs::remove_all(dir);
    }

    // A store as the first scene makes it: claimed at once, loaded before the first frame.
    PersistableSO& MakeStore() {
        auto& store = world->CreateObject("Progress").AddComponent<PersistableSO>();
        world->Step(1.0f / 60);
        return store;
    }
    // As after a restart: a new process state, the same files.
    PersistableSO& Restart() {
        // Destroys the previous world, so references to its store or record dangle from here on;
        // callers continue with the one returned.
        world = std::make_unique<engine::World>();
        world->log().SetEcho(false);
        return MakeStore();
    }
    // The number is the record's position in objectsToPersist; the store's own LevelStatus sits at
    // 0.
    fs::path File() const { return dir / "RescueCrew_0.pso"; }

    fs::path dir;
    std::unique_ptr<engine::World> world;
};

// Compared as text, so field order and the absence of spaces matter as much as the values.
const std::string kDefaultJson =
    "{\"LevelsStatus\":[false,false,false,false,false,false,false,false,false,false],"
    "\"AssemblingStatus\":false,\"WashingStatus\":false,\"DressupStatus\":false,\"FuelingStatus\":false,"
    "\"Status\":[false,false,false,false,false,false,false,false,false,false]}";

TEST_F(PersistableSOTest, FirstStartKeepsDefaultsAndWritesNothing) {
    PersistableSO& store = MakeStore();
    EXPECT_EQ(PersistableSO::Instance.get(), &store);
    EXPECT_TRUE(store.lastError().empty());
    EXPECT_EQ(store.LevelStatus->ToJson(), kDefaultJson);
    // Both must be the same object: the tests change the record through LevelStatus, while the
    // list is what numbers the files.
    EXPECT_EQ(store.objectsToPersist.at(0), store.LevelStatus);
    EXPECT_TRUE(fs::is_empty(dir));
}

TEST_F(PersistableSOTest, DefaultRecordIsStoredByteForByte) {
    MakeStore().WriteData();
    ASSERT_EQ(kDefaultJson.size(), 240u);
    // Given as single characters because the header contains zero bytes, which would end a plain
    // string literal early. The length 240 is 112 + 1 * 128: the low group 0x70 with the
    // continuation bit gives F0, then 01. With 24 bytes up to here, 240 of text and the end mark,
    // the file has 265 bytes.
    std::string expected = {
        0x00,  // serialization header
        0x01,   0x00,   0x00,   0x00,  // root id 1
        '\xFF', '\xFF', '\xFF', '\xFF',  // header id -1
        0x01,   0x00,   0x00,   0x00,  // major version 1
        0x00,   0x00,   0x00,   0x00,  // minor version 0
        0x06,  // object string
        0x01,   0x00,   0x00,   0x00,  // object id 1
        '\xF0', 0x01,  // 240 as two 7-bit groups
    };
    expected += kDefaultJson;
    expected += '\x0B';  // message end
    EXPECT_EQ(ReadFile(File()), expected);
}

TEST_F(PersistableSOTest, TheFirstSaveCreatesTheDataDirectory) {
    PersistableSO& store = MakeStore();
    // Changed after the store has started, so the save has to use the directory set at that
    // moment. Two levels of it do not exist yet.
    PersistableSO::SetDataDirectory(dir / "new" / "rescue-crew");
    store.WriteData();
    EXPECT_TRUE(store.lastError().empty()) << store.lastError();
    EXPECT_TRUE(fs::exists(dir / "new" / "rescue-crew" / "RescueCrew_0.pso"));
}

TEST_F(PersistableSOTest, ProgressSurvivesARestartByteForByte) {
    PersistableSO& first = MakeStore();
    first.LevelStatus->Status[3] = true;
    first.LevelStatus->LevelsStatus[9] = true;
    first.LevelStatus->FuelingStatus = true;
    first.WriteData();
    const std::string bytes = ReadFile(File());

    PersistableSO& second = Restart();
    EXPECT_TRUE(second.lastError().empty());
    EXPECT_TRUE(second.LevelStatus->Status[3]);
    EXPECT_TRUE(second.LevelStatus->LevelsStatus[9]);
    EXPECT_TRUE(second.LevelStatus->FuelingStatus);
    EXPECT_FALSE(second.LevelStatus->DressupStatus);
    // Nothing has changed since the load, so saving again must leave exactly the same bytes.
    second.WriteData();
    EXPECT_EQ(ReadFile(File()), bytes);
}

TEST_F(PersistableSOTest, LoadOverwritesOnlyTheNamedFields) {
    WriteFile(File(),
              nrbf::EncodeString("{\"Future\":[1,2],\"WashingStatus\":true,"
                                 "\"Status\":[true,false,true,false,false,false,false,false,false,false,true,true]}"));
    // Built by hand instead of with MakeStore, because the field has to be set after the component
    // exists but before the Step that loads the file.
    auto& store = world->CreateObject("Progress").AddComponent<PersistableSO>();
    store.LevelStatus->AssemblingStatus = true;  // the asset's value, not in the file
    world->Step(1.0f / 60);

    EXPECT_TRUE(store.lastError().empty());
    EXPECT_TRUE(store.LevelStatus->AssemblingStatus);
    EXPECT_TRUE(store.LevelStatus->WashingStatus);
    // The file has twelve entries and all of them are kept: a longer array is not cut to ten, and
    // the unknown key "Future" is passed over without an error.
    EXPECT_EQ(store.LevelStatus->Status,
              (std::vector<bool>{true, false, true, false, false, false, false, false, false, false, true, true}));
    EXPECT_EQ(store.LevelStatus->LevelsStatus, std::vector<bool>(10, false));
}

TEST_F(PersistableSOTest, ShortArraysAreWidenedToEveryVehicle) {
    // One entry on file; the other nine are filled with false, so code that indexes by vehicle
    // finds all ten.
    WriteFile(File(), nrbf::EncodeString("{\"Status\":[true]}"));
    PersistableSO& store = MakeStore();
    EXPECT_EQ(store.LevelStatus->Status,
              (std::vector<bool>{true, false, false, false, false, false, false, false, false, false}));
}

TEST_F(PersistableSOTest, BadFilesStopTheLoadAndLeaveTheRecord) {
    const std::string good = nrbf::EncodeString("{\"WashingStatus\":true}");
    struct Case {
        const char* what;
        std::string bytes;
    };
    // The cases fail at successive layers: the stream around the text, then the JSON syntax, then
    // the JSON's shape, then the type of one field. Cutting five bytes removes the end mark and
    // the last four characters of the text.
    const Case cases[] = {
        {"empty file", ""},
        {"truncated stream", good.substr(0, good.size() - 5)},
        {"root is not text",
         [&] {
             std::string s = good;
             s[17] = 0x05;
             return s;
         }()},
        {"not JSON", nrbf::EncodeString("{\"WashingStatus\":tru")},
        {"JSON not an object", nrbf::EncodeString("[true]")},
        {"wrong type", nrbf::EncodeString("{\"DressupStatus\":true,\"WashingStatus\":1}")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(File(), c.bytes);
        PersistableSO& store = Restart();
        EXPECT_FALSE(store.lastError().empty());
        EXPECT_TRUE(world->log().Contains("Progress not loaded from \"" + File().string() + "\""));
        // In the last case DressupStatus is valid and comes before the bad WashingStatus, yet it
        // must not stick either: a load applies the whole record or none of it.
        EXPECT_EQ(store.LevelStatus->ToJson(), kDefaultJson);
        // The next completed stage rewrites the file in full.
        store.WriteData();
        EXPECT_EQ(nrbf::DecodeString(ReadFile(File())), kDefaultJson);
    }
}

// Something that is not a readable progress file (or a place that cannot be looked up) is
// said once and the game goes on with defaults, without waiting on it.
TEST_F(PersistableSOTest, UnreadablePlacesGiveDefaultsAndOneLine) {
    for (const auto& place : harness::UnreadablePlaces()) {
        SCOPED_TRACE(place.what);
        const fs::path root = dir / "case";
        fs::create_directories(root);
        const fs::path data = place.make(root, "RescueCrew_0.pso");
        if (data.empty()) continue;
        PersistableSO::SetDataDirectory(data);
        PersistableSO& store = Restart();
        EXPECT_NE(store.lastError(), "");
        int lines = 0;
        // Adds one for each log line that contains the message, so a repeated report would fail
        // the test as much as a missing one.
        for (const auto& line : world->log().lines()) lines += line.find("Progress not loaded") != std::string::npos;
        EXPECT_EQ(lines, 1);
        EXPECT_EQ(store.LevelStatus->ToJson(), kDefaultJson);
        harness::ReopenUnreadablePlaces(root);
        fs::remove_all(root);
    }
    // The directory setting is static and still names the last place tried, so it is put back to
    // the fixture's own.
    PersistableSO::SetDataDirectory(dir);
}

TEST_F(PersistableSOTest, AFailedRecordStopsTheRest) {
    auto second = std::make_shared<LevelStatus>();
    WriteFile(dir / "RescueCrew_0.pso", "garbage");
    WriteFile(dir / "RescueCrew_1.pso", nrbf::EncodeString("{\"FuelingStatus\":true}"));
    auto& store = world->CreateObject("Progress").AddComponent<PersistableSO>();
    // Added before the first Step so that it takes part in the load, as number 1. Its file is
    // valid; only the garbage in number 0 can keep FuelingStatus false.
    store.objectsToPersist.push_back(second);
    world->Step(1.0f / 60);
    EXPECT_FALSE(second->FuelingStatus);
}

TEST_F(PersistableSOTest, ALaterStoreRemovesItselfAndNeverLoads) {
    PersistableSO& first = MakeStore();
    WriteFile(File(), nrbf::EncodeString("{\"WashingStatus\":true}"));
    auto& object = world->CreateObject("Progress again");
    PersistableSO& later = object.AddComponent<PersistableSO>();
    EXPECT_FALSE(later.LevelStatus->WashingStatus);
    // The later component is removed by the end of this frame, so its reference must not be used
    // below; the object that carried it remains and can still be asked.
    world->Step(1.0f / 60);
    EXPECT_EQ(PersistableSO::Instance.get(), &first);
    EXPECT_EQ(object.GetComponent<PersistableSO>(), nullptr);
    EXPECT_TRUE(first.gameObject().persistent());
}

// Real files, except that one chosen step of writing fails. A failing write leaves half
// of its bytes behind first, as a full disk would.
class FailingFileSystem : public FileSystem {
public:
    // Where a save can be made to fail. Reading, creating directories and removing files always go
    // through to the real file system, so the store can still clean up after the failure.
    enum class Step { Create, Write, Sync, Close, Rename };
    explicit FailingFileSystem(Step step) : step_(step) {}

    bool Exists(const std::string& p) override { return real_->Exists(p); }
    std::string ReadAll(const std::string& p) override { return real_->ReadAll(p); }
    std::unique_ptr<WritableFile> CreateTemporary(const std::string& p) override {
        // Thrown before the real call, so no temporary file exists in this case.
        if (step_ == Step::Create) throw std::runtime_error("simulated create failure");
        return std::make_unique<File>(real_->CreateTemporary(p), step_);
    }
    void Rename(const std::string& from, const std::string& to) override {
        // Here the temporary file is already complete, but the target has not been replaced.
        if (step_ == Step::Rename) throw std::runtime_error("simulated rename failure");
        real_->Rename(from, to);
    }
    void CreateDirectories(const std::string& p) override { real_->CreateDirectories(p); }
    void Remove(const std::string& p) noexcept override { real_->Remove(p); }

private:
    class File : public WritableFile {
    public:
        File(std::unique_ptr<WritableFile> real, Step step) : real_(std::move(real)), step_(step) {}
        void Write(std::string_view b) override {
            if (step_ == Step::Write) {
                real_->Write(b.substr(0, b.size() / 2));
                throw std::runtime_error("simulated write failure");
            }
            real_->Write(b);
        }
        void Sync() override {
            if (step_ == Step::Sync) throw std::runtime_error("simulated sync failure");
            real_->Sync();
        }
        void Close() override {
            // The real file is closed before the failure is reported, so the simulated error does
            // not keep it open.
            real_->Close();
            if (step_ == Step::Close) throw std::runtime_error("simulated close failure");
        }
        const std::string& path() const override { return real_->path(); }

    private:
        std::unique_ptr<WritableFile> real_;
        Step step_;
    };

    std::shared_ptr<FileSystem> real_ = PosixFileSystem::Shared();
    Step step_;
};

TEST_F(PersistableSOTest, AnInterruptedSaveKeepsThePreviousFile) {
    using Step = FailingFileSystem::Step;
    // A pointer, since each round ends with a restart and goes on with a different store.
    PersistableSO* store = &MakeStore();
    store->LevelStatus->Status[0] = true;
    store->WriteData();
    const std::string before = ReadFile(File());

    for (Step step : {Step::Create, Step::Write, Step::Sync, Step::Close, Step::Rename}) {
        SCOPED_TRACE(static_cast<int>(step));
        store->SetFileSystem(std::make_shared<FailingFileSystem>(step));
        // Exists only in memory, because the save fails; after the restart it must be false again,
        // while Status[0] from the good save is still true.
        store->LevelStatus->Status[1] = true;
        store->WriteData();

        EXPECT_FALSE(store->lastError().empty());
        EXPECT_TRUE(world->log().Contains("Progress not saved"));
        EXPECT_EQ(ReadFile(File()), before);
        // The progress file must be the only entry left in the directory, whichever step failed.
        EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1) << "temp file left";

        store = &Restart();
        EXPECT_TRUE(store->lastError().empty());
        EXPECT_TRUE(store->LevelStatus->Status[0]);
        EXPECT_FALSE(store->LevelStatus->Status[1]);
    }
}

// Two copies of the game loaded the same progress; each finishes a different stage. The
// later save keeps the earlier one's stage, on disk and in its own memory.
TEST_F(PersistableSOTest, TwoCopiesKeepEachOthersStages) {
    WriteFile(File(), nrbf::EncodeString("{\"WashingStatus\":true}"));
    PersistableSO& first = MakeStore();
    PersistableSO::Instance.reset();  // the other copy is another process: its own store
    // A second world in the same process stands in for the other copy. With Instance cleared, its
    // store can claim it instead of removing itself as a later one.
    auto otherWorld = std::make_unique<engine::World>();
    otherWorld->log().SetEcho(false);
    auto& other = otherWorld->CreateObject("Progress").AddComponent<PersistableSO>();
    otherWorld->Step(1.0f / 60);

    first.LevelStatus->Status[1] = true;
    first.WriteData();
    // This copy loaded the file before Status[1] was saved. Its save has to add its own two
    // changes to what is on disk now, not write its whole older record over it.
    other.LevelStatus->Status[2] = true;
    other.LevelStatus->WashingStatus = false;  // a change of its own wins
    other.WriteData();
    EXPECT_TRUE(otherWorld->log().Contains("changed by another copy"));
    EXPECT_TRUE(other.LevelStatus->Status[1]);

    // The first copy last saved with Status[2] false and WashingStatus true. Only FuelingStatus is
    // its own change, so the other copy's two values must survive this save.
    first.LevelStatus->FuelingStatus = true;
    first.WriteData();
    // Instance belongs to the other world's store by now. That world has to go before Restart, or
    // the new store would count as a later one and never load.
    otherWorld.reset();
    PersistableSO& after = Restart();
    EXPECT_TRUE(after.LevelStatus->Status[1]);
    EXPECT_TRUE(after.LevelStatus->Status[2]);
    EXPECT_TRUE(after.LevelStatus->FuelingStatus);
    EXPECT_FALSE(after.LevelStatus->WashingStatus);
}

// Several processes saving at once: a reader never finds the file empty or half written,
// and when they are done every one's stage is there.
TEST_F(PersistableSOTest, ConcurrentSavesNeverEmptyTheFileNorLoseAStage) {
    constexpr int kWriters = 4, kSaves = 40;
    // Puts a complete file in place before the writers start, so a missing or empty file during
    // the reads is an error and not just an early look.
    MakeStore().WriteData();
    std::vector<pid_t> children;
    for (int w = 0; w < kWriters; ++w) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // The child inherits a copy of the parent's Instance; without clearing it, the child's
            // store would give way to that one.
            PersistableSO::Instance.reset();
            engine::World childWorld;
            childWorld.log().SetEcho(false);
            auto& store = childWorld.CreateObject("Progress").AddComponent<PersistableSO>();
            childWorld.Step(1.0f / 60);
            // Turns are what this test is about, not how long one takes: on a loaded machine
            // a writer can wait past the game's few seconds behind the others' synced writes.
            store.SetLockWait(std::chrono::seconds(60));
            bool ok = true;
            for (int i = 0; i < kSaves; ++i) {
                // Each writer has an index of its own, 1 to 4, so a false entry at the end means
                // that another writer's save overwrote it.
                store.LevelStatus->Status[static_cast<std::size_t>(w + 1)] = true;
                // Flips on every save, so each of the forty has a real change to write.
                store.LevelStatus->LevelsStatus[static_cast<std::size_t>(w + 1)] = (i % 2) == 0;
                store.WriteData();
                ok = ok && store.lastError().empty();
            }
            ::_exit(ok ? 0 : 1);
        }
        // Reached by the parent alone: the child leaves through _exit, which skips the fixture's
        // TearDown and so does not delete the directory the others are using.
        children.push_back(pid);
    }
    int bad = 0, reads = 0;
    // With WNOHANG, waitpid returns 0 for a child that is still running and does not block, so the
    // reads go on meanwhile.
    auto running = [&] {
        for (pid_t pid : children)
            if (::waitpid(pid, nullptr, WNOHANG) == 0) return true;
        return false;
    };
    // Reads at least 200 times and for as long as a writer runs. No lock is taken here, so a read
    // can fall at any point of a save; an empty or cut file makes the decoder throw and is counted
    // as bad.
    while (reads < 200 || running()) {
        const std::string bytes = ReadFile(File());
        ++reads;
        try {
            if (!nlohmann::json::parse(nrbf::DecodeString(bytes)).is_object()) ++bad;
        } catch (const std::exception&) {
            ++bad;
        }
        if (reads > 100000) break;
    }
    for (pid_t pid : children) {
        int status = 0;
        if (::waitpid(pid, &status, 0) == pid) {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
    }
    EXPECT_EQ(bad, 0) << "of " << reads << " reads";
    PersistableSO& after = Restart();
    for (int w = 0; w < kWriters; ++w) EXPECT_TRUE(after.LevelStatus->Status[static_cast<std::size_t>(w + 1)]) << w;
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1) << "temp file left";
}

// A copy that cannot get its turn says so and leaves the stored file alone.
TEST_F(PersistableSOTest, ASaveThatCannotGetItsTurnSaysItDidNotSave) {
    PersistableSO& store = MakeStore();
    store.WriteData();
    const std::string before = ReadFile(File());
    // Takes the directory's lock from within the same process and keeps it to the end of the test,
    // so the store's attempt has to time out.
    engine::DirectoryLock held(dir, std::chrono::milliseconds(0));
    ASSERT_TRUE(held.held());
    // A short wait, since this save is meant to give up and the test would otherwise sit through
    // the store's normal one.
    store.SetLockWait(std::chrono::milliseconds(30));
    store.LevelStatus->Status[5] = true;
    store.WriteData();
    EXPECT_NE(store.lastError().find("not saved"), std::string::npos) << store.lastError();
    EXPECT_NE(store.lastError().find("locked"), std::string::npos) << store.lastError();
    EXPECT_EQ(ReadFile(File()), before);
}

// What interrupted saves left behind goes at the next start, and saving works again.
TEST_F(PersistableSOTest, LeftoversOfInterruptedSavesAreClearedAtStart) {
    const std::string stem = File().filename().string();
    // Two forms of name: the plain suffix, and the suffix followed by random-looking characters.
    // Each is tried as a file and as a directory, which a plain file removal might not handle.
    const std::vector<std::string> leftovers = {stem + ".tmp", stem + ".tmp-a1B2c3"};
    for (bool asDirectory : {false, true}) {
        SCOPED_TRACE(asDirectory ? "directories" : "files");
        for (const auto& name : leftovers) {
            if (asDirectory)
                fs::create_directory(dir / name);
            else
                WriteFile(dir / name, "half a save");
        }
        PersistableSO& store = Restart();
        store.LevelStatus->Status[3] = true;
        store.WriteData();
        EXPECT_EQ(store.lastError(), "");
        for (const auto& name : leftovers) EXPECT_FALSE(fs::exists(dir / name)) << name;
        // In the second round the progress file is still there from the first, so one entry is
        // right both times.
        EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
    }
}

}  // namespace
