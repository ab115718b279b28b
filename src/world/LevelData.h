#pragma once
#include <glm/glm.hpp>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vornet::world {

// A solid of the level: an upright box turned by `yaw` about its centre, or a ramp (a wedge
// whose top climbs from `low` at one end to the box's top at the other, axis-aligned).
struct LevelShape {
    enum class Kind { Box, Ramp };
    std::string name;
    Kind kind = Kind::Box;
    glm::vec3 center{0.0f};
    glm::vec3 half{0.5f};
    float yaw = 0.0f;  // degrees; walls along z get 90
    float low = 0.0f;  // ramps: height of the top at the low end
    char riseAxis = 'z';
    int riseSign = 1;
    std::string material;
    glm::vec3 color{0.8f};
    int layer = 0;
    bool walk = false;  // its top is walking ground (goes into the navmesh)
    bool block = true;  // solid: stops characters and sight

    bool ContainsXZ(glm::vec2 p, float margin = 0.0f) const;
    // Height of the top surface at (x, z), for points over the footprint.
    float TopAt(glm::vec2 p) const;
};

struct LevelPlace {
    glm::vec3 position{0.0f};
    float yaw = 0.0f;
};

struct LevelZone {
    std::string tag;
    std::string name;
    glm::vec3 min{0.0f}, max{0.0f};
    std::optional<int> no;
};

// A scene object that a later system brings to life (a door, the gate, a shop till, a staff
// member...). `extra` keeps the kind's own fields as written.
struct LevelSpawn {
    std::string kind;
    std::string name;
    glm::vec3 position{0.0f};
    float yaw = 0.0f;
    nlohmann::ordered_json extra = nlohmann::ordered_json::object();
};

// Dressing drawn in instanced batches (trees, lamps, benches, cars, the horizon): no colliders,
// no navmesh. `detail` says from which graphics setting on it shows (0 always, 2 only at high).
struct LevelProp {
    std::string kind;
    glm::vec3 position{0.0f};
    float yaw = 0.0f;  // degrees; at 0 its front looks along +z
    glm::vec3 scale{1.0f};
    int detail = 0;
};

// A board with Chinese text (shop names, the school's name), 6 cm deep, centred at `position`.
struct LevelSign {
    std::string text;
    glm::vec3 position{0.0f};
    float yaw = 0.0f;
    glm::vec2 size{2.0f, 0.6f};
    glm::vec3 colour{0.2f};
    glm::vec3 ink{1.0f};
};

struct LevelData {
    std::string name;
    std::map<std::string, glm::vec3, std::less<>> materials;
    std::vector<LevelShape> shapes;
    std::map<std::string, std::vector<LevelPlace>, std::less<>> places;
    std::vector<LevelZone> zones;
    std::vector<LevelSpawn> spawns;
    std::vector<LevelProp> props;
    std::vector<LevelSign> signs;
    // Entries that were refused while reading (each also logged); the level check fails on any.
    std::vector<std::string> problems;

    const std::vector<LevelPlace>* List(std::string_view name) const;
};

// Reads a level document. Malformed entries are skipped and reported in `problems`; a document
// that is not a level at all gives nothing.
std::optional<LevelData> ParseLevel(const nlohmann::ordered_json& doc);
// Loads "world/NAME" from the assets.
std::optional<LevelData> LoadLevel(std::string_view resourcePath);

}  // namespace vornet::world
