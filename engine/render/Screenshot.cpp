/*
 * Decides where a capture may be stored and writes it there. ResolvePath checks the requested
 * name, walks and creates the folders below the captures folder, and returns a resolved path;
 * WritePng takes such a path, flips the rows, encodes into a temporary file and renames it into
 * place. Both consult MayReplace, because the target can change between the two calls. Failures
 * come back as an empty result or false, with the reason in `error`.
 */
#include "engine/render/Screenshot.h"

#include <fcntl.h>
#include <stb_image_write.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <system_error>

namespace eng::screenshot {

namespace fs = std::filesystem;

namespace {

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// True when `file` starts with the eight bytes every PNG starts with.
bool IsPng(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char head[8] = {};
    // A file that cannot be opened or is shorter than eight bytes fails the read, and so counts as
    // not a PNG.
    return in.read(reinterpret_cast<char*>(head), 8) && std::equal(head, head + 8, kPngSignature);
}

// Refuses what may not be replaced by a capture; an absent file is fine.
bool MayReplace(const fs::path& file, const std::string& shown, std::string& error) {
    std::error_code ec;
    // symlink_status describes the link itself; status would follow it and hide that it is one.
    const auto st = fs::symlink_status(file, ec);
    if (ec || st.type() == fs::file_type::not_found) return true;
    if (st.type() == fs::file_type::symlink) {
        error = "'" + shown + "' is a link; captures never follow links";
        return false;
    }
    if (st.type() != fs::file_type::regular || !IsPng(file)) {
        error = "'" + shown + "' exists and is not a capture; it is left alone";
        return false;
    }
    return true;
}

}  // namespace

fs::path CapturesFolder(const fs::path& dataFolder) {
    return dataFolder / "screenshots";
}

std::optional<fs::path> ResolvePath(const std::string& requested, const fs::path& captures,
                                    std::string& error) {
    auto refuse = [&](std::string why) -> std::optional<fs::path> {
        error = std::move(why);
        return std::nullopt;
    };
    if (requested.empty()) return refuse("no file name");
    fs::path p(requested);
    // Appending a rooted path with /= would replace the captures folder instead of extending it.
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory())
        return refuse("'" + requested + "': captures go to the captures folder; give a file name");
    for (const fs::path& part : p)
        if (part == "..") return refuse("'" + requested + "' leaves the captures folder");
    if (!p.has_filename() || p.filename() == ".")
        return refuse("'" + requested + "' names a folder, not a file");
    // Lowercased for the comparison alone: "Shot.PNG" keeps its spelling and "shot" becomes
    // "shot.png", but "v1.2" is refused because its extension is ".2".
    std::string ext = p.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ext.empty())
        p += ".png";
    else if (ext != ".png")
        return refuse("'" + requested + "': captures are .png files");

    // Every folder from the captures folder down must be a real folder, never a link that
    // could lead elsewhere; missing ones are made.
    std::error_code ec;
    fs::path at = captures;
    auto realFolder = [&](const fs::path& dir) {
        const auto st = fs::symlink_status(dir, ec);
        if (st.type() == fs::file_type::not_found) {
            ec.clear();
            // create_directory also returns false when the folder already exists, so the second
            // test accepts one that appeared in the meantime. It makes a single level, so the
            // parent of the captures folder must exist.
            return fs::create_directory(dir, ec) || fs::is_directory(fs::symlink_status(dir, ec));
        }
        return !ec && st.type() == fs::file_type::directory;
    };
    if (!realFolder(at)) return refuse("the captures folder '" + at.string() + "' is not a folder");
    const fs::path folders = p.parent_path();
    for (const fs::path& part : folders) {
        if (part == ".") continue;
        at /= part;
        if (!realFolder(at)) return refuse("'" + at.string() + "' is not a folder of captures");
    }
    const fs::path file = fs::canonical(at, ec) / p.filename();
    if (ec) return refuse("cannot resolve '" + at.string() + "': " + ec.message());
    const fs::path root = fs::canonical(captures, ec);
    // Compares whole path components, and the file is inside when the root runs out first. A
    // sibling such as "screenshots2" therefore does not pass for "screenshots", as it would in a
    // text prefix test.
    const auto [end, _] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
    if (ec || end != root.end())
        return refuse("'" + requested + "' resolves outside the captures folder");
    if (!MayReplace(file, requested, error)) return std::nullopt;
    return file;
}

bool WritePng(const fs::path& file, int width, int height, const std::vector<std::uint8_t>& px,
              std::string& error) {
    if (width <= 0 || height <= 0 || px.size() != std::size_t(width) * std::size_t(height) * 4) {
        error = "the frame has no pixels";
        return false;
    }
    if (!MayReplace(file, file.string(), error)) return false;
    // GL rows start at the bottom; PNG rows at the top.
    const std::size_t stride = std::size_t(width) * 4;
    std::vector<std::uint8_t> flipped(px.size());
    // With height 3, output row 0 comes from source row 2, row 1 from row 1 and row 2 from row 0.
    for (int y = 0; y < height; ++y)
        std::copy_n(px.data() + std::size_t(height - 1 - y) * stride, stride,
                    flipped.data() + std::size_t(y) * stride);
    // Staying in the target's folder keeps the rename within one file system. mkstemp fills in the
    // X's in place, so `temp` then holds the real name used for the rename and the clean-up.
    std::string temp = file.string() + ".partial-XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd >= 0) fchmod(fd, 0644);  // mkstemp makes it private; a capture is a plain picture
    if (fd < 0) {
        error = "cannot write in '" + file.parent_path().string() + "'";
        return false;
    }
    // The encoder takes a plain function pointer, so the lambda captures nothing and gets its
    // state through ctx. Once a write fails or falls short, ok stays false and later chunks are
    // skipped.
    struct Sink {
        int fd;
        bool ok = true;
    } sink{fd};
    const int encoded = stbi_write_png_to_func(
        [](void* ctx, void* data, int size) {
            auto* s = static_cast<Sink*>(ctx);
            s->ok = s->ok && write(s->fd, data, std::size_t(size)) == ssize_t(size);
        },
        &sink, width, height, 4, flipped.data(), int(stride));
    // Closed before the rename and its result checked, since a write error may first show up here.
    const bool closed = close(fd) == 0;
    std::error_code ec;
    if (!encoded || !sink.ok || !closed) {
        fs::remove(temp, ec);
        error = "cannot write '" + file.string() + "'";
        return false;
    }
    fs::rename(temp, file, ec);
    if (ec) {
        fs::remove(temp, ec);
        error = "cannot write '" + file.string() + "': " + ec.message();
        return false;
    }
    return true;
}

}  // namespace eng::screenshot
