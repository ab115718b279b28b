#pragma once
// Inside every player costume template: when the body first runs, copies the parts holder into
// the body and builds hair and accessories from the player's appearance in SaveData.
#include <string>

#include "engine/core/Core.h"

namespace vornet {

class PlayerPartsScript : public eng::Component {
  public:
    int GenderNo = 0;       // 0 female, 1 male
    std::string ScriptObj;  // template of the parts holder (carries the PlayerBoneHead)
    eng::Handle<eng::GameObject> TransHead, TransBody, TransHip;

    void Start() override;
    void Inspect(eng::Inspector& in) const override {
        in.Field("GenderNo", GenderNo);
        in.Field("ScriptObj", ScriptObj);
    }
};

// Copies the parts holder template under `owner`'s object, placed like the template (shared by
// the player and NPC parts scripts). Null when the template is unknown.
eng::GameObject* MakePartsHolder(eng::Component& owner, const std::string& scriptObj);

}  // namespace vornet
