#pragma once
#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// JSON data assets by resource path, read through the asset layer (engine/platform/Assets.h):
// "DATA/StudentData 12" is DATA/StudentData 12.json under the asset root. Paths may contain
// spaces; ".." and absolute paths are refused. A missing or unreadable asset logs a warning
// naming the path and reads as empty.
namespace eng::Resources {

using Json = nlohmann::ordered_json;

// The asset root (the same as eng::assets::SetRoot).
void SetRoot(std::filesystem::path root);
// The folder of assets the build generates (character models, clips, controllers): a path not
// found under the root is looked up there (the same as eng::assets::SetGeneratedRoot).
void SetGeneratedRoot(std::filesystem::path root);
std::filesystem::path GeneratedRoot();

std::optional<Json> Load(std::string_view resourcePath);
// Every JSON asset directly inside a folder, sorted by name: (resource path, document).
std::vector<std::pair<std::string, Json>> LoadAll(std::string_view folder);
// Raw bytes of any asset file (the extension is part of the path here).
std::optional<std::string> LoadBytes(std::string_view resourcePathWithExt);
// Resource paths (without extension) of the files in a folder with that extension.
std::vector<std::string> List(std::string_view folder, std::string_view ext);

void ResetForProcessStart();

}  // namespace eng::Resources
