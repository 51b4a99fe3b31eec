#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {
class Log;
}

namespace app {

// Renders every sprite under the asset root into one PNG contact sheet, each picture
// fitted into a cell with its file name under it, so the whole set is seen in one style.
class Gallery {
public:
    static constexpr int kColumns = 10;
    static constexpr int kCell = 180;
    static constexpr int kLabel = 22;
    static constexpr int kMargin = 10;

    explicit Gallery(engine::Log& log, std::filesystem::path assetRoot = {});

    // The SVG files found, relative to the root, sorted.
    std::vector<std::string> Sprites() const;
    // Writes the sheet; false (and logged) when it could not.
    bool Write(const std::string& pngPath);

private:
    engine::Log& log_;
    std::filesystem::path root_;
};

}  // namespace app
