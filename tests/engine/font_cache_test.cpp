#include "engine/font_cache.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/asset_file.h"
#include "engine/log.h"

namespace {

namespace fs = std::filesystem;

// A damaged install: a font path that is not a small regular file never reaches the font
// loader (a FIFO would block it, a device feed it forever); one log line, no text.
TEST(FontCache, DamagedFontFilesAreRefusedWithOneLine) {
    std::string pattern = (fs::temp_directory_path() / "rc-fonts-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path root = pattern;
    struct Case {
        const char* name;
        void (*make)(const fs::path& file);
    };
    const Case cases[] = {
        {"directory.ttf", [](const fs::path& f) { fs::create_directory(f); }},
        {"fifo.ttf", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); }},
        {"device.ttf", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }},
        {"huge.ttf",
         [](const fs::path& f) {
             { std::ofstream touch(f); }
             fs::resize_file(f, engine::AssetFile::kMaxFontBytes + 1);  // sparse: costs no disk
         }},
    };
    engine::Log log;
    log.SetEcho(false);
    engine::FontCache fonts(log);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = root / c.name;
        c.make(file);
        EXPECT_EQ(fonts.Get(file.string(), 20), nullptr);
        EXPECT_EQ(fonts.Get(file.string(), 30), nullptr);
        EXPECT_EQ(log.Count(c.name), 1);
    }
    EXPECT_EQ(log.Count("could not be loaded"), 4);
    fs::remove_all(root);
}

}  // namespace
