#include "src/app/ModelInfo.h"

#include <fstream>
#include <iterator>

#include "engine/anim/GltfReader.h"
#include "engine/anim/ModelReport.h"

namespace vornet {

std::optional<nlohmann::ordered_json> ModelInfo(const std::filesystem::path& file,
                                                std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "model '" + file.string() + "': cannot be opened";
        return std::nullopt;
    }
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The reader refuses names that leave the model's folder before asking for them.
    auto sidecar = [&](std::string_view uri) -> std::optional<std::string> {
        std::ifstream f(file.parent_path() / std::string(uri), std::ios::binary);
        if (!f) return std::nullopt;
        return std::string{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    };
    const eng::anim::ModelAssetPtr model =
        eng::anim::ReadModel(bytes, file.string(), sidecar, error);
    if (!model) return std::nullopt;
    return eng::anim::ModelReport(*model);
}

int PrintModelInfo(const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
    std::string error;
    const auto report = ModelInfo(file, error);
    if (!report) {
        err << error << "\n";
        return 2;
    }
    out << report->dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << "\n";
    return 0;
}

}  // namespace vornet
