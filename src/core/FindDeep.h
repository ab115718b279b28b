#pragma once
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace vornet {

// The first of the object itself and all its descendants named `name` (inactive ones only with
// includeInactive), or none.
inline eng::GameObject* FindDeep(eng::GameObject& obj, std::string_view name,
                                 bool includeInactive) {
    if (!includeInactive && !obj.activeSelf()) return nullptr;
    if (obj.name() == name) return &obj;
    return obj.FindDeep(name, includeInactive);
}
inline eng::GameObject* FindDeep(const eng::Component& c, std::string_view name,
                                 bool includeInactive) {
    return FindDeep(c.gameObject(), name, includeInactive);
}

}  // namespace vornet
