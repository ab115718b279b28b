/*
 * Puts a numbered face texture on one material of a mesh and the outline on the others. SetFace
 * looks the number up in TexList, then passes the texture to ApplyFace and FollowBlink. The free
 * functions hold no state, so NpcFaceTexChange shares them.
 */
#include "src/appearance/FaceTextureChange.h"

#include "src/appearance/Parts.h"
#include "src/appearance/Swap_Tex.h"
#include "src/core/EditCanvas.h"
#include "src/core/SaveData.h"

namespace vornet {

// A number outside the mesh's material list is ignored without a log line. The slot receives a
// variant, so other users of the old material keep their look.
void ApplyFace(eng::GameObject& meshObject, int matno, const eng::TexturePtr& tex) {
    std::vector<eng::MaterialPtr*> mats = MeshMaterials(meshObject);
    if (matno < 0 || matno >= int(mats.size())) return;
    eng::MaterialPtr& m = *mats[std::size_t(matno)];
    m = MaterialVariants::WithTexture(m, tex);
}

void ApplyOutline(eng::GameObject& meshObject, int matno, bool bline) {
    std::vector<eng::MaterialPtr*> mats = MeshMaterials(meshObject);
    for (std::size_t i = 0; i < mats.size(); ++i) {
        eng::MaterialPtr& m = *mats[i];
        if (int(i) == matno || !m || !m->HasFloat("_Outline")) continue;
        m = MaterialVariants::WithFloat(m, "_Outline", bline ? 0.3f : 0.0f);
    }
}

// Without a blink variant both textures are the face itself, so a swap between them shows no
// change.
void FollowBlink(eng::GameObject& meshObject, const eng::TexturePtr& face,
                 const eng::TexturePtr& blink) {
    if (auto* s = meshObject.GetComponent<Swap_Tex>()) {
        s->Face1 = face;
        s->Face2 = blink ? blink : face;
    }
}

void FaceTextureChange::Awake() {
    mesh = &gameObject();
}

void FaceTextureChange::Start() {
    SetFace(gender != 0 ? SaveData::FaceNo_Male : SaveData::FaceNo_Female);
}

void FaceTextureChange::SetFace(int no) {
    // Covers a call that arrives before Awake has set the handle.
    if (!mesh) mesh = &gameObject();
    // Face numbers are used as given; one outside the list would read past it, so the face
    // stays as it is.
    if (no < 0 || no >= int(TexList.size())) {
        eng::log::Warn("FaceTextureChange: face {} is not in the list of {}", no, TexList.size());
    } else {
        ApplyFace(*mesh, matno, TexList[std::size_t(no)]);
        FollowBlink(*mesh, TexList[std::size_t(no)],
                    no < int(BlinkList.size()) ? BlinkList[std::size_t(no)] : nullptr);
    }
    // Runs for a refused face number too, so the outline still follows the EditCanvas setting.
    SetOutLine(EditCanvas::bOutline);
}

void FaceTextureChange::SetOutLine(bool bline) {
    if (!mesh) mesh = &gameObject();
    ApplyOutline(*mesh, matno, bline);
}

}  // namespace vornet
