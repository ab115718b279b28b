#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/anim/Clip.h"

// An animator controller: the read-only description a JSON asset is parsed into once (format
// in docs/animation.md). Names are resolved to indices here, so the Animator never looks a
// name up per frame.
namespace eng::anim {

enum class ParamType { Float, Int, Bool, Trigger };
const char* EnumName(ParamType t);

struct ParamDef {
    std::string name;
    ParamType type = ParamType::Float;
    float defaultValue = 0.0f;  // bools and triggers: 0 or 1
};

enum class CondOp { Greater, Less, GreaterEqual, LessEqual, Equal, NotEqual, IsSet };
struct ConditionDef {
    int parameter = -1;
    CondOp op = CondOp::IsSet;  // bools and triggers: true / set
    float value = 0.0f;
};

struct MotionDef {
    std::string clip;
    glm::vec2 position{0.0f};  // threshold (x) in a 1D tree, a point in a 2D tree
    float speed = 1.0f;
};
enum class BlendType { Clip, Tree1D, Tree2D };

struct StateEventDef {
    float normalizedTime = 0.0f;
    ClipEvent event;  // its time is unused
};

struct StateDef {
    std::string name;
    BlendType blend = BlendType::Clip;
    std::vector<MotionDef> motions;  // one for a plain clip state, none for an empty state
    int parameterX = -1, parameterY = -1;
    float speed = 1.0f;
    int speedParameter = -1;  // float parameter multiplying speed, or -1
    bool loop = true;
    std::vector<StateEventDef> events;
};

struct TransitionDef {
    int from = -1;  // -1: any state
    int to = -1;
    std::vector<ConditionDef> conditions;
    std::optional<float> exitTime;  // normalised time of the source, counted from its entry
    float duration = 0.0f;          // cross-fade, seconds
    float offset = 0.0f;            // normalised time the destination starts at
    bool interruptible = false;     // the destination's transitions may cut in while it fades
    bool toSelf = false;            // any-state transitions: also when already in `to`
};

struct LayerDef {
    std::string name;
    float weight = 1.0f;
    std::vector<std::string> mask;  // joints whose subtrees the layer drives; empty: all
    int defaultState = 0;
    std::vector<StateDef> states;
    std::vector<TransitionDef> transitions;
};

struct ControllerDef {
    std::string name;
    std::vector<std::string> clipSources;  // model resource paths whose clips states may use
    std::vector<ParamDef> parameters;
    std::vector<LayerDef> layers;

    int FindParameter(std::string_view n) const;
    int FindLayer(std::string_view n) const;
};

using ControllerPtr = std::shared_ptr<const ControllerDef>;

// Parses and checks a controller. Null with a reason (naming the place in the document) for
// unknown fields, wrong types, missing or duplicate states and parameters, conditions that do
// not fit their parameter, and cycles of instant transitions that would never settle.
ControllerPtr ParseController(const nlohmann::ordered_json& doc, std::string_view name,
                              std::string& error);
ControllerPtr ParseController(std::string_view text, std::string_view name, std::string& error);

}  // namespace eng::anim
