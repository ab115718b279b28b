#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace vornet {

// A one-second fade in from black on the world camera (the jump to club time): "value" falls
// from 1 to 0 over a second of game time, then the effect switches itself off. The value goes to
// the material and to the engine's full-screen fade, which the renderer draws.
class FadeinShader : public eng::Component {
  public:
    float count = 1.0f;
    std::string m_shader = "FadeIn";  // our fade shader: "value" is how much black covers the view
    eng::MaterialPtr cameraShaderMaterial;

    void ReStart() { count = 1.0f; }

    void Start() override;
    void Update() override;
    void Inspect(eng::Inspector& in) const override;
};

}  // namespace vornet
