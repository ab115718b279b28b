#pragma once
#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Data assets by resource path: "DATA/StudentData 12" is assets/DATA/StudentData 12.json.
// Paths are relative to the asset root and may contain spaces; ".." and absolute paths are
// refused. A missing or unreadable asset logs a warning naming the path and reads as empty.
namespace eng::Resources {

using Json = nlohmann::ordered_json;

void SetRoot(std::filesystem::path root);
const std::filesystem::path& Root();
// The folder of assets the build generates (character models, clips, controllers): a path not
// found under the root is looked up there. Empty: none.
void SetGeneratedRoot(std::filesystem::path root);
const std::filesystem::path& GeneratedRoot();
// The file behind a resource path with the given extension, if the path is acceptable.
std::optional<std::filesystem::path> Resolve(std::string_view resourcePath, std::string_view ext);

std::optional<Json> Load(std::string_view resourcePath);
// Every JSON asset directly inside a folder, sorted by name: (resource path, document).
std::vector<std::pair<std::string, Json>> LoadAll(std::string_view folder);
// Raw bytes of any asset file (the extension is part of the path here).
std::optional<std::string> LoadBytes(std::string_view resourcePathWithExt);
// Resource paths (without extension) of the files in a folder with that extension.
std::vector<std::string> List(std::string_view folder, std::string_view ext);

// Finds assets/: $VORNET_ASSETS, then next to the executable, then the source tree.
std::filesystem::path LocateDefaultRoot(const std::filesystem::path& executable);
void ResetForProcessStart();

}  // namespace eng::Resources
