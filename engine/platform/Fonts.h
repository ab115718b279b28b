#pragma once
// Where the text font comes from. All player-facing text is Chinese, so the font must have CJK
// glyphs. The search list, first found wins:
//   1. the assets' fonts/ folder (through the asset layer): fonts/wqy-microhei.ttc, then
//      fonts/NotoSansCJK-Regular.ttc, then any other .ttc, .ttf or .otf there, by name. An
//      installed copy carries the Debian package's WenQuanYi Micro Hei here; a phone package
//      ships its font here too.
//   2. the platform's font folders (`SystemCjkFontFiles`): on Linux WenQuanYi Micro Hei and
//      Noto Sans CJK where Debian installs them; on Android the system's Noto Sans CJK (and the
//      older NotoSansSC and DroidSansFallback files).
// Nothing found means the renderer falls back on ImGui's built-in font, with a warning.
#include <optional>
#include <string>
#include <vector>

namespace eng::platform {

struct FontFile {
    std::string origin;  // "fonts/x.ttc" (an asset) or the platform file's full path
    std::string bytes;
};

std::vector<std::string> SystemCjkFontFiles();
std::optional<FontFile> FindCjkFont(
    const std::vector<std::string>& systemFiles = SystemCjkFontFiles());

}  // namespace eng::platform
