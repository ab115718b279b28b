// The whole model reader under libFuzzer (.glb and .gltf text, with its files beside it,
// images decoded): any bytes must either read as a model or be refused with a reason, never
// crash or read out of bounds. A model that reads must hold together: every skin joint and mesh
// node is a joint of the skeleton, every index is inside its mesh. A .gltf's files come from
// the input itself: the last quarter of it stands for any file it names.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "engine/anim/GltfReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string beside(bytes.substr(bytes.size() - bytes.size() / 4));
    eng::anim::ModelAssetPtr m = eng::anim::ReadModel(
        bytes, "fuzz", [&](std::string_view) { return std::optional<std::string>(beside); }, error);
    if (!m) {
        if (error.empty()) std::abort();
        return 0;
    }
    const int joints = m->skeleton.jointCount();
    for (const auto& skin : m->skins)
        for (int j : skin.joints)
            if (j < 0 || j >= joints) std::abort();
    for (const auto& nm : m->meshes) {
        if (nm.joint < 0 || nm.joint >= joints) std::abort();
        for (const auto& p : nm.primitives) {
            const std::size_t n =
                p.mesh ? p.mesh->vertices().size() : p.skinnedMesh->vertices().size();
            for (std::uint32_t i : p.mesh ? p.mesh->indices() : p.skinnedMesh->indices())
                if (i >= n) std::abort();
        }
    }
    return 0;
}
