#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Core.h"
#include "src/player/GamePadPolling.h"

namespace eng {
class CapsuleCollider;
class Rigidbody;
namespace anim {
class Animator;
}
}  // namespace eng

namespace vornet {

class OrbitCam;
class CameraMode;
class PickPoint;
class PlayerModel;
class PlayerTalk;
class TalkUI;

// The one component on the player's object (tag "Player"). It builds the body from the saved
// appearance, moves it over the ground relative to the camera with its own gravity and jump
// (the rigid body only keeps it out of walls; its velocity is zeroed every physics step),
// switches the capsule for crouching, seats the player on chairs and beds, and handles death,
// revival and warps. The pad operations of actions that are not in the game yet (attack,
// items, talk, vision, share, vehicles) are named entry points that do nothing.
class TPSPlayer : public eng::Component, public PadPlayer {
  public:
    // Scene references, wired by the world builder.
    eng::Handle<eng::CapsuleCollider> LookCollider;  // mirrors the body capsule, tag "LookPlayer"
    eng::Handle<OrbitCam> m_OrbitCom;
    eng::Handle<CameraMode> m_CameraMode;
    eng::Handle<PlayerModel> m_PlayerModel;
    eng::Handle<TalkUI> talkui;          // the conversation menu
    eng::Handle<PlayerTalk> playerTalk;  // the talk target

    // The loose form of each item by its number, as template names (entry 0 is never used);
    // an item without a registered template just leaves the hands.
    std::vector<std::string> DropWeponList;
    int WeponNo = 0;  // the item in the hands, 0 none
    int GiftNo = 0;   // the kind of gift held as item 17
    bool bInfiniteJump = false;
    bool bSuperJump = false;
    bool bDashF = false;  // a dash animation runs (between its events)
    float g_speed = 0.0f;
    float rotateSpeed = 24.0f;
    bool bGround = false;
    glm::vec3 m_velocity{0.0f};  // the last step's input direction
    eng::Handle<eng::anim::Animator> anim;
    std::string animstate;  // the base layer's state, snapshot at each frame and refresh
    eng::Handle<eng::GameObject> cameraObject;
    eng::Handle<eng::CapsuleCollider> m_col;
    eng::Handle<eng::Rigidbody> m_rigidbody;
    bool bDeadFlag = false;
    bool AttackFlag = false;
    float m_MutekiCount = 0.0f;  // seconds of invulnerability left
    int StateWalk = 0;           // 2 holds the player still
    float m_jump = 0.0f;         // units per physics step, upwards
    float m_gravity = 0.0f;      // units per physics step, downwards
    bool bVehicleF = false, bPoolF = false, bSitF = false, bBedF = false;
    bool DokidokiF = false, PickFlag = false, DressChangeF = false, HairChangeF = false;
    bool IncineratorF = false, VendingMachineF = false, CashRegisterF = false;
    bool bTalkF = false, bCameraFlag = false;
    bool bBloodF = false, m_bBigMode = false, bGrabWeaponFlag = false;
    int LocationNo = 0;
    unsigned CollisionLayerMask = 0;  // what the ground probe stands on
    eng::Handle<eng::GameObject> PositionHead;
    eng::Handle<eng::GameObject> PositionSit;  // the last "Chair" zone entered
    eng::Handle<eng::GameObject> PositionBed;  // the last "Bed" zone entered
    eng::Handle<eng::GameObject> VendingMachineObj, CashRegisterObj, VehicleObj;
    eng::Handle<PickPoint> pickpont;  // the reach in front of the player (zones, grabs)
    // The body's "RightHand", "LeftHand" and footstep triggers, looked up at every refresh.
    eng::Handle<eng::GameObject> rightHandObj, leftHandObj, rightFootObj, leftFootObj;
    int CollisionNo = 0;  // capsule preset: 0 standing, 1 crouching, 2 low

    // How a revival returns the school day to normal play (the world builder sets it).
    std::function<void()> onRevived;

    static constexpr float kFallLimit = -150.0f;
    static constexpr glm::vec3 kFallBackPlace{-52.15f, 0.68f, 8.28f};
    static constexpr float kReviveSeconds = 16.0f;

    // The ground probe's layers: the town's ground (13), walls and roofs (17), upper floors,
    // stairs and furniture (19) and the students (15).
    static unsigned DefaultGroundMask();

    eng::GameObject* GetHeadTransform() const { return PositionHead.get(); }
    glm::vec3 GetHeadPosition() const;
    PlayerModel* GetPlayerModel() const { return m_PlayerModel.get(); }
    const std::string& GetAnimState() const { return animstate; }
    bool IsBlood() const { return bBloodF; }
    bool IsDead() const { return bDeadFlag; }
    bool IsCar() const;
    bool IsGrabWepon() const { return WeponNo != 0; }
    bool IsGrabGun() const { return WeponNo == 12; }

    bool OnDead();
    bool OnRevive();
    void Warp(int no);
    void SetPosition(float x, float y, float z);
    void SetPosition(float x, float y, float z, float rx, float ry, float rz, float rw);
    void RefreshComponent();
    void SwitchRender(bool flag);
    bool SwitchFootStep(bool flag);
    void SetInfiniteJump(bool flag) { bInfiniteJump = flag; }
    void SetSuperJump(bool flag) { bSuperJump = flag; }
    void CollisionChange(int no);

    // Pad operations.
    void OnJump_A() override;
    void OnCrouch_X() override;
    // While the conversation menu is open B answers it with choice 1; attacks and item use
    // come with the actions.
    void OnAttack_B() override;
    // Y: answers an open conversation menu with choice 3, opens the conversation with a
    // marked talk target, sits down in a "Chair" zone, lies down in a "Bed" zone. Boarding,
    // shops, the changing rooms and the incinerator come with their parts.
    void OnAisatsu_Y() override;
    // See-through vision comes later; nothing yet.
    void OnVision() override {}
    void OffVision() override {}
    // The item button and sharing come with items and photos; nothing yet.
    void OnButtonWepon() override {}
    void OnClickShare() override {}
    // Talk (TPSPlayerTalk.cpp): the answer to the open conversation menu (true when the
    // choice was handled), taking gift `no` into the hands, and opening the conversation.
    bool OnTalk(int no);
    void OnGift(int no);
    bool IsTalk() const { return bTalkF; }
    bool OpenTalk();
    // Lets go of any grab (grabbing itself comes with the pick point's grabs).
    void OnRelease();
    // Empties the hands and throws the item's loose form with velocity `v`.
    void RelaseWepon(glm::vec3 v);
    // Getting off a vehicle comes with riding; nothing yet.
    void GetOffCar() {}

    // Animation events (relayed by AoiAnimationEvent).
    void AnimDash_Start();
    void AnimDash_End() { bDashF = false; }
    void AnimDokidoki_Start() { DokidokiF = true; }
    void AnimDokidoki_End();
    // The gestures' events: each carries its request to the talk target.
    void AnimFollowMe();
    void AnimByeBye();
    void AnimOhayou();
    void AnimStop();
    void AnimKiss(std::string_view text);
    void Anim_Present_Start();
    void Anim_Present_End();
    void AnimSit_Start();
    void AnimSit_End();
    void AnimBed_Start();
    void AnimBed_End();

    // Where the player is held: on a chair, in a bed, or neither.
    enum class Seat { None, Chair, Bed };
    Seat seat() const { return m_Seat; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    void Inspect(eng::Inspector& in) const override;

  private:
    Seat m_Seat = Seat::None;

    bool NeedsRefresh() const;
    void Gesture(int no);
    bool BuyGift(int kind, int price);
    void FaceTalkPartner(glm::vec3& dir);
    bool BodyShown() const;
    void FindBodyParts();
    void SitDown(const char* parameter);
    void TakeSeat(eng::GameObject* zone, Seat kind);
    bool HoldSeat(float s);
    void LeaveSeat();
    void SetSpeedParameters(float& s);
    void Move(float dt);
    glm::vec3 Unblocked(glm::vec3 step) const;
    void Probe(float above, float length);
    void SetRenderers(bool on);
    void SetColliders(bool on);
    void ZeroPad();
    int FaceAccessory() const;
    int HeadAccessory() const;
    int BodyAccessory() const;
    int Costume() const;
    void AnimFloat(const char* name, float v);
    void AnimBool(const char* name, bool v);
    bool AnimGetBool(const char* name) const;
    void AnimTrigger(const char* name);
};

const char* EnumName(TPSPlayer::Seat s);

}  // namespace vornet
