/*
 * Lowers `count` by the frame time and writes it to a material and to the engine's shared screen
 * fade until it reaches zero, when the component disables itself. Without a shader name Start
 * creates no material, and Update then counts down without touching the fade.
 */
#include "src/effects/FadeinShader.h"

#include "engine/core/Core.h"

namespace vornet {

void FadeinShader::Start() {
    if (m_shader.empty()) {
        eng::log::Warn("FadeinShader on '{}': no shader set", gameObject().name());
        return;
    }
    cameraShaderMaterial = std::make_shared<eng::Material>(m_shader);
    // Materials hold numbers as floats; the shader reads this one as an integer switch.
    cameraShaderMaterial->SetFloat("fadeToBackgroundColour", 0.0f);
    cameraShaderMaterial->SetFloat("value", count);
}

void FadeinShader::Update() {
    count -= time().deltaTime;
    if (count <= 0.0f) {
        SetEnabled(false);
        // An overshoot such as 0.01 - 0.016 is raised to 0 and still written below, so the last
        // frame leaves no black.
        count = 0.0f;
    }
    if (cameraShaderMaterial && cameraShaderMaterial->HasFloat("value")) {
        cameraShaderMaterial->SetFloat("value", count);
        engine().screenFade().value = count;
        engine().screenFade().colour = glm::vec3(0.0f);
        wroteFade_ = count > 0.0f;
    }
}

// Acts only if the last write was above zero, so a finished effect leaves the shared fade alone.
void FadeinShader::ClearScreenFade() {
    if (!wroteFade_) return;
    engine().screenFade().value = 0.0f;
    wroteFade_ = false;
}

void FadeinShader::Inspect(eng::Inspector& in) const {
    in.Field("count", count);
    in.Field("enabled", enabled());
    in.Field("value", cameraShaderMaterial ? cameraShaderMaterial->GetFloat("value") : 0.0f);
}

}  // namespace vornet
