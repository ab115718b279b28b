#pragma once
// The face switcher of NPC bodies: like FaceTextureChange, but faces are set only by the
// spawners (from StudentData.FaceNo or the NPC's own number).
#include <vector>

#include "engine/core/Core.h"
#include "engine/render/Texture.h"

namespace vornet {

class NpcFaceTexChange : public eng::Component {
  public:
    std::vector<eng::TexturePtr> TexList;
    // Our addition: the blink variant of each face, handed to a Swap_Tex on the same object
    // when the face changes, so the blink closes the eyes of the face shown.
    std::vector<eng::TexturePtr> BlinkList;
    int matno = 1;
    eng::Handle<eng::GameObject> mesh;

    void Awake() override { mesh = &gameObject(); }
    void SetFace(int no);
    void SetOutLine(bool bline);
    void Inspect(eng::Inspector& in) const override {
        in.Field("matno", matno);
        in.Field("faces", int(TexList.size()));
    }
};

}  // namespace vornet
