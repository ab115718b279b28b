#include "engine/render/Screenshot.h"

#include <stb_image_write.h>

#include <algorithm>
#include <system_error>

namespace eng::screenshot {

namespace fs = std::filesystem;

std::optional<fs::path> ResolvePath(const std::string& requested, const fs::path& dataFolder,
                                    std::string& error) {
    if (requested.empty()) {
        error = "no file name";
        return std::nullopt;
    }
    fs::path p(requested);
    if (!p.is_absolute()) {
        for (const fs::path& part : p)
            if (part == "..") {
                error = "'" + requested + "' leaves the data folder";
                return std::nullopt;
            }
        p = dataFolder / p;
    }
    if (!p.has_filename()) {
        error = "'" + requested + "' names a folder, not a file";
        return std::nullopt;
    }
    if (p.extension().empty()) p += ".png";
    return p.lexically_normal();
}

bool WritePng(const fs::path& file, int width, int height, const std::vector<std::uint8_t>& px,
              std::string& error) {
    if (width <= 0 || height <= 0 || px.size() != std::size_t(width) * std::size_t(height) * 4) {
        error = "the frame has no pixels";
        return false;
    }
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    // GL rows start at the bottom; PNG rows at the top.
    const std::size_t stride = std::size_t(width) * 4;
    std::vector<std::uint8_t> flipped(px.size());
    for (int y = 0; y < height; ++y)
        std::copy_n(px.data() + std::size_t(height - 1 - y) * stride, stride,
                    flipped.data() + std::size_t(y) * stride);
    if (!stbi_write_png(file.c_str(), width, height, 4, flipped.data(), int(stride))) {
        error = "cannot write '" + file.string() + "'";
        return false;
    }
    return true;
}

}  // namespace eng::screenshot
