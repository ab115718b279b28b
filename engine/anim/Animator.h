#pragma once
#include <array>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Controller.h"
#include "engine/anim/ModelAsset.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace eng {
class SkinnedMeshRenderer;
}

namespace eng::anim {

enum class IkGoal { LeftHand, RightHand, LeftFoot, RightFoot };
inline constexpr int kIkGoalCount = 4;
const char* EnumName(IkGoal g);

// Evaluate the pose every frame, or only when one of the character's skinned renderers was
// seen in the previous frame. The state machine and its events run either way.
enum class CullingMode { AlwaysAnimate, CullWhenInvisible };

// Plays a controller (docs/animation.md) on a model instance: it sits on the instance's root
// object and drives the node objects below it. The AnimationSystem advances every animator in
// FrameSystem::Animation: parameters and transitions, state times, events, then (when the
// pose is needed) sampling, blending, layers, IK and look-at, written into the bone transforms.
//
//   auto* a = root->AddComponent<Animator>();
//   a->Setup(model, controller);   // or set modelPath / controllerPath before the first frame
//   a->SetFloat("speed", 2.0f);
//   a->SetTrigger("SitTrigger");
//
// Unknown parameter, state and layer names log a warning once per name and do nothing.
class Animator : public Component {
  public:
    // Resource paths used by Awake when Setup was not called: "models/Rig" (.glb),
    // "anim/Rig" (.json).
    std::string modelPath;
    std::string controllerPath;
    float speed = 1.0f;  // multiplies every state's speed
    CullingMode cullingMode = CullingMode::CullWhenInvisible;

    void Setup(ModelAssetPtr model, ControllerPtr controller);
    bool ready() const { return controller_ && skeleton_; }
    const ControllerDef* controller() const { return controller_.get(); }

    // Parameters.
    void SetFloat(std::string_view name, float v);
    void SetInteger(std::string_view name, int v);
    void SetBool(std::string_view name, bool v);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    float GetFloat(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    bool GetBool(std::string_view name) const;  // also reads a trigger

    // Layers and states.
    int layerCount() const { return static_cast<int>(layers_.size()); }
    int GetLayerIndex(std::string_view name) const;
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);
    std::string_view CurrentStateName(int layer = 0) const;
    // Counted from the state's entry: 0.5 is halfway through its first pass, 2.25 a quarter
    // into its third loop.
    float NormalizedTime(int layer = 0) const;
    bool IsInTransition(int layer = 0) const;
    bool HasState(std::string_view state, int layer = 0) const;
    void Play(std::string_view state, int layer = 0, float normalizedTime = 0.0f);
    void CrossFade(std::string_view state, float seconds, int layer = 0);

    // IK: each goal pulls the end of its two-bone chain to a target object, applied after the
    // animated pose. Weights run 0..1; 0 leaves the animation alone.
    struct IkChain {
        std::string start, mid, end;
        glm::vec3 bendHint{0, 0, 1};  // character space: where the knee or elbow points
    };
    void SetIkChain(IkGoal goal, IkChain chain);
    void SetIkTarget(IkGoal goal, GameObject* target);
    void SetIkPositionWeight(IkGoal goal, float w);
    void SetIkRotationWeight(IkGoal goal, float w);
    // The head turns towards a target object within a cone around where the animation points it.
    void SetLookAt(GameObject* target, float weight, float coneDegrees = 60.0f);
    void SetLookAtWeight(float weight) { look_.weight = weight; }
    std::string lookJoint = "Head";

    // Called by the AnimationSystem.
    void Advance(float dt);
    bool PoseNeeded() const;
    void EvaluatePose();

    void Awake() override;
    void OnDestroy() override;
    void Inspect(Inspector& in) const override;

  private:
    struct Motion {
        std::shared_ptr<const Clip> clip;
        std::vector<std::int16_t> binding;   // -1 also for joints the layer's mask leaves out
        std::vector<std::uint32_t> cursors;  // SamplingJob::cursors, one per track
        float speed = 1.0f;
    };
    struct RunState {
        std::vector<Motion> motions;
        std::vector<float> weights;  // of the motions, from the parameters
    };
    struct Playing {
        int state = -1;
        double time = 0.0;  // normalised, counted from entry
        bool fresh = true;  // not advanced yet: events at its start time still fire
    };
    struct Layer {
        Playing current, previous;
        bool fading = false, fromFrozen = false, interruptible = false;
        float fadeTime = 0.0f, fadeDuration = 0.0f;
        float weight = 1.0f;
        std::vector<float> mask;
        std::vector<JointPose> pose, frozen;
        std::vector<RunState> states;
        // The layer's transitions by index, in file order: those from any state, and those
        // leaving each state, so the frame's search reads only what can fire.
        std::vector<std::uint32_t> fromAny;
        std::vector<std::vector<std::uint32_t>> fromState;
    };
    struct Ik {
        IkChain chain;
        int start = -1, mid = -1, end = -1;
        Handle<GameObject> target;
        float positionWeight = 0.0f, rotationWeight = 0.0f;
    };
    struct Look {
        Handle<GameObject> target;
        float weight = 0.0f, cone = 60.0f;
        int joint = -1;
    };

    int Param(std::string_view name) const;
    int StateIndex(int layer, std::string_view name) const;
    bool ValidLayer(int layer) const;
    void Warn(std::string_view kind, std::string_view name) const;
    void UpdateWeights(RunState& rs, const StateDef& def);
    void AdvanceState(int layer, Playing& p, float dt, bool collect);
    void CollectEvents(const StateDef& def, RunState& rs, const Playing& p, double from, double to);
    const TransitionDef* FindTransition(int layer) const;
    bool ConditionsHold(const TransitionDef& t, const Playing& current) const;
    void Begin(int layer, int state, float offset, float duration, bool interruptible);
    void EvaluateState(int layer, const Playing& p, std::span<JointPose> out);
    void ApplyIk();
    void WriteJoints();
    void BindIk(Ik& ik);
    void Bind();

    ModelAssetPtr model_;
    ControllerPtr controller_;
    const Skeleton* skeleton_ = nullptr;
    std::vector<Handle<GameObject>> joints_;
    std::vector<Handle<SkinnedMeshRenderer>> renderers_;
    std::vector<float> params_;
    std::vector<Layer> layers_;
    std::vector<JointPose> scratchA_, scratchB_, sample_, final_;
    std::vector<glm::mat4> models_;
    std::vector<const ClipEvent*> pending_;
    std::array<Ik, kIkGoalCount> ik_;
    Look look_;
    bool registered_ = false;
    mutable std::set<std::string, std::less<>> warned_;
};

}  // namespace eng::anim
