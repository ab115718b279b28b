/*
 * Counts down by frame time and copies the count to the material's "value" and the engine's screen
 * fade. Start adds "value" only when a shader is named; without it Update still counts but leaves
 * the screen fade alone.
 */
#include "src/audio/FadeinShader.h"

#include "engine/core/Core.h"

namespace vornet {

void FadeinShader::Start() {
    cameraShaderMaterial = {};
    cameraShaderMaterial.shader = m_shader;
    if (m_shader.empty())
        eng::log::Warn("FadeinShader on '{}': no shader set", gameObject().name());
    else
        cameraShaderMaterial.floats["value"] = count;
    cameraShaderMaterial.ints["fadeToBackgroundColour"] = 0;
}

void FadeinShader::Update() {
    count -= time().deltaTime;
    if (count <= 0.0f) {
        SetEnabled(false);
        // Set to 0 before the write below, so the last frame clears the fade instead of leaving a
        // negative value.
        count = 0.0f;
    }
    if (cameraShaderMaterial.HasFloat("value")) {
        cameraShaderMaterial.floats["value"] = count;
        engine().screenFade().value = count;
        engine().screenFade().colour = glm::vec3(0.0f);
    }
}

void FadeinShader::Inspect(eng::Inspector& in) const {
    in.Field("count", count);
    in.Field("enabled", enabled());
    auto it = cameraShaderMaterial.floats.find("value");
    in.Field("value", it == cameraShaderMaterial.floats.end() ? 0.0f : it->second);
}

}  // namespace vornet
