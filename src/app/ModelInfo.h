#pragma once
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

namespace vornet {

// The model report of a glTF file on disk (a path of the user's, not a resource path): the
// JSON object of eng::anim::ModelReport, or nothing and one error line naming the file.
std::optional<nlohmann::ordered_json> ModelInfo(const std::filesystem::path& file,
                                                std::string& error);

// `vornet --model-info FILE`: prints the report (exit 0) or the error line (exit 2).
int PrintModelInfo(const std::filesystem::path& file, std::ostream& out, std::ostream& err);

}  // namespace vornet
