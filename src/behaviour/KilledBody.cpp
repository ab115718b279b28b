#include "src/behaviour/KilledBody.h"

#include "src/behaviour/CharacterFigure.h"

namespace vornet {

eng::GameObject* LeaveBody(eng::Scene& scene, int index, int genderNo, glm::vec3 position,
                           glm::quat rotation) {
    eng::GameObject* g = scene.CreateGameObject("Shitai" + std::to_string(index));
    g->SetTag("doll");
    g->SetLayer(27);
    // Lying down: the figure's long axis along the ground.
    g->transform().SetPositionAndRotation(position, rotation * eng::math::Euler(90, 0, 0));
    auto* body = g->AddComponent<KilledBody>();
    body->m_Index = index;
    body->GenderNo = genderNo;
    g->AddComponent<CharacterFigure>()->SetLook(4, 0);
    return g;
}

}  // namespace vornet
