/*
 * Owns one body at a time: Create replaces the previous one, and the other methods read whatever
 * body is current, coping with there being none.
 */
#include "src/appearance/NpcModel.h"

#include "src/appearance/Parts.h"
#include "src/appearance/PlayerBoneHead.h"

namespace vornet {

eng::GameObject* NpcModel::Create(eng::GameObject* obj, int costumeno) {
    // The old body goes before any check, so a failed call leaves no model; a null obj therefore
    // just removes it.
    if (model) scene().Destroy(model.get());
    model = {};
    if (!obj || ModelList.empty()) return nullptr;
    // Beyond the list: entry 1 (entry 0 when the list has one entry). Below 0 is refused the
    // same way rather than read before the list.
    int index = costumeno;
    // With three entries, costume 7 and costume -1 both give entry 1; with a single entry they
    // give entry 0.
    if (index < 0 || index >= int(ModelList.size())) index = ModelList.size() > 1 ? 1 : 0;
    eng::GameObject* g = engine().prefabs().Instantiate(
        scene(), ModelList[std::size_t(index)], obj->transform().position(),
        obj->transform().rotation(), &obj->transform());
    if (!g) return nullptr;
    ParrentObj = obj;
    model = g;
    return g;
}

void NpcModel::Inspect(eng::Inspector& in) const {
    in.Field("model", model);
    in.Field("ParrentObj", ParrentObj);
    in.Field("ModelList", int(ModelList.size()));
    // The numbers come from the live parts holder; -1 means there is no body or no holder in it
    // yet.
    const PlayerBoneHead* h = model ? FindLive<PlayerBoneHead>(*model) : nullptr;
    in.Field("HairNo", h ? h->HairNo : -1);
    in.Field("ColorNo", h ? h->ColorNo : -1);
    in.Field("MeganeNo", h ? h->MeganeNo : -1);
    in.Field("HatNo", h ? h->HatNo : -1);
    in.Field("BodyNo", h ? h->BodyNo : -1);
}

eng::GameObject* NpcModel::GetHeadTransform() const {
    return model ? model->FindDeep("Head", true) : nullptr;
}

}  // namespace vornet
