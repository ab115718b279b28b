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
    // The screen fade is the engine's and outlives scenes: switched off or removed mid-fade,
    // the effect takes its black away so the next view is not left dimmed.
    void OnDisable() override { ClearScreenFade(); }
    void OnDestroy() override { ClearScreenFade(); }
    void Inspect(eng::Inspector& in) const override;

  private:
    void ClearScreenFade();
    bool wroteFade_ = false;  // the engine's fade holds this effect's value
};

}  // namespace vornet
