/*
 * Loads JSON and raw assets by path, leaving the reading and both roots to the asset layer. List
 * strips the extension that Load adds back, which lets LoadAll chain the two.
 */
#include "engine/platform/Resources.h"

#include "engine/core/Log.h"
#include "engine/platform/Assets.h"

namespace eng::Resources {

void SetRoot(std::filesystem::path root) {
    assets::SetRoot(std::move(root));
}
void SetGeneratedRoot(std::filesystem::path root) {
    assets::SetGeneratedRoot(std::move(root));
}
std::filesystem::path GeneratedRoot() {
    return assets::GeneratedRoot();
}
void ResetForProcessStart() {
    assets::ResetForProcessStart();
}

std::optional<Json> Load(std::string_view resourcePath) {
    auto text = assets::ReadAll(std::string(resourcePath) + ".json");
    if (!text) return std::nullopt;
    // With exceptions off, a syntax error gives a discarded value, which becomes an empty result.
    Json j = Json::parse(*text, nullptr, false);
    if (j.is_discarded()) {
        log::Warn("resource is not valid JSON: '{}'", resourcePath);
        return std::nullopt;
    }
    return j;
}

std::vector<std::string> List(std::string_view folder, std::string_view ext) {
    std::vector<std::string> out;
    for (const std::string& name : assets::List(folder)) {
        // A name must be longer than the extension, so a file called just ".json" is left out.
        if (name.size() <= ext.size() ||
            name.compare(name.size() - ext.size(), ext.size(), ext) != 0)
            continue;
        std::string stem = name.substr(0, name.size() - ext.size());
        out.push_back(folder.empty() ? stem : std::string(folder) + "/" + stem);
    }
    return out;
}

std::vector<std::pair<std::string, Json>> LoadAll(std::string_view folder) {
    std::vector<std::pair<std::string, Json>> out;
    // A document that fails to load is skipped, so the result can be shorter than the list.
    for (const std::string& p : List(folder, ".json"))
        if (auto j = Load(p)) out.emplace_back(p, std::move(*j));
    return out;
}

std::optional<std::string> LoadBytes(std::string_view resourcePathWithExt) {
    return assets::ReadAll(resourcePathWithExt);
}

}  // namespace eng::Resources
