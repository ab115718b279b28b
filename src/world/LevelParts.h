#pragma once
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Core.h"

namespace vornet::world {

// A solid of the level as a scene object: the renderer draws it in its colour, physics gives it
// a static box collider when it blocks, and the navmesh bake walks its top when it is ground.
class LevelGeometry : public eng::Component {
  public:
    bool ramp = false;
    glm::vec3 size{1.0f};  // full extents in the object's frame
    float low = 0.0f;      // ramps: top height at the low end, relative to the object
    char riseAxis = 'z';
    int riseSign = 1;
    std::string material;
    glm::vec3 color{0.8f};
    bool walk = false;
    bool block = true;

    void Inspect(eng::Inspector& in) const override {
        in.Field("ramp", ramp);
        in.Field("size", size);
        in.Field("material", material);
        in.Field("color", color);
        in.Field("walk", walk);
        in.Field("block", block);
    }
};

// A trigger volume of the level (its tag says what it is); the object sits at the centre.
class ZoneVolume : public eng::Component {
  public:
    glm::vec3 size{1.0f};
    void Inspect(eng::Inspector& in) const override { in.Field("size", size); }
};

// A scene object that the systems of its kind bring to life (doors, the gate, shops, staff...).
class SpawnPoint : public eng::Component {
  public:
    std::string kind;
    nlohmann::ordered_json extra = nlohmann::ordered_json::object();

    int Int(const char* key, int fallback) const {
        auto it = extra.find(key);
        return it != extra.end() && it->is_number_integer() ? it->get<int>() : fallback;
    }
    void Inspect(eng::Inspector& in) const override {
        in.Field("kind", kind);
        in.Field("extra", extra);
    }
};

}  // namespace vornet::world
