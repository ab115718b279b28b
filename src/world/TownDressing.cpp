/*
 * Fills a level with its props, signs and lamps, then keeps their glow and visibility up to date.
 * BuildDressing makes the scene objects and hands two components what they must change later:
 * TownLights gets shared materials, pool renderers and lamp lights, TownGraphics gets the props
 * that depend on the setting. From then on both look for a change in LateUpdate and return early
 * when there is none. Parts of one look share a material, so one SetColour there reaches all of
 * them.
 */
#include "src/world/TownDressing.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Colliders.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PointLight.h"
#include "engine/render/Renderer.h"
#include "src/core/SaveData.h"
#include "src/core/VariableMgr.h"
#include "src/world/GraphicsQuality.h"
#include "src/world/PropMeshes.h"
#include "src/world/SignBoard.h"
#include "src/world/SkyPalette.h"

namespace vornet::world {
namespace {

constexpr int kPropLayer = 17;  // like walls: blocks sight, culled with the buildings

// Parts by kind and variant, made once per build and shared by every prop of that look.
struct PartCache {
    std::map<std::pair<std::string, int>, std::vector<PropPart>> parts;
    std::map<std::string, eng::MaterialPtr> materials;

    // The returned reference stays good while later kinds are added, since std::map does not move
    // its entries. An empty list is kept as well, so an unknown kind is looked up once but still
    // comes back empty for each prop.
    const std::vector<PropPart>& Of(const std::string& kind, int variant) {
        auto key = std::make_pair(kind, variant);
        auto it = parts.find(key);
        if (it == parts.end()) it = parts.emplace(key, PropParts(kind, variant)).first;
        return it->second;
    }
    // The material name alone is the key: the first part that brings a name fixes its colour and
    // outline for later parts of that name.
    eng::MaterialPtr Material(const PropPart& p) {
        auto& m = materials[p.material];
        if (!m) {
            m = std::make_shared<eng::Material>(p.material, glm::vec4(p.colour, 1.0f));
            if (p.outline) {
                m->SetFloat("_Outline", 2.0f);
                m->SetColour("_OutlineColor", glm::vec4(0.12f, 0.12f, 0.14f, 1.0f));
            }
            if (p.role == PartRole::LightPool) m->SetColour(glm::vec4(p.colour, 0.0f));
        }
        return m;
    }
};

// The variant comes from the place in the whole prop list, not from a count of cars: a car at
// index 4 gets 4 % 3 = 1. Adding one prop earlier in the list therefore changes the look of the
// cars and blocks after it.
int VariantOf(const LevelProp& p, std::size_t index) {
    if (p.kind == "car" || p.kind == "block") return int(index % 3);
    return 0;
}

}  // namespace

void TownLights::LateUpdate() {
    TimeWeatherService* clock = VariableMgr::timeWeatherService.get();
    if (!clock) return;
    const SkyLook look =
        SkyAt(clock->dayFraction() * 24.0f, clock->weatherCode(), clock->temperature);
    // Lit after dusk, and in the dark of a storm.
    const float dark = std::max(look.night, look.lightIntensity < 0.4f ? 0.5f : 0.0f);
    // Both values are compared with what was last applied, not with the last frame, so a slow dusk
    // adds up until it passes 0.01. The starting -1 values force the first pass.
    if (std::fabs(dark - night) < 0.01f && std::fabs(look.night - pools_) < 0.01f) return;
    // In a daytime storm with night 0 and light intensity 0.3, dark is 0.5 while the pools stay at
    // 0: windows and lamps come on at half strength with no pools on the ground.
    night = dark;
    pools_ = look.night;
    const glm::vec4 warm(1.0f, 0.82f, 0.5f, 1.0f);
    if (windows) windows->SetColour("_Emission", warm * 0.85f * dark);
    if (lampGlow) lampGlow->SetColour("_Emission", glm::vec4(1.0f, 0.9f, 0.65f, 1) * 1.1f * dark);
    if (vendingGlow)
        vendingGlow->SetColour("_Emission", glm::vec4(0.5f, 0.55f, 0.6f, 1) * (0.3f + 0.6f * dark));
    // Pools of light show only against the night: by day they would read as puddles.
    const float pool = look.night;
    if (lightPool) {
        lightPool->SetColour(glm::vec4(1.0f, 0.82f, 0.5f, 0.3f * pool));
        lightPool->SetColour("_Emission", warm * 0.45f * pool);
    }
    for (auto& h : pools)
        if (eng::MeshRenderer* r = h.get()) r->SetEnabled(pool > 0.05f);
    for (auto& h : lamps)
        if (eng::PointLight* l = h.get()) l->intensity = 1.8f * dark;
}

void TownGraphics::Apply() {
    const int no = std::clamp(SaveData::GraphicsNo, 0, 2);
    // Called each frame, so the work is skipped unless the setting changed. A prop added to the
    // list later keeps its state until the next change.
    if (no == applied) return;
    applied = no;
    if (auto* r = engine().GetSystem<eng::Renderer>()) r->settings() = RenderSettingsFor(no);
    // Detail is the lowest setting that shows the prop: detail 2 is off at 0 and 1 and on at 2.
    for (Detailed& d : props)
        if (eng::GameObject* g = d.object.get()) g->SetActive(d.detail <= no);
}

eng::GameObject* BuildDressing(eng::Scene& scene, const LevelData& level, eng::GameObject* parent,
                               const std::map<std::string, eng::MaterialPtr>& levelMaterials) {
    eng::GameObject* root = scene.CreateGameObject("Dressing", &parent->transform());
    auto* lights = root->AddComponent<TownLights>();
    auto* graphics = root->AddComponent<TownGraphics>();
    if (auto it = levelMaterials.find("glass"); it != levelMaterials.end())
        lights->windows = it->second;
    // Colliders sit apart from the drawn props, which the graphics setting may switch off:
    // what the player bumps into never depends on the setting.
    eng::GameObject* solids = scene.CreateGameObject("PropColliders", &root->transform());
    PartCache cache;
    for (std::size_t i = 0; i < level.props.size(); ++i) {
        const LevelProp& p = level.props[i];
        const auto& parts = cache.Of(p.kind, VariantOf(p, i));
        if (parts.empty()) {
            eng::log::Warn("level: prop kind '{}' is unknown; not drawn", p.kind);
            continue;
        }
        eng::GameObject* g = scene.CreateGameObject(p.kind, &root->transform());
        g->SetLayer(kPropLayer);
        g->transform().SetPositionAndRotation(p.position, eng::math::Euler(0, p.yaw, 0));
        g->transform().SetLocalScale(p.scale);
        // The solid repeats the prop's position, yaw and scale because it is not its child; a
        // change to one must be made to the other.
        if (const std::optional<PropBox> box = PropCollider(p.kind)) {
            eng::GameObject* solid = scene.CreateGameObject(p.kind, &solids->transform());
            solid->SetLayer(kPropLayer);
            solid->transform().SetPositionAndRotation(p.position, eng::math::Euler(0, p.yaw, 0));
            solid->transform().SetLocalScale(p.scale);
            auto* c = solid->AddComponent<eng::BoxCollider>();
            c->SetCenter(box->centre);
            c->SetSize(box->size);
        }
        for (const PropPart& part : parts) {
            eng::GameObject* piece = scene.CreateGameObject(part.material, &g->transform());
            piece->SetLayer(kPropLayer);
            auto* r = piece->AddComponent<eng::MeshRenderer>(part.mesh, cache.Material(part));
            r->castShadows = part.castShadows;
            if (part.role == PartRole::LightPool) {
                lights->pools.push_back(r);
                r->SetEnabled(false);
            }
        }
        if (p.kind == "lamp") {
            eng::GameObject* head = scene.CreateGameObject("LampLight", &g->transform());
            head->transform().SetLocalPosition(kLampHead - glm::vec3(0, 0.4f, 0));
            auto* light = head->AddComponent<eng::PointLight>();
            light->range = 11.0f;
            light->intensity = 0.0f;
            lights->lamps.push_back(light);
        }
        // Detail 0 passes at every setting, so such props need no entry.
        if (p.detail > 0) graphics->props.push_back({g, p.detail});
    }
    // Done after the loop because a material exists only once some prop has used it. A level with
    // no vending machine leaves vendingGlow null, which LateUpdate checks for.
    for (auto& [name, m] : cache.materials) {
        if (name == "PropLampGlow") lights->lampGlow = m;
        if (name == "PropLampPool") lights->lightPool = m;
        if (name == "PropVendingFront") lights->vendingGlow = m;
    }

    // Signs: one board each, painted with its text the first time it is drawn.
    auto* painter = root->AddComponent<SignPainter>();
    const eng::MeshPtr board = SignBoardMesh();
    for (const LevelSign& s : level.signs) {
        eng::GameObject* g = scene.CreateGameObject("Sign " + s.text, &root->transform());
        g->SetLayer(kPropLayer);
        g->transform().SetPositionAndRotation(s.position, eng::math::Euler(0, s.yaw, 0));
        g->transform().SetLocalScale({s.size.x, s.size.y, 0.06f});
        auto* sign = g->AddComponent<SignBoard>();
        sign->text = s.text;
        sign->size = s.size;
        sign->colour = s.colour;
        sign->ink = s.ink;
        sign->painter = painter;
        // Each sign has its own material, since each shows its own text; only the board mesh is
        // shared.
        sign->material = std::make_shared<eng::Material>("Sign", glm::vec4(s.colour, 1.0f));
        g->AddComponent<eng::MeshRenderer>(board, sign->material)->castShadows = false;
    }
    return root;
}

}  // namespace vornet::world
