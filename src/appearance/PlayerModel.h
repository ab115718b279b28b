#pragma once
// The model holder of the player, the partner and every preview character: makes the body of a
// costume (gender and number) as a child of its object, and reaches the parts and the face of
// that body. The body instance is owned: a new costume destroys the old body with its parts.
#include <string>
#include <vector>

#include "engine/core/Core.h"

namespace vornet {

class PlayerModel : public eng::Component {
  public:
    std::vector<std::string> FemaleModel;  // costume templates by number
    std::vector<std::string> MaleModel;
    eng::Handle<eng::GameObject> model;
    eng::Handle<eng::GameObject> ParrentObj;  // part lookups search its descendants

    eng::GameObject* Create(eng::GameObject* obj, int gender, int no);
    eng::GameObject* SetCostume(eng::GameObject* obj, int gender, int no) {
        return Create(obj, gender, no);
    }
    void SetHair(int no);
    void SetHairColor(int no);
    void SetMegane(int no);
    void SetHat(int no);
    void SetBody(int no);
    void SetFace(int no);
    eng::GameObject* GetHeadTransform() const;
    // The animation controller on the model itself (null while the model has none).
    template <class AnimatorT>
    AnimatorT* GetAnimator() const {
        return model ? model->GetComponent<AnimatorT>() : nullptr;
    }

    void Inspect(eng::Inspector& in) const override;

    // Which template shows female costume `no`: while the locked costumes are not enabled,
    // 16 shows 2 and 13 shows 1.
    static int FemaleTemplate(int no, bool timeEnable);
};

}  // namespace vornet
