#include "engine/anim/AssetFile.h"

#include <filesystem>

#include "engine/core/Resources.h"

namespace eng::anim {

std::optional<std::string> ReadAssetFile(std::string_view resourcePathWithExt) {
    return Resources::LoadBytes(resourcePathWithExt);
}

bool AssetFileExists(std::string_view resourcePathWithExt) {
    const auto file = Resources::Resolve(resourcePathWithExt, "");
    std::error_code ec;
    return file && std::filesystem::is_regular_file(*file, ec);
}

}  // namespace eng::anim
