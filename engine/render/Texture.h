#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace eng {

// How a texture is read between and beyond its pixels (a model file's sampler).
struct TextureSampling {
    enum class Wrap : std::uint8_t { Repeat, Clamp, Mirror };
    Wrap wrapU = Wrap::Repeat, wrapV = Wrap::Repeat;
    bool nearest = false;  // magnified pixels stay square (pixel-art textures)
    bool mipmaps = true;   // minified through mipmaps; off for a sampler asking for none
};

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
    const TextureSampling& sampling() const { return sampling_; }
    void SetSampling(const TextureSampling& s) { sampling_ = s; }

  private:
    std::string name_;
    int width_, height_;
    std::vector<std::uint8_t> rgba_;
    TextureSampling sampling_;
};

using TexturePtr = std::shared_ptr<const Texture>;

}  // namespace eng
