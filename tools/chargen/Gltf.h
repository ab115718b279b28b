#pragma once
// A small glTF 2.0 writer for the character generator: accessors over one binary buffer,
// nodes, meshes, skins, materials, images and animations, written as one .glb file.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace chargen {

using Json = nlohmann::ordered_json;

class Gltf {
  public:
    Gltf();

    // Accessors: each call appends a buffer view and an accessor, returns the accessor index.
    int AddVec3(const std::vector<glm::vec3>& v, bool withBounds, int target = 34962);
    int AddVec2(const std::vector<glm::vec2>& v, int target = 34962);
    int AddVec4(const std::vector<glm::vec4>& v, int target = 34962);
    int AddJoints(const std::vector<glm::u16vec4>& v);
    int AddIndices(const std::vector<std::uint32_t>& v);
    int AddMat4(const std::vector<glm::mat4>& v);
    int AddScalars(const std::vector<float>& v);  // with min/max (animation inputs)
    int AddQuats(const std::vector<glm::quat>& v);

    int AddNode(Json node);  // returns the node index
    void AddChild(int parent, int child);
    int AddMesh(Json mesh);
    int AddSkin(Json skin);
    int AddMaterial(Json material);
    int AddImagePng(const std::vector<std::uint8_t>& png, const std::string& name);
    int AddAnimation(Json animation);
    void SetSceneRoots(const std::vector<int>& roots);

    Json& json() { return doc_; }
    std::vector<std::uint8_t> ToGlb() const;
    bool WriteGlb(const std::string& path) const;

  private:
    int AddView(const void* data, std::size_t bytes, int target);
    int Push(const char* key, Json value);
    Json doc_;
    std::vector<std::uint8_t> bin_;
};

}  // namespace chargen
