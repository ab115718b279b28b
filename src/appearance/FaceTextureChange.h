#pragma once
// On the player body's face mesh: sets the face texture on material `matno` and the outline on
// every other material. NpcFaceTexChange does the same for NPC bodies.
#include <vector>

#include "engine/core/Core.h"
#include "engine/render/Texture.h"

namespace vornet {

class FaceTextureChange : public eng::Component {
  public:
    std::vector<eng::TexturePtr> TexList;  // faces by number
    // Our addition: the blink variant of each face, handed to a Swap_Tex on the same object
    // when the face changes, so the blink closes the eyes of the face shown.
    std::vector<eng::TexturePtr> BlinkList;
    int matno = 1;
    int gender = 0;
    eng::Handle<eng::GameObject> mesh;  // the object whose renderers hold the materials

    void Awake() override;
    // The player's face from SaveData when the body first runs.
    void Start() override;
    void SetFace(int no);
    void SetOutLine(bool bline);
    void Inspect(eng::Inspector& in) const override {
        in.Field("matno", matno);
        in.Field("gender", gender);
        in.Field("faces", int(TexList.size()));
    }
};

// The shared rule of both face classes: the face texture on material `matno`, the outline
// (0.3 or 0 on "_Outline") on every material that has one except the face.
void ApplyFace(eng::GameObject& meshObject, int matno, const eng::TexturePtr& tex);
void ApplyOutline(eng::GameObject& meshObject, int matno, bool bline);
// Points a Swap_Tex on the mesh object at the face now shown and its blink variant.
void FollowBlink(eng::GameObject& meshObject, const eng::TexturePtr& face,
                 const eng::TexturePtr& blink);

}  // namespace vornet
