/*
 * Keeps a text, a colour and an age, and copies the first two into the label each frame while the
 * object drifts upwards.
 */
#include "src/effects/TextEffect.h"

#include "engine/core/Core.h"
#include "engine/core/ObjectPool.h"
#include "engine/render/TextLabel.h"

namespace vornet {

void TextEffect::Show() {
    if (auto* label = GetComponent<eng::TextLabel>()) {
        label->text = text;
        label->colour = colour;
    }
}

void TextEffect::SetText(const std::string& name, float r, float g, float b) {
    text = name;
    m_r = r;
    m_g = g;
    m_b = b;
    colour = {m_r, m_g, m_b, m_alpha};
    Show();
}

// Clears what the last use left, such as an alpha of 0. SetText has to come after this, or its
// text and colour are overwritten.
void TextEffect::OnSpawn() {
    m_count = 0.0f;
    m_alpha = 1.0f;
    m_r = m_g = m_b = 1.0f;
    text = "test";
    colour = {m_r, m_g, m_b, m_alpha};
    Show();
}

void TextEffect::Update() {
    const float dt = time().deltaTime;
    transform().Translate({0.0f, 0.5f * dt, 0.0f});
    colour = {m_r, m_g, m_b, m_alpha};
    Show();
    m_count += dt;
    if (m_count > 1.5f) {
        // Alpha drops by the elapsed seconds: 0.25 s into the fade it is about 0.75. The label
        // shows the new value on the next Update.
        m_alpha -= dt;
        if (m_alpha < 0.0f) {
            m_alpha = 0.0f;
            eng::ObjectPool::DespawnToOwner(&gameObject());
        }
    }
}

void TextEffect::Inspect(eng::Inspector& in) const {
    in.Field("text", text);
    in.Field("m_count", m_count);
    in.Field("m_alpha", m_alpha);
    in.Field("m_r", m_r);
    in.Field("m_g", m_g);
    in.Field("m_b", m_b);
}

}  // namespace vornet
