#pragma once
// The model holder on every NPC template: makes the body of a costume number from this kind's
// list as a child of the character (students, teachers with costume 0, staff by role, club
// leaders by club). A number at or beyond the list's length shows entry 1.
#include <string>
#include <vector>

#include "engine/core/Core.h"

namespace vornet {

class NpcModel : public eng::Component {
  public:
    std::vector<std::string> ModelList;
    eng::Handle<eng::GameObject> model;
    eng::Handle<eng::GameObject> ParrentObj;

    eng::GameObject* Create(eng::GameObject* obj, int costumeno);
    // Reads the body of a costume number now, without building it (see CharacterLibrary).
    void Preload(int costumeno);
    eng::GameObject* GetHeadTransform() const;
    // The first animation controller in the model or below it.
    template <class AnimatorT>
    AnimatorT* GetAnimator() const {
        return model ? model->GetComponentInChildren<AnimatorT>(true) : nullptr;
    }
    // The model's name and, from its parts holder, the numbers its parts were built from.
    void Inspect(eng::Inspector& in) const override;

  private:
    std::size_t ListIndex(int costumeno) const;  // ModelList not empty
};

}  // namespace vornet
