#include "src/behaviour/StudentChair.h"

#include "src/behaviour/StudentWeapon.h"
#include "src/world/LevelParts.h"

namespace vornet {

namespace {
// Where the bag stands on the seat, in the chair's space.
constexpr glm::vec3 kBagOnSeat{0.0f, 0.5f, -0.1f};
}  // namespace

void StudentChair::Awake() {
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
    Flag = true;
}

void StudentChair::OffBagDisp() {
    if (BagObj) BagObj->SetActive(false);
    Flag = false;
}

StudentChair* StudentChair::OfSeat(eng::Scene& scene, int seatNo) {
    for (const auto& g : scene.objects()) {
        if (g->isDestroying()) continue;
        const auto* spawn = g->GetComponent<world::SpawnPoint>();
        if (!spawn || spawn->kind != "chair" || spawn->Int("seat", -1) != seatNo) continue;
        if (auto* chair = g->GetComponent<StudentChair>()) return chair;
        return g->AddComponent<StudentChair>();
    }
    return nullptr;
}

void StudentChair::Inspect(eng::Inspector& in) const {
    in.Field("BagObj", BagObj);
    in.Field("Flag", Flag);
}

}  // namespace vornet
