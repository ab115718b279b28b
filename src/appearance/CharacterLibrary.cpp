/*
 * Turns the "Model/Looks" list into named templates that build characters on demand. Register
 * fills the process-wide lists and gives the engine closures, which run later: BuildBody for
 * bodies, BuildPiece for hair and accessories, while a parts holder only carries the path lists
 * that name those pieces. Both builders take the model from the animation system and go back to
 * the .glb through ReadGlb for the data that model leaves out. Bodies read the face lists when
 * built, not when registered, so the shared state must still be filled by then.
 */
#include "src/appearance/CharacterLibrary.h"

#include <stb_image.h>
#include <cstring>
#include <nlohmann/json.hpp>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ModelCache.h"
#include "engine/anim/SpringBone.h"
#include "engine/anim/SpringCollider.h"
#include "engine/platform/Resources.h"
#include "src/appearance/FaceTextureChange.h"
#include "src/appearance/NpcFaceTexChange.h"
#include "src/appearance/NpcPartsScript.h"
#include "src/appearance/Parts.h"
#include "src/appearance/PlayerBoneHead.h"
#include "src/appearance/PlayerPartsScript.h"
#include "src/appearance/Swap_Tex.h"
#include "src/platform/ProcessState.h"

namespace vornet {

CharacterLibraryState CharacterLibrary::processWide;
namespace {

// Assigning an empty state clears the members in place, so the references bodies, faces,
// blinkFaces, textures and loaded stay bound to them. With loaded false again, the next Register
// reads the list afresh.
const ProcessState kReset{[] { CharacterLibrary::processWide = {}; }};

using Json = nlohmann::json;

std::string Stem(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A .glb's document and binary chunk, for what the engine's model reader leaves to the game:
// node extras (springs, cloth, colliders) and the embedded clothes palette.
struct Glb {
    Json doc;
    std::string bin;
};

// A GLB opens with a 12-byte header, then the JSON chunk's length and type at 4 bytes apiece, so
// the JSON text begins at byte 20. A missing or short file, or a length running past the end,
// yields an empty Glb, whose null doc answers false to contains().
Glb ReadGlb(const std::string& path) {
    Glb g;
    auto bytes = eng::Resources::LoadBytes(path + ".glb");
    if (!bytes || bytes->size() < 20) return g;
    std::uint32_t len = 0;
    std::memcpy(&len, bytes->data() + 12, 4);
    if (len > bytes->size() - 20) return g;
    // With exceptions turned off, broken JSON comes back as a discarded value; that or a
    // non-object becomes an empty object, so lookups by key stay valid.
    g.doc = Json::parse(bytes->substr(20, len), nullptr, false);
    if (g.doc.is_discarded() || !g.doc.is_object()) g.doc = Json::object();
    // The 8 bytes skipped are the binary chunk's own length and type: a JSON length of 1000 puts
    // the data at 20 + 1000 + 8 = 1028. A file that ends sooner leaves bin empty.
    const std::size_t binAt = 20 + std::size_t(len) + 8;
    if (binAt <= bytes->size()) g.bin = bytes->substr(binAt);
    return g;
}

// Keyed by node name, so the result runs in name order, not file order, and when two nodes share a
// name the later one's extras win.
std::map<std::string, Json> NodeExtras(const Glb& g) {
    std::map<std::string, Json> out;
    if (!g.doc.contains("nodes") || !g.doc["nodes"].is_array()) return out;
    for (const Json& n : g.doc["nodes"])
        if (n.is_object() && n.contains("extras") && n.contains("name") && n["name"].is_string())
            out[n["name"].get<std::string>()] = n["extras"];
    return out;
}

// The embedded PNG image called `name`, decoded; null when absent or damaged.
eng::TexturePtr EmbeddedTexture(const Glb& g, const std::string& name) {
    if (!g.doc.contains("images") || !g.doc.contains("bufferViews")) return nullptr;
    for (const Json& img : g.doc["images"]) {
        if (!img.is_object() || img.value("name", "") != name || !img.contains("bufferView"))
            continue;
        const Json& views = g.doc["bufferViews"];
        const std::size_t v = img["bufferView"].get<std::size_t>();
        if (v >= views.size()) return nullptr;
        const std::size_t off = views[v].value("byteOffset", std::size_t(0));
        const std::size_t len = views[v].value("byteLength", std::size_t(0));
        // Testing off first keeps the unsigned subtraction from wrapping. With 100 bytes in bin,
        // off 90 and len 20 are refused because 20 > 10.
        if (off > g.bin.size() || len > g.bin.size() - off) return nullptr;
        int w = 0, h = 0, n = 0;
        stbi_uc* px = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(g.bin.data() + off),
                                            int(len), &w, &h, &n, 4);
        if (!px) return nullptr;
        // The decoder was asked for four channels, so the buffer holds w * h * 4 bytes whatever n
        // reports about the file. The pixels are copied before that buffer is freed.
        std::vector<std::uint8_t> rgba(px, px + std::size_t(w) * std::size_t(h) * 4);
        stbi_image_free(px);
        return std::make_shared<eng::Texture>(name, w, h, std::move(rgba));
    }
    return nullptr;
}

// A missing key or a non-number gives the fallback, so passing a component's current value keeps
// its default.
float Num(const Json& j, const char* key, float fallback) {
    return j.contains(key) && j[key].is_number() ? j[key].get<float>() : fallback;
}

// A piece (hair or accessory): the model, its root's pose moved onto the template's pose so
// that the holder can place it, and the springs, cloth and colliders its nodes ask for.
eng::GameObject* BuildPiece(eng::Scene& s, const std::string& path) {
    auto& sys = eng::anim::AnimationSystem::Of(s.engine());
    eng::anim::ModelAssetPtr model = sys.models().Load(path);
    if (!model) return nullptr;
    eng::GameObject* root = eng::anim::Instantiate(s, *model, Stem(path));
    if (!root->transform().children().empty()) {
        eng::Transform& inner = *root->transform().children().front();
        // The pose is recorded before it is cleared; the other order would store the identity.
        // Only the root's first child is treated this way.
        PartTemplates::poses[path] = {inner.localPosition(), inner.localRotation(),
                                      inner.localScale()};
        inner.SetLocalPosition(glm::vec3(0));
        inner.SetLocalRotation(glm::quat(1, 0, 0, 0));
        inner.SetLocalScale(glm::vec3(1));
    }
    std::vector<eng::anim::SpringBone*> chains;
    std::vector<eng::Handle<eng::anim::SpringCollider>> colliders;
    for (auto& [name, extras] : NodeExtras(ReadGlb(path))) {
        eng::GameObject* node = root->FindDeep(name, true);
        if (!node) continue;
        // Cloth runs on the same spring component as hair; a node with both entries gets two of
        // them.
        for (const char* kind : {"springBone", "cloth"}) {
            if (!extras.contains(kind)) continue;
            const Json& p = extras[kind];
            auto* b = node->AddComponent<eng::anim::SpringBone>();
            b->stiffness = Num(p, "stiffness", b->stiffness);
            b->drag = Num(p, "drag", b->drag);
            // The file's gravity is a multiplier: 0.5 gives -4.905 on y, and a missing value
            // counts as 1.
            b->gravity = glm::vec3(0, -9.81f * Num(p, "gravity", 1.0f), 0);
            b->radius = Num(p, "hitRadius", b->radius);
            chains.push_back(b);
        }
        if (extras.contains("collider")) {
            const Json& c = extras["collider"];
            auto* col = node->AddComponent<eng::anim::SpringCollider>();
            col->shape = c.value("shape", "") == "capsule"
                             ? eng::anim::SpringCollider::Shape::Capsule
                             : eng::anim::SpringCollider::Shape::Sphere;
            col->radius = Num(c, "radius", col->radius);
            col->height = Num(c, "height", 0.0f);
            colliders.emplace_back(col);
        }
    }
    // Waits until the loop is done, because a collider's node may come after the chain that needs
    // it. All chains of the piece share all its colliders.
    for (auto* b : chains)
        b->colliders = colliders;
    return root;
}

// The player test comes first, so a player body ignores its kind; "Npc" and unlisted kinds reach
// the last line.
const char* ControllerOf(const std::string& kind, bool player) {
    if (player) return "Anim/Controllers/Player";
    if (kind == "Female" || kind == "Male") return "Anim/Controllers/Student";
    if (kind == "Sensei") return "Anim/Controllers/Sensei";
    if (kind == "Police") return "Anim/Controllers/Police";
    if (kind == "ClubLeader") return "Anim/Controllers/ClubLeader";
    if (kind == "Cat") return "Anim/Controllers/Cat";
    return "Anim/Controllers/Npc";
}

// A body model's clothes palette, read from its file the first time it is asked for.
const eng::TexturePtr& BodyTexture(const std::string& path) {
    // A null result is stored too, so a body without a readable palette is not searched again. The
    // returned reference survives later inserts into the map, but not a reset of processWide.
    auto tex = CharacterLibrary::textures.find(path);
    if (tex == CharacterLibrary::textures.end())
        tex = CharacterLibrary::textures.emplace(path, EmbeddedTexture(ReadGlb(path), "Clothes"))
                  .first;
    return tex->second;
}

eng::GameObject* BuildBody(eng::Scene& s, const std::string& path, const std::string& kind,
                           int gender, bool player) {
    auto& sys = eng::anim::AnimationSystem::Of(s.engine());
    eng::anim::ModelAssetPtr model = sys.models().Load(path);
    if (!model) return nullptr;
    eng::GameObject* root = eng::anim::Instantiate(s, *model, Stem(path));
    root->AddComponent<eng::anim::Animator>()->Setup(
        model, sys.LoadController(ControllerOf(kind, player)));
    // The clothes' colours are a palette texture; copies of a body share one textured material.
    const eng::TexturePtr& tex = BodyTexture(path);
    eng::GameObject* bodyMesh = root->FindDeep("Body", true);
    if (tex && bodyMesh)
        for (eng::MaterialPtr* m : MeshMaterials(*bodyMesh))
            if (*m && (*m)->name() == "Clothes") *m = MaterialVariants::WithTexture(*m, tex);
    // A cat stops here, with an animator but no parts script, face lists or blinking.
    if (kind == "Cat") return root;
    eng::GameObject* th = root->FindDeep("TransHead", true);
    eng::GameObject* tb = root->FindDeep("TransBody", true);
    eng::GameObject* tp = root->FindDeep("TransHip", true);
    // Gender 0 picks the female holder, any other value the male one. An NPC's script learns the
    // gender only through this name.
    const std::string holder = gender ? "PartsHolder/Male" : "PartsHolder/Female";
    if (player) {
        auto* ps = root->AddComponent<PlayerPartsScript>();
        ps->GenderNo = gender, ps->ScriptObj = holder;
        ps->TransHead = th, ps->TransBody = tb, ps->TransHip = tp;
    } else {
        auto* ps = root->AddComponent<NpcPartsScript>();
        ps->ScriptObj = holder;
        ps->TransHead = th, ps->TransBody = tb, ps->TransHip = tp;
    }
    if (eng::GameObject* mesh = root->FindDeep("Body", true)) {
        if (player) {
            auto* f = mesh->AddComponent<FaceTextureChange>();
            f->TexList = CharacterLibrary::faces, f->BlinkList = CharacterLibrary::blinkFaces;
            f->gender = gender;
        } else {
            auto* f = mesh->AddComponent<NpcFaceTexChange>();
            f->TexList = CharacterLibrary::faces, f->BlinkList = CharacterLibrary::blinkFaces;
        }
        auto* blink = mesh->AddComponent<Swap_Tex>();
        if (!CharacterLibrary::faces.empty()) blink->Face1 = CharacterLibrary::faces[0];
        if (!CharacterLibrary::blinkFaces.empty()) blink->Face2 = CharacterLibrary::blinkFaces[0];
    }
    return root;
}

// A non-string entry becomes "" instead of being dropped, so later ones keep their index: ["a", 5,
// "b"] leaves "b" at 2. Anything but an array gives an empty list.
std::vector<std::string> Texts(const Json& list) {
    std::vector<std::string> out;
    if (list.is_array())
        for (const Json& e : list)
            out.push_back(e.is_string() ? e.get<std::string>() : "");
    return out;
}

}  // namespace

// The loaded flag belongs to the process but the templates to one engine, so both are tested: a
// second engine finds loaded true, lacks the holder, and goes through the whole registration.
bool CharacterLibrary::Register(eng::Engine& engine) {
    // Once per engine: the templates live in the engine's registry.
    if (loaded && engine.prefabs().Has("PartsHolder/Female")) return true;
    auto looks = eng::Resources::Load("Model/Looks");
    if (!looks) {
        eng::log::Warn("CharacterLibrary: no generated looks; characters stay figures");
        return false;
    }
    const Json j = Json::parse(looks->dump());
    // The loops below append, so without this a second engine's run would double the lists. It
    // follows the check for missing looks, so that failure leaves the earlier state alone.
    processWide = {};
    for (const std::string& f : Texts(j.value("faces", Json())))
        faces.push_back(eng::Texture::Load(f));
    for (const std::string& f : Texts(j.value("blinkFaces", Json())))
        blinkFaces.push_back(eng::Texture::Load(f));

    eng::Prefabs& prefabs = engine.prefabs();
    // Kept in a named variable because items() refers to the object it is called on; before C++23
    // a temporary would be gone when the loop starts.
    const Json allBodies = j.value("bodies", Json::object());
    for (auto& [kind, list] : allBodies.items()) {
        for (const Json& b : list) {
            const std::string path = b.value("model", "");
            const int gender = b.value("gender", 0);
            // The position in this list is the costume number, so the file's order matters.
            bodies[kind].push_back(path);
            for (bool player : {false, true})
                prefabs.Register((player ? "PlayerBody:" : "NpcBody:") + path,
                                 [path, kind, gender, player](eng::Scene& s) {
                                     return BuildBody(s, path, kind, gender, player);
                                 });
        }
    }
    const Json& hair = j.value("hair", Json::object());
    for (const char* g : {"Female", "Male"})
        for (const char* list : {"HairList", "NoBoneHairList"})
            for (const std::string& path : Texts(hair.value(g, Json::object()).value(list, Json())))
                prefabs.Register(path, [path](eng::Scene& s) { return BuildPiece(s, path); });
    const std::vector<std::string> acc = Texts(j.value("accessories", Json()));
    // Empty entries get no template but stay in acc, so the indices of MeganeList still match the
    // file.
    for (const std::string& path : acc)
        if (!path.empty())
            prefabs.Register(path, [path](eng::Scene& s) { return BuildPiece(s, path); });

    std::vector<eng::MaterialPtr> palette;
    const Json colours = j.value("hairColors", Json::array());
    for (const Json& c : colours) {
        // An entry that is not an array of four still adds a material, uncoloured here, so the
        // colours after it keep their index.
        auto m = std::make_shared<eng::Material>("HairColor");
        if (c.is_array() && c.size() == 4)
            m->SetColour(glm::vec4(c[0].get<float>(), c[1].get<float>(), c[2].get<float>(),
                                   c[3].get<float>()));
        palette.push_back(m);
    }
    // The closures copy their lists, as they outlive this call. The palette holds shared pointers,
    // so both holders use the same Material objects.
    for (int gender : {0, 1}) {
        const Json& lists = hair.value(gender ? "Male" : "Female", Json::object());
        std::vector<std::string> withBones = Texts(lists.value("HairList", Json()));
        std::vector<std::string> noBones = Texts(lists.value("NoBoneHairList", Json()));
        prefabs.Register(gender ? "PartsHolder/Male" : "PartsHolder/Female", [=](eng::Scene& s) {
            eng::GameObject* g = s.CreateGameObject("PartsHolder");
            auto* h = g->AddComponent<PlayerBoneHead>();
            h->GenderNo = gender;
            h->HairList = withBones;
            h->NoBoneHairList = noBones;
            h->HairColor = palette;
            h->MeganeList = acc;
            return g;
        });
    }
    // Set last: an exception on the way leaves it false, and the next call starts over.
    loaded = true;
    return true;
}

void CharacterLibrary::Preload(eng::Engine& engine, std::string_view templateName) {
    for (std::string_view prefix : {std::string_view("NpcBody:"), std::string_view("PlayerBody:")})
        if (templateName.starts_with(prefix)) {
            const std::string path(templateName.substr(prefix.size()));
            // The palette is read only if the model loads. Register empties textures when it runs
            // in full, so a palette preloaded before that is read again.
            if (eng::anim::AnimationSystem::Of(engine).models().Load(path)) BodyTexture(path);
            return;
        }
}

// An unknown kind, or a call before Register, gives an empty list; find() avoids adding the kind
// to the map.
std::vector<std::string> CharacterLibrary::NpcBodies(std::string_view kind) {
    std::vector<std::string> out;
    if (auto it = bodies.find(kind); it != bodies.end())
        for (const std::string& p : it->second)
            out.push_back("NpcBody:" + p);
    return out;
}

// Runs in the same order as NpcBodies, so one index names the same model in both lists.
std::vector<std::string> CharacterLibrary::PlayerBodies(std::string_view kind) {
    std::vector<std::string> out;
    if (auto it = bodies.find(kind); it != bodies.end())
        for (const std::string& p : it->second)
            out.push_back("PlayerBody:" + p);
    return out;
}

}  // namespace vornet
