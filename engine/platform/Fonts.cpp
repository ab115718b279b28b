/*
 * Finds a font file for Chinese text and returns its bytes. FindCjkFont builds a list of asset
 * names, tries those, then the system paths, and stops at the first file with content.
 */
#include "engine/platform/Fonts.h"

#include <algorithm>

#include "engine/platform/Assets.h"

namespace eng::platform {

std::vector<std::string> SystemCjkFontFiles() {
#ifdef __ANDROID__
    return {"/system/fonts/NotoSansCJK-Regular.ttc", "/system/fonts/NotoSansSC-Regular.otf",
            "/system/fonts/DroidSansFallback.ttf"};
#else
    return {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
            "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"};
#endif
}

std::optional<FontFile> FindCjkFont(const std::vector<std::string>& systemFiles) {
    std::vector<std::string> names = {"wqy-microhei.ttc", "NotoSansCJK-Regular.ttc"};
    for (const std::string& n : assets::List("fonts")) {
        const auto dot = n.rfind('.');
        const std::string ext = dot == std::string::npos ? "" : n.substr(dot);
        // The match is case-sensitive. The two preferred names are skipped here because they
        // already lead the list.
        if ((ext == ".ttc" || ext == ".ttf" || ext == ".otf") &&
            std::find(names.begin(), names.end(), n) == names.end())
            names.push_back(n);
    }
    // An empty file counts as missing, so the search goes on.
    for (const std::string& n : names)
        if (auto bytes = assets::ReadIfPresent("fonts/" + n); bytes && !bytes->empty())
            return FontFile{"fonts/" + n, std::move(*bytes)};
    for (const std::string& f : systemFiles)
        if (auto bytes = assets::ReadPlatformFile(f); bytes && !bytes->empty())
            return FontFile{f, std::move(*bytes)};
    return std::nullopt;
}

}  // namespace eng::platform
