#include "app/gallery.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log.h"

namespace {

namespace fs = std::filesystem;

// A damaged asset folder: a link loop and a directory named like sprites, next to a good
// one. The sheet is made of what can be drawn; nothing throws.
TEST(Gallery, DamagedEntriesAreLeftOutNotFatal) {
    std::string pattern = (fs::temp_directory_path() / "rc-gallery-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path root = pattern;
    std::ofstream(root / "good.svg") << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">"
                                        "<rect width=\"10\" height=\"10\" fill=\"#f00\"/></svg>";
    fs::create_symlink("loop.svg", root / "loop.svg");
    fs::create_directory(root / "folder.svg");
    engine::Log log;
    log.SetEcho(false);
    app::Gallery gallery(log, root);
    EXPECT_EQ(gallery.Sprites(), std::vector<std::string>{"good.svg"});
    EXPECT_TRUE(gallery.Write((root / "sheet.png").string()));
    EXPECT_GT(fs::file_size(root / "sheet.png"), 0u);
    fs::remove_all(root);
}

}  // namespace
