/*
 * Reads a model from a plain disk path, with no cache and no logging: faults go back to the caller
 * through `error`. The model's bytes go through the reader, which fetches companion files by
 * callback, and then through the bone map if there is one.
 */
#include "engine/anim/ModelFile.h"

#include <fstream>
#include <iterator>

#include "engine/anim/BoneMap.h"
#include "engine/anim/GltfReader.h"

namespace eng::anim {

ModelAssetPtr ReadModelFile(const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    // Checked first because on some platforms a folder opens as a stream without an error.
    if (std::filesystem::is_directory(file, ec)) {
        error = "model '" + file.string() + "': is a folder, not a file";
        return nullptr;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "model '" + file.string() + "': cannot be opened";
        return nullptr;
    }
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The reader refuses names that leave the model's folder before asking for them.
    auto sidecar = [&](std::string_view uri) -> std::optional<std::string> {
        std::ifstream f(file.parent_path() / std::string(uri), std::ios::binary);
        if (!f) return std::nullopt;
        return std::string{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    };
    ModelAssetPtr model = ReadModel(bytes, file.string(), sidecar, error);
    // A brought model whose bones are named otherwise carries its map beside it.
    const std::filesystem::path mapFile =
        file.parent_path() / (file.stem().string() + ".bones.json");
    std::ifstream mapIn(mapFile, std::ios::binary);
    // A missing map is normal and returns the model as read; a failed read returns null with the
    // reader's error untouched.
    if (!model || !mapIn) return model;
    const std::string text{std::istreambuf_iterator<char>(mapIn), std::istreambuf_iterator<char>()};
    BoneMap map;
    if (ParseBoneMap(text, map, error) && (model = ApplyBoneMap(*model, map, error))) return model;
    error = "model '" + file.string() + "': " + mapFile.filename().string() + ": " + error;
    return nullptr;
}

}  // namespace eng::anim
