#include "src/day/KilledBody.h"

#include "engine/physics/Colliders.h"
#include "src/behaviour/CharacterFigure.h"
#include "src/behaviour/HumanAI.h"
#include "src/behaviour/Shitai.h"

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
    // What the witnesses' gaze hits: a box along the lying figure, on the bodies' layer.
    eng::GameObject* look = scene.CreateGameObject("LookShitai", &g->transform());
    look->SetTag("LookShitai");
    look->SetLayer(g->layer());
    auto* box = look->AddComponent<eng::BoxCollider>();
    box->SetSize({0.5f, 1.6f, 0.35f});
    box->SetCenter({0.0f, 0.8f, 0.0f});
    look->AddComponent<Shitai>()->m_No = index;
    HumanAI::AddDeadCount();
    return g;
}

}  // namespace vornet
