/*
 * Reads a model file into a JSON report and prints it, passing a read failure back as error text
 * and an exit code.
 */
#include "src/app/ModelInfo.h"

#include "engine/anim/ModelFile.h"
#include "engine/anim/ModelReport.h"

namespace vornet {

std::optional<nlohmann::ordered_json> ModelInfo(const std::filesystem::path& file,
                                                std::string& error) {
    const eng::anim::ModelAssetPtr model = eng::anim::ReadModelFile(file, error);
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
    // An indent of -1 keeps the report on one line, and invalid UTF-8 is replaced instead of
    // throwing.
    out << report->dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << "\n";
    return 0;
}

}  // namespace vornet
