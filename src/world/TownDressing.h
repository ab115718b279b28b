#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/render/Material.h"
#include "src/world/LevelData.h"

namespace eng {
class MeshRenderer;
class PointLight;
}  // namespace eng

namespace vornet::world {

// The town's lights through the day, on the "Dressing" object: windows glow warm at night (the
// level's "glass"; "glassunlit" panes stay dark), lamp heads glow and pool light on the ground,
// the lamps' point lights come on, vending machines shine. Reads the clock each frame.
class TownLights : public eng::Component {
  public:
    eng::MaterialPtr windows, lampGlow, lightPool, vendingGlow;
    std::vector<eng::Handle<eng::MeshRenderer>> pools;
    std::vector<eng::Handle<eng::PointLight>> lamps;
    float night = -1.0f;  // as last applied

    void LateUpdate() override;
    void Inspect(eng::Inspector& in) const override {
        in.Field("night", night);
        in.Field("lamps", int(lamps.size()));
    }

  private:
    float pools_ = -1.0f;  // how strongly the pools of light showed, as last applied
};

// The graphics setting (`SaveData.GraphicsNo`: 0 low, 1 medium, 2 high) applied to the town:
// the renderer's shadow resolution, anti-aliasing and light count, and which dressing shows
// (each prop's `detail` up to the setting). Follows the setting when it changes.
class TownGraphics : public eng::Component {
  public:
    struct Detailed {
        eng::Handle<eng::GameObject> object;
        int detail;
    };
    std::vector<Detailed> props;
    int applied = -1;

    void Start() override { Apply(); }
    void LateUpdate() override { Apply(); }
    void Apply();
    void Inspect(eng::Inspector& in) const override { in.Field("applied", applied); }
};

// Builds "Dressing" under `parent`: every prop of the level as instanced parts (one batch per
// part and material for the whole town), the signs (text textures only when a window draws
// them), the lamps' point lights, and the two components above. `levelMaterials` are the
// drawn level's materials by name (the windows come from there).
eng::GameObject* BuildDressing(eng::Scene& scene, const LevelData& level, eng::GameObject* parent,
                               const std::map<std::string, eng::MaterialPtr>& levelMaterials);

}  // namespace vornet::world
