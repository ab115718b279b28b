#include "src/behaviour/KilledBody.h"

#include "engine/physics/Colliders.h"
#include "src/behaviour/CharacterFigure.h"
#include "src/behaviour/HumanAI.h"
#include "src/behaviour/Shitai.h"
#include "src/core/VariableMgr.h"

namespace vornet {

eng::GameObject* LeaveBody(eng::Scene& scene, int index, int genderNo, glm::vec3 position,
                           glm::quat rotation) {
    eng::GameObject* g = scene.CreateGameObject("Shitai" + std::to_string(index));
    g->SetTag("doll");
    g->SetLayer(VariableMgr::kLayerBodies);
    // The body object keeps the character's upright rotation, which is what a save stores and
    // a load gives back; only the drawn figure under it lies down (long axis along the
    // ground). Tilting the object itself would tilt it once more on every save and load.
    g->transform().SetPositionAndRotation(position, rotation);
    auto* body = g->AddComponent<KilledBody>();
    body->m_Index = index;
    body->GenderNo = genderNo;
    g->AddComponent<CharacterFigure>()->SetLook(4, 0);
    if (eng::Transform* figure = g->transform().Find("Figure"))
        figure->SetLocalRotation(eng::math::Euler(90, 0, 0));
    // What the witnesses' gaze hits: a box along the lying figure, on the bodies' layer.
    eng::GameObject* look = scene.CreateGameObject("LookShitai", &g->transform());
    look->SetTag("LookShitai");
    look->SetLayer(g->layer());
    auto* box = look->AddComponent<eng::BoxCollider>();
    box->SetSize({0.5f, 0.4f, 1.6f});
    box->SetCenter({0.0f, 0.2f, 0.8f});
    look->AddComponent<Shitai>()->m_No = index;
    HumanAI::AddDeadCount();
    return g;
}

}  // namespace vornet
