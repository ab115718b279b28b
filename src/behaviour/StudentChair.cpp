/*
 * Finds a classroom chair by seat number and gives it this component on the first request; waking
 * up then puts a hidden bag on the seat, which the two display calls show and hide.
 */
#include "src/behaviour/StudentChair.h"

#include "src/behaviour/StudentWeapon.h"
#include "src/world/LevelParts.h"

namespace vornet {

namespace {
// Where the bag stands on the seat, in the chair's space.
constexpr glm::vec3 kBagOnSeat{0.0f, 0.5f, -0.1f};
}  // namespace

void StudentChair::Awake() {
    // The template has to be registered before it can be instantiated below.
    StudentWeapon::RegisterItems(engine());
    eng::GameObject* bag =
        engine().prefabs().Instantiate(scene(), "StudentBag", {}, {}, &transform());
    if (!bag) return;
    bag->transform().SetLocalPosition(kBagOnSeat);
    bag->SetActive(false);
    BagObj = bag;
}

void StudentChair::OnBagDisp() {
    if (BagObj) BagObj->SetActive(true);
    // Set even when no bag could be made, so the flag tells what was last asked for.
    Flag = true;
}

void StudentChair::OffBagDisp() {
    if (BagObj) BagObj->SetActive(false);
    Flag = false;
}

StudentChair* StudentChair::OfSeat(eng::Scene& scene, int seatNo) {
    auto take = [seatNo](eng::GameObject& g) -> StudentChair* {
        const auto* spawn = g.GetComponent<world::SpawnPoint>();
        if (g.isDestroying() || !spawn || spawn->kind != "chair" ||
            spawn->Int("seat", -1) != seatNo)
            return nullptr;
        // Reusing the component keeps a second lookup from adding another bag.
        if (auto* chair = g.GetComponent<StudentChair>()) return chair;
        return g.AddComponent<StudentChair>();
    };
    // The level puts its spawns under one group; a scene without it is searched whole.
    if (eng::GameObject* spawns = scene.FindAny("Spawns")) {
        for (eng::Transform* ch : spawns->transform().children())
            if (StudentChair* c = take(ch->gameObject())) return c;
        // With the group present the search ends here, without trying the rest of the scene.
        return nullptr;
    }
    for (const auto& g : scene.objects())
        if (StudentChair* c = take(*g)) return c;
    return nullptr;
}

void StudentChair::Inspect(eng::Inspector& in) const {
    in.Field("BagObj", BagObj);
    in.Field("Flag", Flag);
}

}  // namespace vornet
