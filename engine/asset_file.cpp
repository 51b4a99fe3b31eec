/*
 * Guards the loading of sprites and fonts with size caps and file checks, and limits how large a
 * sprite is rasterised. The checks return false and put the reason in why.
 */
#include "engine/asset_file.h"

#include <algorithm>

#include "engine/regular_file.h"

namespace engine {

bool AssetFile::ReadSprite(const std::filesystem::path& path, std::string& bytes, std::string& why) {
    switch (RegularFile::Read(path, kMaxSpriteBytes, bytes, why)) {
        case RegularFile::Result::Ok:
            return true;
        case RegularFile::Result::Missing:
            why = "not found at " + path.string();
            return false;
        case RegularFile::Result::Failed:
            why = "cannot be read (" + why + ")";
            return false;
    }
    // Reached only if the result matches none of the cases above.
    return false;
}

bool AssetFile::CheckFont(const std::filesystem::path& path, std::string& why) {
    return RegularFile::Check(path, kMaxFontBytes, why) == RegularFile::Result::Ok;
}

bool AssetFile::DeclaredSizeFits(glm::vec2 natural, std::string& why) {
    // The limit is inclusive, and both sides must meet it.
    if (natural.x <= kMaxDeclaredSide && natural.y <= kMaxDeclaredSide) return true;
    why = "declares " + std::to_string(static_cast<long long>(natural.x)) + "x" +
          std::to_string(static_cast<long long>(natural.y)) + " px, more than " +
          std::to_string(static_cast<int>(kMaxDeclaredSide)) + " a side";
    return false;
}

int AssetFile::MaxRasterSide(glm::ivec2 output) {
    // A 1920x1080 output gives 3840; 200x100 gives 400, raised to 512; 3840x2160 gives 7680,
    // lowered to 4096.
    return std::clamp(std::max(output.x, output.y) * kScreenFactor, kMinRasterCap, kMaxRasterCap);
}

}  // namespace engine
