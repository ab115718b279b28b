/*
 * Gathers named values into one JSON object. A component's Inspect calls Field for each value,
 * overload resolution picks the matching ToJson, and fields() hands out the result. Containers
 * convert element by element through the same overloads, so supporting a new type takes one more
 * ToJson.
 */
#pragma once
#include <array>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"

namespace eng {

class GameObject;
class Component;

// Collects a component's fields by name as typed JSON values, for the automation console and
// the debug overlay. Vectors read as {"x","y","z"}, enums as their names (through an
// `EnumName(value)` function found next to the enum), objects and handles as object names
// (null when absent).
class Inspector {
  public:
    using Json = nlohmann::ordered_json;

    template <class T>
    void Field(std::string_view name, const T& value) {
        // Fields keep the order in which they were first added; a repeated name overwrites the
        // earlier value in place.
        fields_[std::string(name)] = ToJson(value);
    }
    const Json& fields() const { return fields_; }

    static Json ToJson(bool v) { return v; }
    static Json ToJson(float v);
    static Json ToJson(double v) { return v; }
    // Without this overload a string literal would convert to bool and show as true.
    static Json ToJson(const char* v) { return v ? Json(v) : Json(); }
    static Json ToJson(std::string_view v) { return std::string(v); }
    static Json ToJson(const std::string& v) { return v; }
    static Json ToJson(glm::vec2 v);
    static Json ToJson(glm::vec3 v);
    static Json ToJson(glm::vec4 v);
    static Json ToJson(glm::quat q);
    static Json ToJson(const GameObject* g);
    static Json ToJson(GameObject* g) { return ToJson(static_cast<const GameObject*>(g)); }
    static Json ToJson(const Component* c);
    static Json ToJson(const Json& j) { return j; }
    // bool is left out because it has its own overload above.
    template <class T>
    requires std::is_integral_v<T> &&(!std::is_same_v<T, bool>)static Json ToJson(T v) { return v; }
    template <class T>
    requires std::is_enum_v<T>
    static Json ToJson(T v) {
        // Checked at compile time for each enum: if an EnumName for it can be found its text is
        // used, otherwise the underlying number.
        if constexpr (requires { EnumName(v); })
            return std::string(EnumName(v));
        else
            return static_cast<long long>(v);
    }
    template <class T>
    static Json ToJson(const Handle<T>& h) {
        // get() yields a pointer, so the pointer overloads decide how the target is shown,
        // including null.
        return ToJson(h.get());
    }
    // Takes pointers to component subclasses. T must be a complete type here, since is_base_of has
    // to see its bases.
    template <class T>
    requires std::is_base_of_v<Component, T>
    static Json ToJson(T* c) { return ToJson(static_cast<const Component*>(c)); }
    template <class T>
    static Json ToJson(const std::vector<T>& v) {
        // Starting from an explicit array makes an empty vector show as [] rather than null.
        Json a = Json::array();
        for (const auto& e : v)
            a.push_back(ToJson(e));
        return a;
    }
    // vector<bool> packs its elements into bits and has no real bool references, so they are read
    // by value.
    static Json ToJson(const std::vector<bool>& v) {
        Json a = Json::array();
        for (bool e : v)
            a.push_back(e);
        return a;
    }
    template <class T, std::size_t N>
    static Json ToJson(const std::array<T, N>& v) {
        Json a = Json::array();
        for (const auto& e : v)
            a.push_back(ToJson(e));
        return a;
    }

  private:
    // Starts as an empty object, so a component that lists nothing reads as {} rather than null.
    Json fields_ = Json::object();
};

}  // namespace eng
