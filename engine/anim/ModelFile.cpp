#include "engine/anim/ModelFile.h"

#include <fstream>
#include <iterator>

#include "engine/anim/GltfReader.h"

namespace eng::anim {

ModelAssetPtr ReadModelFile(const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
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
    return ReadModel(bytes, file.string(), sidecar, error);
}

}  // namespace eng::anim
