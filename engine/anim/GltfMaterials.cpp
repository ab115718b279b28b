// Materials of the glTF reader, mapped onto the toon material (engine/render/Material.h):
// base colour factor and texture (PNG or JPEG, decoded here with stb; its sampler's wrap and
// filter), emissive colour, alpha mode (OPAQUE drops alpha, MASK cuts at the cutoff, BLEND
// draws blended), double-sided, and `extras.outline` as the outline width. Metal, roughness,
// normal and occlusion maps have no place in toon shading and are left out.
#include <fmt/format.h>

#include <stb_image.h>

#include <algorithm>
#include <cmath>

#include "engine/anim/GltfInternal.h"

namespace eng::anim::gltf {

namespace {

// Images larger than this are refused before stb allocates their pixels.
constexpr int kMaxTextureSide = 8192;
// Both limits apply: 8192 x 2048 pixels is exactly at this one and passes, while 8192 x 4096 is
// refused although each side is allowed.
constexpr long kMaxTexturePixels = 4096L * 4096L;

// Without a sampler the texture keeps TextureSampling's defaults. A sampler index past the end
// must have been refused already, which CheckIndices does before any material is read.
TextureSampling Sampling(const tg::Model& m, int sampler) {
    TextureSampling s;
    if (sampler < 0) return s;
    const tg::Sampler& src = m.samplers[sampler];
    auto wrap = [](int w) {
        return w == TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE     ? TextureSampling::Wrap::Clamp
               : w == TINYGLTF_TEXTURE_WRAP_MIRRORED_REPEAT ? TextureSampling::Wrap::Mirror
                                                            : TextureSampling::Wrap::Repeat;
    };
    s.wrapU = wrap(src.wrapS);
    s.wrapV = wrap(src.wrapT);
    // The magnifying filter alone decides on nearest sampling, and the minifying one alone on
    // mipmaps. Only plain NEAREST and LINEAR turn mipmaps off, so a sampler that leaves minFilter
    // unset gets them.
    s.nearest = src.magFilter == TINYGLTF_TEXTURE_FILTER_NEAREST;
    s.mipmaps = src.minFilter != TINYGLTF_TEXTURE_FILTER_NEAREST &&
                src.minFilter != TINYGLTF_TEXTURE_FILTER_LINEAR;
    return s;
}

// The encoded bytes of an image: embedded (a buffer view or a data URI, kept by the reader as
// they were) or a file beside the model.
bool ImageBytes(const tg::Image& img, int index, const SidecarReader& sidecars,
                std::vector<unsigned char>& out, std::string& err) {
    // Bytes the loader already holds win over the uri. An image in a data URI therefore leaves
    // here and never reaches OutsideFolder, which would refuse it for its colon.
    if (!img.image.empty()) {
        out = img.image;
        return true;
    }
    if (img.uri.empty()) {
        err = fmt::format("image {} has no data", index);
        return false;
    }
    if (OutsideFolder(img.uri)) {
        err = fmt::format("image file '{}' is outside the model's folder", img.uri);
        return false;
    }
    // An empty `sidecars` means the caller allows no outside files, which gets its own message,
    // apart from that of a file that could not be read.
    std::optional<std::string> bytes = sidecars ? sidecars(img.uri) : std::nullopt;
    if (!bytes) {
        err = sidecars ? fmt::format("image file '{}' cannot be read", img.uri)
                       : fmt::format("image file '{}': this model must be self-contained", img.uri);
        return false;
    }
    out.assign(bytes->begin(), bytes->end());
    return true;
}

// Checks run from cheap to costly: find the bytes, read the size from the image header, and only
// then decode the pixels. Returns null with `err` set on failure. The texture and source indices
// are used as they are, so CheckIndices must have run.
TexturePtr DecodeImage(const tg::Model& m, int texture, const SidecarReader& sidecars,
                       std::string& err) {
    const tg::Texture& t = m.textures[texture];
    if (t.source < 0) {
        err = fmt::format("texture {} has no image", texture);
        return nullptr;
    }
    const tg::Image& img = m.images[t.source];
    std::vector<unsigned char> bytes;
    if (!ImageBytes(img, t.source, sidecars, bytes, err)) return nullptr;
    // A data URI holds the whole image as text, so messages name such an image by its number
    // instead.
    const std::string label = img.uri.empty() || img.uri.starts_with("data:")
                                  ? fmt::format("image {}", t.source)
                                  : fmt::format("image '{}'", img.uri);
    // stb takes the length as an int, so a longer buffer would be cut or turn negative in the
    // casts below.
    if (bytes.size() > std::size_t(std::numeric_limits<int>::max())) {
        err = fmt::format("{} is too large", label);
        return nullptr;
    }
    int w = 0, h = 0, n = 0;
    // Reads only the header, so that the size limits can be applied before memory is taken for the
    // pixels.
    if (!stbi_info_from_memory(bytes.data(), int(bytes.size()), &w, &h, &n)) {
        err = fmt::format("{} cannot be decoded (PNG and JPEG are read): {}", label,
                          stbi_failure_reason());
        return nullptr;
    }
    // The sides are tested first, so the product is at most 8192 * 8192 = 67,108,864 and fits even
    // a 32-bit long.
    if (w <= 0 || h <= 0 || w > kMaxTextureSide || h > kMaxTextureSide ||
        long(w) * long(h) > kMaxTexturePixels) {
        err = fmt::format("{} is {}x{} pixels, larger than a texture may be", label, w, h);
        return nullptr;
    }
    // The final 4 makes stb return RGBA whatever the file holds, and the copy below counts on four
    // bytes per pixel. `n` receives the file's own channel count and is not used.
    stbi_uc* px = stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &n, 4);
    if (!px) {
        err = fmt::format("{} cannot be decoded: {}", label, stbi_failure_reason());
        return nullptr;
    }
    // The pixels belong to stb and must go back through stbi_image_free, so they are copied first.
    std::vector<std::uint8_t> rgba(px, px + std::size_t(w) * std::size_t(h) * 4);
    stbi_image_free(px);
    auto tex =
        std::make_shared<Texture>(img.name.empty() ? label : img.name, w, h, std::move(rgba));
    tex->SetSampling(Sampling(m, t.sampler));
    return tex;
}

// NaN and infinity take the fallback instead of being clamped: 1 for base colour, which leaves it
// untinted, and 0 for emission, which leaves it dark.
float Clamped(double v, float fallback) {
    return std::isfinite(v) ? std::clamp(float(v), 0.0f, 1.0f) : fallback;
}

}  // namespace

// Adds exactly one material per glTF material, in file order, because ReadModel looks them up by
// their glTF index.
bool ReadMaterials(const tg::Model& m, const SidecarReader& sidecars, ModelAsset& out,
                   std::string& err) {
    // Each texture is decoded once, however many materials use it.
    std::vector<TexturePtr> textures(m.textures.size());
    for (std::size_t i = 0; i < m.materials.size(); ++i) {
        const tg::Material& src = m.materials[i];
        const std::string name = src.name.empty() ? fmt::format("material{}", i) : src.name;
        glm::vec4 c(1.0f);
        const auto& f = src.pbrMetallicRoughness.baseColorFactor;
        if (f.size() == 4)
            for (int k = 0; k < 4; ++k)
                c[k] = Clamped(f[k], 1.0f);
        if (src.alphaMode != "MASK" && src.alphaMode != "BLEND") c.a = 1.0f;  // OPAQUE
        auto mat = std::make_shared<Material>(name, c);
        // The floor of 0.001 keeps _Cutoff above zero on a masked material, even when the file
        // asks for 0.
        if (src.alphaMode == "MASK")
            mat->SetFloat("_Cutoff", std::isfinite(src.alphaCutoff)
                                         ? std::max(float(src.alphaCutoff), 1e-3f)
                                         : 0.5f);
        if (src.alphaMode == "BLEND") mat->SetFloat("_Blend", 1.0f);
        if (src.doubleSided) mat->SetFloat("_DoubleSided", 1.0f);
        if (src.emissiveFactor.size() == 3) {
            const glm::vec4 e(Clamped(src.emissiveFactor[0], 0.0f),
                              Clamped(src.emissiveFactor[1], 0.0f),
                              Clamped(src.emissiveFactor[2], 0.0f), 1.0f);
            // Black emission is the glTF default and adds no light, so the property is left unset.
            if (e.r + e.g + e.b > 0.0f) mat->SetColour("_Emission", e);
        }
        const tg::TextureInfo& base = src.pbrMetallicRoughness.baseColorTexture;
        if (base.index >= 0) {
            // A reference into the list, so the decoded texture is stored for later materials. The
            // list is keyed by texture, not image: two textures with different samplers over one
            // image are decoded separately and keep their own sampling.
            TexturePtr& tex = textures[base.index];
            if (!tex) tex = DecodeImage(m, base.index, sidecars, err);
            // DecodeImage has filled `err`; one unreadable image fails the whole model.
            if (!tex) return false;
            mat->SetTexture("_MainTex", tex);
            if (base.texCoord != 0)
                out.warnings.push_back(fmt::format(
                    "material '{}' reads its texture through TEXCOORD_{}; TEXCOORD_0 is used", name,
                    base.texCoord));
        }
        if (src.extras.IsObject() && src.extras.Has("outline")) {
            const tg::Value& o = src.extras.Get("outline");
            if (o.IsNumber() && std::isfinite(o.GetNumberAsDouble()))
                mat->SetFloat("_Outline", std::max(0.0f, float(o.GetNumberAsDouble())));
        }
        out.materials.push_back(std::move(mat));
    }
    // Textures that no material uses were never decoded and are left out, so positions here need
    // not match glTF's: if texture 1 of three is unused, texture 2 ends up at position 1.
    out.textures.clear();
    for (TexturePtr& t : textures)
        if (t) out.textures.push_back(std::move(t));
    return true;
}

}  // namespace eng::anim::gltf
