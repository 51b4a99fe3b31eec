/*
 * Checks that engine::PngFile::Write either puts a complete, readable image at its target or fails
 * with a reason and leaves the directory as it was. The fixture gives each test a fresh temporary
 * directory and a noise image, and Entries counts what is in that directory so that leftover
 * temporary files show up. DiskFullAfter lowers the process's file size limit to make a write fail
 * part way.
 */
#include "engine/png_file.h"

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Files this process writes stop growing past `bytes`, as on a full disk.
class DiskFullAfter {
public:
    explicit DiskFullAfter(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        // Going past the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets
        // the write fail with an error instead, so this has to come before the limit drops.
        oldSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = old_;
        // Only the soft limit is lowered. The hard one stays, as an ordinary process could not
        // raise it again in the destructor.
        small.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~DiskFullAfter() {
        // The limit goes back first, so the old signal handling never meets the small limit.
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldSignal_);
    }

private:
    rlimit old_{};
    void (*oldSignal_)(int) = nullptr;
};

struct PngFileTest : ::testing::Test {
    fs::path dir;
    SDL_Surface* image = nullptr;
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "rc-png-XXXXXX").string();
        // mkdtemp replaces the X's in place, so `pattern` holds the real directory name
        // afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        image = SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(image, nullptr);
        // Noise, so that the PNG cannot be tiny.
        auto* px = static_cast<Uint32*>(image->pixels);
        // The unsigned product wraps around and scatters the bits. The PNG has to come out larger
        // than the 100 bytes allowed in the disk-full cases.
        for (int i = 0; i < 64 * 48; ++i) px[i] = static_cast<Uint32>(i) * 2654435761u;
    }
    void TearDown() override {
        SDL_FreeSurface(image);
        fs::remove_all(dir);
    }
    std::size_t Entries() const { return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), {})); }
};

TEST_F(PngFileTest, AWholeImageOrNothing) {
    std::string error;
    const fs::path shot = dir / "shot.png";
    ASSERT_TRUE(engine::PngFile::Write(image, shot, error)) << error;
    SDL_Surface* back = IMG_Load(shot.c_str());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->w, 64);
    EXPECT_EQ(back->h, 48);
    SDL_FreeSurface(back);
    // Only the image itself: any temporary file used while writing must be gone.
    EXPECT_EQ(Entries(), 1u);
}

// A full disk, a FIFO, a directory or a device as the target: false with a reason, never a
// hang, the old file (if any) as it was and no temporary file left.
TEST_F(PngFileTest, FailuresSayWhyAndKeepWhatWasThere) {
    struct Case {
        const char* what;
        void (*make)(const fs::path& target);
        bool diskFull;
        const char* why;
    };
    const Case cases[] = {
        {"a full disk, new file", [](const fs::path&) {}, true, "cannot write"},
        {"a full disk, old file kept", [](const fs::path& t) { std::ofstream(t) << "old picture"; }, true,
         "cannot write"},
        {"a FIFO", [](const fs::path& t) { ASSERT_EQ(::mkfifo(t.c_str(), 0644), 0); }, false, "not a regular file"},
        {"a directory", [](const fs::path& t) { fs::create_directory(t); }, false, "not a regular file"},
        {"a link to a device", [](const fs::path& t) { fs::create_symlink("/dev/null", t); }, false,
         "not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path target = dir / "shot.png";
        c.make(target);
        std::error_code ec;
        // Looks at the link itself and does not follow it, so replacing the link with a file would
        // show as a changed type.
        const auto typeBefore = fs::symlink_status(target, ec).type();
        // Only a regular file is read, since opening a FIFO that has no writer would block.
        const std::string before = fs::is_regular_file(fs::symlink_status(target, ec)) ? Bytes(target) : "";
        std::string error;
        bool ok = false;
        {
            // Lives only for the write, so the limit is lifted before the checks and the next
            // case's setup.
            DiskFullAfter full(c.diskFull ? 100 : RLIM_INFINITY);
            ok = engine::PngFile::Write(image, target, error);
        }
        EXPECT_FALSE(ok);
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
        EXPECT_EQ(fs::symlink_status(target, ec).type(), typeBefore);
        if (!before.empty()) {
            EXPECT_EQ(Bytes(target), before);
        }
        // Zero if nothing was there before, otherwise just the original target.
        EXPECT_EQ(Entries(), typeBefore == fs::file_type::not_found ? 0u : 1u) << "temporary file left";
        // Clears the name for the next case; for a link this removes the link and not the device
        // it points to.
        fs::remove_all(target);
    }
}

}  // namespace
