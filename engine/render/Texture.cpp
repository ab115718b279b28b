/*
 * Makes textures from raw pixels, a single colour or an encoded image. Solid and Load both end in
 * the constructor, which guarantees that the pixel array matches the size.
 */
#include "engine/render/Texture.h"

#include <stb_image.h>

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"

namespace eng {

Texture::Texture(std::string name, int width, int height, std::vector<std::uint8_t> rgba)
    : name_(std::move(name)), width_(width), height_(height), rgba_(std::move(rgba)) {
    // The sizes are widened before multiplying, as 40000 x 40000 x 4 overflows an int. The sign is
    // tested first because a negative size would turn huge when cast.
    if (width_ <= 0 || height_ <= 0 ||
        rgba_.size() != std::size_t(width_) * std::size_t(height_) * 4) {
        log::Warn("texture '{}': {}x{} does not match {} bytes; using one white pixel", name_,
                  width, height, rgba_.size());
        width_ = height_ = 1;
        rgba_ = {255, 255, 255, 255};
    }
}

std::shared_ptr<Texture> Texture::Solid(glm::vec4 c) {
    auto b = [](float v) { return std::uint8_t(glm::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return std::make_shared<Texture>("solid", 1, 1,
                                     std::vector<std::uint8_t>{b(c.r), b(c.g), b(c.b), b(c.a)});
}

std::shared_ptr<Texture> Texture::Load(const std::string& path) {
    auto bytes = Resources::LoadBytes(path);
    if (!bytes) return nullptr;
    int w = 0, h = 0, n = 0;
    // The last argument asks for four channels whatever the file has, so n plays no part in the
    // copy's size.
    stbi_uc* px = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes->data()),
                                        int(bytes->size()), &w, &h, &n, 4);
    if (!px) {
        log::Warn("texture '{}' cannot be decoded: {}", path, stbi_failure_reason());
        return nullptr;
    }
    // The pixels are copied because stb's buffer has to go back through stbi_image_free.
    std::vector<std::uint8_t> rgba(px, px + std::size_t(w) * std::size_t(h) * 4);
    stbi_image_free(px);
    return std::make_shared<Texture>(path, w, h, std::move(rgba));
}

}  // namespace eng
