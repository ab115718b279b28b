/*
 * Hangs a held item on a student model's bones and relays the model's animation events to the
 * student's GirlAI. Awake looks up the bones and enters the handlers in the object's event table;
 * CreateItem then supplies the owner and the item number. The handlers reach the owner through one
 * check, so an event that comes too early or too late is dropped.
 */
#include "src/behaviour/StudentWeapon.h"

#include "engine/anim/AnimationEvents.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "src/appearance/Parts.h"
#include "src/behaviour/FigureLibrary.h"
#include "src/behaviour/GirlAI.h"

namespace vornet {

namespace {

struct ItemLook {
    const char* name;
    glm::vec3 size;
    glm::vec3 colour;
    TemplatePose pose;  // under its bone
};
// The bag hangs behind the left shoulder, the phone lies in the right hand.
const ItemLook kItems[] = {
    {"StudentBag", {0.32f, 0.26f, 0.1f}, {0.28f, 0.17f, 0.1f}, {{0.05f, -0.25f, -0.16f}}},
    {"StudentPhone", {0.07f, 0.012f, 0.14f}, {0.08f, 0.08f, 0.1f}, {{0.06f, -0.02f, 0.03f}}},
};

// Falls back to the model itself when the bone is missing, so a student without a skeleton still
// has a place for its items.
eng::GameObject* Bone(eng::GameObject& model, const char* name) {
    eng::GameObject* b = model.FindDeep(name, true);
    return b ? b : &model;
}

}  // namespace

void StudentWeapon::RegisterItems(eng::Engine& engine) {
    for (const ItemLook& item : kItems) {
        // Written on every call, before the check below, because the pose table is separate from
        // the engine's prefabs: an engine that already has the template still gets its pose.
        PartTemplates::poses[item.name] = item.pose;
        if (engine.prefabs().Has(item.name)) continue;
        eng::MeshPtr mesh = eng::primitives::Box(item.size);
        eng::MaterialPtr mat = FigureLibrary::Colour(item.colour);
        // The mesh and material are built once and captured, so all copies of an item share them.
        engine.prefabs().Register(item.name, [mesh, mat, name = item.name](eng::Scene& s) {
            eng::GameObject* g = s.CreateGameObject(name);
            g->AddComponent<eng::MeshRenderer>(mesh, mat);
            return g;
        });
    }
}

void StudentWeapon::Awake() {
    RegisterItems(engine());
    HeadTrans = Bone(gameObject(), "Head");
    LeftShoulderTrans = Bone(gameObject(), "LeftShoulder");
    RightHandTrans = Bone(gameObject(), "RightHand");
    RightFootTrans = Bone(gameObject(), "RightFoot");
    // The names are the keys by which clip events find their handlers, so they must match the
    // events' spelling exactly.
    auto& table = eng::anim::AnimationEventTable::On(gameObject());
    table.Add(this, "TalkAnim", &StudentWeapon::TalkAnim);
    table.Add(this, "OhayouAnimation", &StudentWeapon::OhayouAnimation);
    table.Add(this, "ByeByeAnimation", &StudentWeapon::ByeByeAnimation);
    table.Add(this, "FollowMeAnimation", &StudentWeapon::FollowMeAnimation);
    table.Add(this, "GotGiftAnimation", &StudentWeapon::GotGiftAnimation);
    table.Add(this, "AnimKiss", &StudentWeapon::AnimKiss);
    table.Add(this, "PhoneAppearAnimation", &StudentWeapon::PhoneAppearAnimation);
    table.Add(this, "AnimationPhone", &StudentWeapon::AnimationPhone);
    table.Add(this, "TackleAnimation", &StudentWeapon::TackleAnimation);
    table.Add(this, "AttackAnimation", &StudentWeapon::AttackAnimation);
    // The club motions mark their beat for the club leaders; a student needs no word of it.
    table.Add(this, "ClubAnimation", [](const eng::anim::ClipEvent&) {});
}

// The old item goes first, so at most one is shown. After item 2, a call with 0 removes the phone
// but GetNo still gives 2; a call with 5 holds 5 and shows nothing, as the list ends at 2.
void StudentWeapon::CreateItem(GirlAI* owner, int n) {
    ai = owner;
    Delete();
    if (n == 0) return;
    m_WeaponNo = n;
    if (n < 0 || n >= int(WeponList.size()) || WeponList[std::size_t(n)].empty()) return;
    eng::GameObject* bone = (n == 1 ? LeftShoulderTrans : RightHandTrans).get();
    // Covers a bone that has since been destroyed, or a call made before Awake has set the
    // handles.
    if (!bone) bone = &gameObject();
    const std::string& name = WeponList[std::size_t(n)];
    if (eng::GameObject* item =
            AttachPart(*this, name, name, bone->transform(), bone->transform())) {
        // The item takes over the layer of the model's object, so the two are treated alike
        // wherever layers are told apart.
        item->SetLayer(gameObject().layer());
        WeaponObj = item;
    }
}

void StudentWeapon::DeleteItem() {
    Delete();
    m_WeaponNo = 0;
}

void StudentWeapon::Delete() {
    if (WeaponObj) scene().Destroy(WeaponObj.get());
    WeaponObj = {};
}

eng::Transform* StudentWeapon::GetTransformObj() const {
    return WeaponObj ? &WeaponObj->transform() : nullptr;
}

// Besides a lost handle this refuses an owner whose object is already being destroyed, since the
// model can still send events during that time.
GirlAI* StudentWeapon::Owner() const {
    GirlAI* g = ai.get();
    return g && !g->gameObject().isDestroying() ? g : nullptr;
}

void StudentWeapon::TalkAnim() {
    if (GirlAI* g = Owner()) g->TalkAnim();
}
void StudentWeapon::OhayouAnimation() {
    if (GirlAI* g = Owner()) g->OhayouAnimation();
}
void StudentWeapon::ByeByeAnimation() {
    if (GirlAI* g = Owner()) g->ByeByeAnimation();
}
void StudentWeapon::FollowMeAnimation() {}
void StudentWeapon::GotGiftAnimation() {
    if (GirlAI* g = Owner()) g->GotGiftAnimation();
}
void StudentWeapon::AnimKiss(std::string_view text) {
    if (GirlAI* g = Owner()) g->AnimKiss(text);
}
void StudentWeapon::PhoneAppearAnimation() {
    if (GirlAI* g = Owner()) g->PhoneAppearAnimation();
}
void StudentWeapon::AnimationPhone() {
    if (GirlAI* g = Owner()) g->AnimationPhone();
}
void StudentWeapon::TackleAnimation() {
    if (GirlAI* g = Owner()) g->TackleAnimation();
}
void StudentWeapon::AttackAnimation(std::string_view text) {
    // The clip's text tells the moments of an attack apart; only the start reaches the owner.
    if (text != "start") return;
    if (GirlAI* g = Owner()) g->AttackAnimation();
}

void StudentWeapon::Inspect(eng::Inspector& in) const {
    in.Field("WeponList", int(WeponList.size()));
    in.Field("WeaponObj", WeaponObj);
    in.Field("m_WeaponNo", m_WeaponNo);
    in.Field("ai", ai);
    in.Field("bLookF", bLookF);
}

}  // namespace vornet
