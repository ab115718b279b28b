/*
 * Holds one body per character: Create replaces it, and the head lookup and Inspect read what
 * Create left in `model`. Create and Preload pick the template through the same ListIndex, so
 * preloading a number reads the body Create would build for it.
 */
#include "src/appearance/NpcModel.h"

#include "src/appearance/CharacterLibrary.h"
#include "src/appearance/Parts.h"
#include "src/appearance/PlayerBoneHead.h"

namespace vornet {

eng::GameObject* NpcModel::Create(eng::GameObject* obj, int costumeno) {
    // The old body goes before the checks, so a null parent, an empty list or an unknown template
    // leaves the character with none.
    if (model) scene().Destroy(model.get());
    model = {};
    if (!obj || ModelList.empty()) return nullptr;
    eng::GameObject* g = engine().prefabs().Instantiate(
        scene(), ModelList[ListIndex(costumeno)], obj->transform().position(),
        obj->transform().rotation(), &obj->transform());
    if (!g) return nullptr;
    ParrentObj = obj;
    model = g;
    return g;
}

// With five entries, 3 stays 3, while 5 and -1 both give 1.
std::size_t NpcModel::ListIndex(int costumeno) const {
    // Beyond the list: entry 1 (entry 0 when the list has one entry). Below 0 is refused the
    // same way rather than read before the list.
    if (costumeno < 0 || costumeno >= int(ModelList.size())) return ModelList.size() > 1 ? 1 : 0;
    return std::size_t(costumeno);
}

void NpcModel::Preload(int costumeno) {
    if (!ModelList.empty()) CharacterLibrary::Preload(engine(), ModelList[ListIndex(costumeno)]);
}

void NpcModel::Inspect(eng::Inspector& in) const {
    in.Field("model", model);
    in.Field("ParrentObj", ParrentObj);
    in.Field("ModelList", int(ModelList.size()));
    // Without a live parts holder the five numbers below show -1.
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
