#pragma once
// The parts builder inside every body: attaches the hair piece, its colour and the three
// accessories (face, head, body) to the body's bones by number. One per parts holder; the
// holder is a template copied into each body by PlayerPartsScript or NpcPartsScript.
//
//   head->CreateHair(transHead, transBody, transHip, hair, colour, megane, hat, body, physics);
//   head->SetHat(8);  // 8, 0 and 21 leave their slot empty
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/render/Material.h"

namespace vornet {

class PlayerBoneHead : public eng::Component {
  public:
    std::vector<std::string> HairList;        // hair templates with spring bones, by number
    std::vector<std::string> NoBoneHairList;  // the same pieces without bones, same order
    std::vector<eng::MaterialPtr> HairColor;  // the palette; only each colour is used
    std::vector<std::string> MeganeList;      // the shared accessory list 0..27 ("" for none)
    eng::Handle<eng::GameObject> MeganeObj, HatObj, BodyObj, HairObj;
    eng::Handle<eng::GameObject> TransHead, TransBody, TransHip;
    int GenderNo = 0;
    int HairNo = 0, ColorNo = 0, MeganeNo = 0, HatNo = 8, BodyNo = 21;

    void CreateHair(eng::GameObject* transhead, eng::GameObject* transbody,
                    eng::GameObject* tranship, int hair, int color, int megane, int hat, int body,
                    bool pysicF);
    void SetHair(int no, bool flag);
    void SetMegane(int no);
    void SetHat(int no);
    void SetBody(int no);
    void SetMaterial(int no);
    void DispSwitch(bool f);
    int GetHairLength() const { return int(HairList.size()); }
    int GetMeganeLength() const { return int(MeganeList.size()); }
    int GetColorLength() const { return int(HairColor.size()); }

    void Inspect(eng::Inspector& in) const override;

  private:
    // One rule for the three accessory slots: the slot is chosen by the caller, the entry by
    // the number.
    void SetAccessory(int no, eng::Handle<eng::GameObject>& slot, int& slotNo, bool bodySlot);
};

}  // namespace vornet
