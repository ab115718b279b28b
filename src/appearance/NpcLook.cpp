/*
 * Builds a complete NPC from a style: body first, then parts, face and layer, since each later
 * step searches or walks the body just made.
 */
#include "src/appearance/NpcLook.h"

#include "src/appearance/NpcFaceTexChange.h"
#include "src/appearance/NpcModel.h"
#include "src/appearance/NpcPartsScript.h"

namespace vornet {
namespace {

// Models come in on layer 0; a character's parts see and are seen on the character's layer.
void SetLayerDeep(eng::GameObject& g, int layer) {
    g.SetLayer(layer);
    for (eng::Transform* ch : g.transform().children())
        SetLayerDeep(ch->gameObject(), layer);
}

}  // namespace

eng::GameObject* DressNpc(eng::GameObject& owner, const NpcStyle& st) {
    auto* model = owner.GetComponent<NpcModel>();
    // Checked before Create, which would destroy the current body even when the list is empty.
    if (!model || model->ModelList.empty()) return nullptr;
    eng::GameObject* body = model->Create(&owner, st.costume);
    if (!body) return nullptr;
    if (auto* parts = body->GetComponent<NpcPartsScript>()) {
        // SetStyle must come first, because Create builds from the stored numbers.
        parts->SetStyle(st.meganeno, st.hatno, st.bodyno, st.hairno, st.colorno);
        parts->Create(st.index, st.gender);
    }
    if (eng::GameObject* mesh = body->FindDeep("Body", true))
        if (auto* face = mesh->GetComponent<NpcFaceTexChange>()) face->SetFace(st.faceno);
    // Comes last so that the parts just attached below the body get the owner's layer too.
    SetLayerDeep(*body, owner.layer());
    return body;
}

}  // namespace vornet
