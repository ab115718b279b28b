#pragma once
#include <map>
#include <string>

#include "engine/core/Component.h"

namespace vornet {

// The material a full-screen pass draws with: a shader name and its named properties.
// SEAM(render): once materials are in the render module this becomes one of them; the fade
// value already reaches the renderer through the engine's screen fade.
struct ShaderMaterial {
    std::string shader;
    std::map<std::string, int, std::less<>> ints;
    std::map<std::string, float, std::less<>> floats;
    bool HasFloat(std::string_view name) const { return floats.find(name) != floats.end(); }
};

// A one-second fade in from black on the world camera (the jump to club time): "value" falls
// from 1 to 0 over a second of game time, then the effect switches itself off.
class FadeinShader : public eng::Component {
  public:
    float count = 1.0f;
    std::string m_shader = "FadeIn";  // our fade shader: "value" is how much black covers the view
    ShaderMaterial cameraShaderMaterial;

    void ReStart() { count = 1.0f; }

    void Start() override;
    void Update() override;
    void Inspect(eng::Inspector& in) const override;
};

}  // namespace vornet
