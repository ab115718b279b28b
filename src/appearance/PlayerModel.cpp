/*
 * Swaps the single body instance for another costume and passes part and face changes down to the
 * components inside it. Create stores the object whose descendants the setters search; while that
 * is unset, or holds no such component, a setter does nothing. FindLive passes over a body that is
 * being destroyed, so right after a swap the setters cannot reach the old one.
 */
#include "src/appearance/PlayerModel.h"

#include "src/appearance/FaceTextureChange.h"
#include "src/appearance/Parts.h"
#include "src/appearance/PlayerBoneHead.h"
#include "src/core/EditCanvas.h"
#include "src/core/SaveData.h"
#include "src/platform/AdsService.h"

namespace vornet {
namespace {

template <class T>
T* InParent(const eng::Handle<eng::GameObject>& parent) {
    return parent ? FindLive<T>(*parent) : nullptr;
}

}  // namespace

int PlayerModel::FemaleTemplate(int no, bool timeEnable) {
    if (!timeEnable && no == 16) return 2;
    if (!timeEnable && no == 13) return 1;
    return no;
}

// The old body goes first, so a null object, a number outside the list or a failed template leaves
// the holder with no body.
eng::GameObject* PlayerModel::Create(eng::GameObject* obj, int gender, int no) {
    if (model) scene().Destroy(model.get());
    model = {};
    if (!obj) return nullptr;
    const std::vector<std::string>& list = gender != 0 ? MaleModel : FemaleModel;
    // Only female numbers are substituted: with the time unlock off, a request for 16 shows entry
    // 2 while SaveData still gets 16.
    const int shown = gender != 0 ? no : FemaleTemplate(no, AdsService::IsTimeEnable());
    if (shown < 0 || shown >= int(list.size())) {
        eng::log::Warn("PlayerModel: no costume {} for gender {}", no, gender);
        return nullptr;
    }
    eng::GameObject* g =
        engine().prefabs().Instantiate(scene(), list[std::size_t(shown)],
                                       obj->transform().position(), obj->transform().rotation());
    if (!g) return nullptr;
    // The requested number is kept, also when a substitute is shown.
    (gender != 0 ? SaveData::CostumeNo_Male : SaveData::CostumeNo_Female) = no;
    ParrentObj = obj;
    g->transform().SetParent(&transform(), true);
    // Set after parenting, so the body takes its size from its parents alone.
    g->transform().SetLocalScale(glm::vec3(1.0f));
    model = g;
    return g;
}

void PlayerModel::SetHair(int no) {
    if (auto* h = InParent<PlayerBoneHead>(ParrentObj)) h->SetHair(no, EditCanvas::bHairPhysics);
}
void PlayerModel::SetHairColor(int no) {
    if (auto* h = InParent<PlayerBoneHead>(ParrentObj)) h->SetMaterial(no);
}
void PlayerModel::SetMegane(int no) {
    if (auto* h = InParent<PlayerBoneHead>(ParrentObj)) h->SetMegane(no);
}
void PlayerModel::SetHat(int no) {
    if (auto* h = InParent<PlayerBoneHead>(ParrentObj)) h->SetHat(no);
}
void PlayerModel::SetBody(int no) {
    if (auto* h = InParent<PlayerBoneHead>(ParrentObj)) h->SetBody(no);
}
void PlayerModel::SetFace(int no) {
    if (auto* f = InParent<FaceTextureChange>(ParrentObj)) f->SetFace(no);
}

eng::GameObject* PlayerModel::GetHeadTransform() const {
    return model ? model->FindDeep("Head", true) : nullptr;
}

void PlayerModel::Inspect(eng::Inspector& in) const {
    in.Field("model", model);
    in.Field("ParrentObj", ParrentObj);
    in.Field("FemaleModel", int(FemaleModel.size()));
    in.Field("MaleModel", int(MaleModel.size()));
}

}  // namespace vornet
