#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Component.h"

namespace vornet {

// Floating text (money gained, "没有", greetings): rises at 0.5 units a second, holds full
// opacity for 1.5 s, fades over the next second and goes back to its pool.
class TextEffect : public eng::Component {
  public:
    // Mirrored into the object's TextLabel, which draws it.
    std::string text;
    glm::vec4 colour{1.0f};
    float m_count = 0.0f;
    float m_alpha = 1.0f;
    float m_r = 1.0f, m_g = 1.0f, m_b = 1.0f;

    void SetText(const std::string& name, float r, float g, float b);

    void OnSpawn() override;
    void Update() override;
    void Inspect(eng::Inspector& in) const override;

  private:
    void Show();
};

}  // namespace vornet
