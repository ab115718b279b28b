#include "src/world/DoorBuilder.h"

#include <cmath>

#include "engine/physics/Colliders.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "src/world/DoorMove.h"
#include "src/world/DoorRot.h"
#include "src/world/DoorScript.h"
#include "src/world/DoorScriptDouble.h"
#include "src/world/DoorScriptRotation.h"
#include "src/world/HWDoor.h"

namespace vornet::world {
namespace {

constexpr float kLeafHeight = 2.15f, kLeafThickness = 0.05f;
constexpr float kSlideOffset = 0.2f;  // sliding leaves run along the wall's face, not in it
constexpr int kWallLayer = 17, kZoneLayer = 2;

struct Parts {
    eng::Scene& scene;
    eng::GameObject& door;
    const eng::MaterialPtr& material;
    eng::MeshPtr box = eng::primitives::Box();

    eng::GameObject* Child(const char* name, eng::GameObject& parent, glm::vec3 local) {
        eng::GameObject* g = scene.CreateGameObject(name, &parent.transform());
        g->transform().SetLocalPosition(local);
        return g;
    }
    // A drawn leaf `width` wide centred at `local` under `parent`.
    eng::GameObject* Leaf(eng::GameObject& parent, glm::vec3 local, float width) {
        eng::GameObject* g = Child("DoorLeaf", parent, local + glm::vec3(0, kLeafHeight / 2, 0));
        g->SetLayer(kWallLayer);
        g->transform().SetLocalScale({width, kLeafHeight, kLeafThickness});
        g->AddComponent<eng::MeshRenderer>(box, material);
        return g;
    }
    DoorMove* Slider(float centre, float width, float travel) {
        eng::GameObject* leaf = Leaf(door, {centre, 0, kSlideOffset}, width);
        auto* m = leaf->AddComponent<DoorMove>();
        m->EndPosObj = Child("DoorOpenAt", door, {centre + travel, kLeafHeight / 2, kSlideOffset});
        return m;
    }
    // A leaf hinged at local x `hinge`, reaching `width` toward `+x` (reach 1) or `-x` (-1);
    // both open sides turn it a quarter round the hinge.
    DoorRot* Hinged(float hinge, float width, float reach) {
        eng::GameObject* pivot = Child("DoorHinge", door, {hinge, 0, 0});
        Leaf(*pivot, {reach * width / 2, 0, 0}, width);
        auto* r = pivot->AddComponent<DoorRot>();
        // A quarter turn with the yaw's sign sends a leaf reaching +x toward -z: EndRotObj is the
        // side away from a visitor on the high side (SwingsReverse).
        eng::GameObject* end = Child("DoorOpenRot", door, {hinge, 0, 0});
        end->transform().SetLocalRotation(eng::math::Euler(0, 90.0f * reach, 0));
        eng::GameObject* back = Child("DoorOpenRotReverse", door, {hinge, 0, 0});
        back->transform().SetLocalRotation(eng::math::Euler(0, -90.0f * reach, 0));
        r->EndRotObj = end;
        r->EndRotReverseObj = back;
        return r;
    }
    template <class Trigger>
    Trigger* Volume(float width) {
        eng::GameObject* g = Child("DoorTrigger", door, {0, 1.2f, 0});
        g->SetLayer(kZoneLayer);
        auto* c = g->AddComponent<eng::BoxCollider>();
        c->SetSize({width + 0.6f, 2.4f, 3.0f});
        c->SetTrigger(true);
        return g->AddComponent<Trigger>();
    }
};

// Which world axis tells a hinged door's sides apart, and which side is high.
template <class Trigger>
void Sides(Trigger& t, const eng::GameObject& door) {
    const glm::vec3 across = door.transform().forward();
    t.bZ = std::fabs(across.z) >= std::fabs(across.x);
    t.bX = !t.bZ;
    t.bHigh = (t.bZ ? across.z : across.x) > 0.0f;
}

}  // namespace

bool BuildDoor(eng::GameObject& door, const std::string& kind, float width,
               const eng::MaterialPtr& material) {
    if (!(width > 0.2f) || !std::isfinite(width)) width = 1.8f;
    Parts p{door.scene(), door, material};
    if (kind == "door_sliding") {
        p.Volume<DoorScript>(width)->doormove = p.Slider(0, width, width);
    } else if (kind == "door_double_sliding") {
        auto* t = p.Volume<DoorScriptDouble>(width);
        t->doormoveR = p.Slider(width / 4, width / 2, width / 2);
        t->doormoveL = p.Slider(-width / 4, width / 2, -width / 2);
    } else if (kind == "door_rotation" || kind == "door_home") {
        auto* t = p.Volume<DoorScriptRotation>(width);
        t->doorrot = p.Hinged(-width / 2, width, 1.0f);
        Sides(*t, door);
    } else if (kind == "door_double_rotation") {
        auto* t = p.Volume<HWDoor>(width);
        t->doorrotL = p.Hinged(-width / 2, width / 2, 1.0f);
        t->doorrotR = p.Hinged(width / 2, width / 2, -1.0f);
        Sides(*t, door);
    } else {
        return false;
    }
    return true;
}

}  // namespace vornet::world
