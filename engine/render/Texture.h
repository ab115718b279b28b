#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace eng {

// RGBA8 pixels, top row first. The renderer uploads each texture once.
class Texture {
  public:
    Texture(std::string name, int width, int height, std::vector<std::uint8_t> rgba);
    static std::shared_ptr<Texture> Solid(glm::vec4 colour);
    // A PNG (or JPEG) asset by resource path with its extension; null (logged) when unreadable.
    static std::shared_ptr<Texture> Load(const std::string& resourcePathWithExt);

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return rgba_; }

  private:
    std::string name_;
    int width_, height_;
    std::vector<std::uint8_t> rgba_;
};

using TexturePtr = std::shared_ptr<const Texture>;

}  // namespace eng
