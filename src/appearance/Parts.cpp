#include "src/appearance/Parts.h"

#include <fmt/format.h>
#include <functional>
#include <memory>

#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "src/platform/ProcessState.h"

namespace vornet {
namespace {

struct VariantState {
    // Key: source material, change; the entry keeps its source alive so no key ever dangles.
    std::map<std::pair<const eng::Material*, std::string>,
             std::pair<eng::MaterialPtr, eng::MaterialPtr>>
        variants;
    // Each variant's source and the property its change sets ("tex", "col", "f:<name>").
    std::map<const eng::Material*, std::pair<eng::MaterialPtr, std::string>> origins;
};
// Process-wide (src/platform/ProcessState.h).
VariantState g_variants;
const ProcessState kResetVariants{[] { g_variants = VariantState{}; }};

eng::MaterialPtr Variant(eng::MaterialPtr src, const std::string& property, const std::string& key,
                         const std::function<void(eng::Material&)>& change) {
    if (!src) return src;
    // A change of the property a variant itself changed is made to the variant's source: a
    // face that blinks sets its texture to the closed eyes and back all day, and a variant of
    // a variant each time would make a new material every blink, kept for good.
    for (auto o = g_variants.origins.find(src.get());
         o != g_variants.origins.end() && o->second.second == property;
         o = g_variants.origins.find(src.get()))
        src = o->second.first;
    auto k = std::make_pair(src.get(), key);
    if (auto it = g_variants.variants.find(k); it != g_variants.variants.end())
        return it->second.second;
    auto copy = std::make_shared<eng::Material>(*src);
    change(*copy);
    g_variants.variants.emplace(k, std::make_pair(src, copy));
    g_variants.origins.emplace(copy.get(), std::make_pair(src, property));
    return copy;
}

// The material slot of the renderer on `g`, skinned or not.
eng::MaterialPtr* Slot(eng::GameObject& g) {
    if (auto* r = g.GetComponent<eng::MeshRenderer>()) return &r->material;
    if (auto* r = g.GetComponent<eng::SkinnedMeshRenderer>()) return &r->material;
    return nullptr;
}

bool HasRenderer(eng::GameObject& g) {
    return Slot(g) != nullptr;
}

// Depth first: the object itself, then each child's whole subtree in order, so a deep mesh under
// the first child wins over a shallow one under the second.
eng::GameObject* FirstWithRenderer(eng::GameObject& g) {
    if (HasRenderer(g)) return &g;
    for (eng::Transform* ch : g.transform().children())
        if (eng::GameObject* r = FirstWithRenderer(ch->gameObject())) return r;
    return nullptr;
}

}  // namespace

PartTemplatesState PartTemplates::processWide;

namespace {
const ProcessState kResetTemplates{[] { PartTemplates::processWide = {}; }};
}  // namespace

// An unrecorded name yields a default pose, not an error.
TemplatePose PartTemplates::PoseOf(std::string_view name) {
    auto it = poses.find(name);
    return it == poses.end() ? TemplatePose{} : it->second;
}

eng::GameObject* AttachPart(eng::Component& owner, std::string_view name, std::string_view poseOf,
                            const eng::Transform& at, eng::Transform& bone) {
    eng::GameObject* g = owner.engine().prefabs().Instantiate(owner.scene(), name, at.position(),
                                                              at.rotation(), &bone);
    if (!g) return nullptr;
    // The pose is recorded when a template is first built. The bone-less hair takes the pose of
    // its spring-bone twin, which a scene that never builds the twin (the town without hair
    // physics) has not recorded; the twins are placed identically, so the piece's own pose is
    // the same one.
    const auto known = PartTemplates::poses.find(poseOf);
    const TemplatePose pose =
        known != PartTemplates::poses.end() ? known->second : PartTemplates::PoseOf(name);
    // The instance was placed at the world position of `at`; these three calls replace that
    // placement, so the result depends on the bone and the pose alone.
    g->transform().SetLocalPosition(pose.position);
    g->transform().SetLocalRotation(pose.rotation);
    g->transform().SetLocalScale(pose.scale);
    return g;
}

// Wraps any number into 0 to n-1. C++ keeps the sign in %, hence the added n: for n = 5, -1 gives
// -1, then 4, and 7 gives 2. n must be above zero.
int FoldIndex(int no, int n) {
    return ((no % n) + n) % n;
}

// Material 0 is on the object itself and the rest on direct children, so "Body" is followed by
// "Body#1" and "Body#2". The pointers lead into the renderers and hold only while those live.
std::vector<eng::MaterialPtr*> MeshMaterials(eng::GameObject& meshObject) {
    std::vector<eng::MaterialPtr*> out;
    if (eng::MaterialPtr* m = Slot(meshObject)) out.push_back(m);
    for (int i = 1;; ++i) {
        const std::string child = fmt::format("{}#{}", meshObject.name(), i);
        eng::GameObject* g = nullptr;
        for (eng::Transform* ch : meshObject.transform().children())
            if (ch->gameObject().name() == child) g = &ch->gameObject();
        eng::MaterialPtr* m = g ? Slot(*g) : nullptr;
        // The first gap ends the list: without "Body#1", a "Body#2" is not reached.
        if (!m) break;
        out.push_back(m);
    }
    return out;
}

eng::GameObject* FirstMeshObject(eng::GameObject& root) {
    return FirstWithRenderer(root);
}

eng::MaterialPtr MaterialVariants::WithTexture(const eng::MaterialPtr& src,
                                               const eng::TexturePtr& tex) {
    return Variant(src, "tex", fmt::format("tex:{}", static_cast<const void*>(tex.get())),
                   [&](eng::Material& m) { m.SetTexture("_MainTex", tex); });
}

eng::MaterialPtr MaterialVariants::WithColour(const eng::MaterialPtr& src, glm::vec4 c) {
    return Variant(src, "col", fmt::format("col:{},{},{},{}", c.r, c.g, c.b, c.a),
                   [&](eng::Material& m) { m.SetColour(c); });
}

eng::MaterialPtr MaterialVariants::WithFloat(const eng::MaterialPtr& src, std::string_view prop,
                                             float v) {
    return Variant(src, fmt::format("f:{}", prop), fmt::format("f:{}={}", prop, v),
                   [&](eng::Material& m) { m.SetFloat(prop, v); });
}

std::size_t MaterialVariants::Count() {
    return g_variants.variants.size();
}

}  // namespace vornet
