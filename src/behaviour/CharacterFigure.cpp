#include "src/behaviour/CharacterFigure.h"

#include <algorithm>

#include "engine/nav/NavMeshAgent.h"
#include "engine/render/MeshRenderer.h"
#include "src/behaviour/FigureLibrary.h"

namespace vornet {
namespace {

constexpr glm::vec3 kSkin{0.96f, 0.8f, 0.68f};
constexpr glm::vec3 kClothes[] = {
    {0.2f, 0.25f, 0.5f},    // girl: navy sailor uniform
    {0.12f, 0.12f, 0.16f},  // boy: black school jacket
    {0.45f, 0.42f, 0.38f},  // teacher: grey suit
    {0.95f, 0.85f, 0.2f},   // the player
    {0.55f, 0.1f, 0.1f},    // a body
};
constexpr glm::vec3 kLegs[] = {{0.96f, 0.8f, 0.68f},
                               {0.1f, 0.1f, 0.13f},
                               {0.3f, 0.3f, 0.32f},
                               {0.3f, 0.3f, 0.4f},
                               {0.4f, 0.08f, 0.08f}};

eng::GameObject* Part(eng::Scene& s, eng::Transform& parent, const char* name,
                      const eng::MeshPtr& mesh, glm::vec3 colour, glm::vec3 at) {
    eng::GameObject* g = s.CreateGameObject(name, &parent);
    g->SetLayer(parent.gameObject().layer());
    g->transform().SetLocalPosition(at);
    g->AddComponent<eng::MeshRenderer>(mesh, FigureLibrary::Colour(colour));
    return g;
}

}  // namespace

void CharacterFigure::SetLook(int kind, int hairColorNo) {
    kind = std::clamp(kind, 0, 4);
    color = kClothes[kind];
    hairColor = hairColorNo;
    height = kind == 2 ? 1.75f : 1.6f;
    Build();
    eng::GameObject* root = parts_.get();
    if (!root) return;
    auto paint = [root](const char* part, glm::vec3 c) {
        if (eng::Transform* t = root->transform().Find(part))
            t->gameObject().GetComponent<eng::MeshRenderer>()->material = FigureLibrary::Colour(c);
    };
    paint("Legs", kLegs[kind]);
    paint("Body", color);
    paint("Hair", FigureLibrary::HairColour(hairColor));
    root->transform().SetLocalScale(glm::vec3(height / 1.6f));
}

void CharacterFigure::SetDrawn(bool on) {
    if (parts_) parts_->SetActive(on);
}

void CharacterFigure::Build() {
    if (parts_) return;
    FigureLibrary::Make();
    // The parts hang under one object, scaled to the figure's height (1.6 is the base size).
    eng::GameObject* root = scene().CreateGameObject("Figure", &transform());
    root->SetLayer(gameObject().layer());
    root->transform().SetLocalScale(glm::vec3(height / 1.6f));
    Part(scene(), root->transform(), "Legs", FigureLibrary::legs, kLegs[0], {0, 0.4f, 0});
    Part(scene(), root->transform(), "Body", FigureLibrary::body, color, {0, 0.95f, 0});
    Part(scene(), root->transform(), "Head", FigureLibrary::head, kSkin, {0, 1.42f, 0});
    Part(scene(), root->transform(), "Hair", FigureLibrary::hair,
         FigureLibrary::HairColour(hairColor), {0, 1.47f, -0.02f});
    parts_ = root;
}

void WarpCharacter(eng::GameObject& character, glm::vec3 position, glm::quat rotation) {
    // The agent jumps to the nearest point of the navmesh and drops its walk; the body stands
    // exactly at the place (a seat may lie a little off the mesh's eroded edge).
    if (auto* agent = character.GetComponent<eng::NavMeshAgent>()) agent->Warp(position);
    character.transform().SetPositionAndRotation(position, rotation);
}

}  // namespace vornet
