/*
 * Forwards reads to Resources and existence checks to assets, passing the path on unchanged and
 * keeping no state.
 */
#include "engine/anim/AssetFile.h"

#include "engine/platform/Assets.h"
#include "engine/platform/Resources.h"

namespace eng::anim {

std::optional<std::string> ReadAssetFile(std::string_view resourcePathWithExt) {
    return Resources::LoadBytes(resourcePathWithExt);
}

bool AssetFileExists(std::string_view resourcePathWithExt) {
    return assets::Exists(resourcePathWithExt);
}

}  // namespace eng::anim
