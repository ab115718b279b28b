// Sections: 1. setup and binding   2. parameters   3. layers and states
//           4. the state machine and events   5. pose evaluation, IK and look-at   6. inspector
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationEvents.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Jobs.h"
#include "engine/core/Engine.h"
#include "engine/core/Inspector.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace eng::anim {

// The switch has no default; a value outside the four goals, such as a bad cast, falls through to
// "?".
const char* EnumName(IkGoal g) {
    switch (g) {
        case IkGoal::LeftHand:
            return "LeftHand";
        case IkGoal::RightHand:
            return "RightHand";
        case IkGoal::LeftFoot:
            return "LeftFoot";
        case IkGoal::RightFoot:
            return "RightFoot";
    }
    return "?";
}

namespace {

// The joint names of the engine's humanoid (docs/animation.md); SetIkChain changes them.
Animator::IkChain DefaultChain(IkGoal g) {
    switch (g) {
        case IkGoal::LeftHand:
            // Upper joint, middle joint, end joint, then the bend hint. Arms are hinted along -Z
            // and legs along +Z, so elbows and knees fold in opposite directions.
            return {"LeftUpperArm", "LeftLowerArm", "LeftHand", {0, 0, -1}};
        case IkGoal::RightHand:
            return {"RightUpperArm", "RightLowerArm", "RightHand", {0, 0, -1}};
        case IkGoal::LeftFoot:
            return {"LeftUpperLeg", "LeftLowerLeg", "LeftFoot", {0, 0, 1}};
        case IkGoal::RightFoot:
            return {"RightUpperLeg", "RightLowerLeg", "RightFoot", {0, 0, 1}};
    }
    return {};
}

// Flooring rounds down rather than toward zero: 2.25 gives 0.25 and -0.25 gives 0.75.
double Fraction(double t) {
    return t - std::floor(t);
}

}  // namespace

// ---- 1. setup and binding --------------------------------------------------------------------

void Animator::Awake() {
    // The system keeps a raw pointer from here on, so OnDestroy has to take it out again.
    AnimationSystem& sys = AnimationSystem::Of(engine());
    sys.Add(this);
    registered_ = true;
    // A chain set through SetIkChain before Awake has a non-empty end name and is kept. This runs
    // before Setup because Bind turns the chain's names into joint indices.
    for (int g = 0; g < kIkGoalCount; ++g)
        if (ik_[g].chain.end.empty()) ik_[g].chain = DefaultChain(static_cast<IkGoal>(g));
    // Loading from paths is skipped when Setup was already called by hand or when either path is
    // empty.
    if (!ready() && !modelPath.empty() && !controllerPath.empty())
        Setup(sys.models().Load(modelPath), sys.LoadController(controllerPath));
}

// Looks the system up with GetSystem instead of Of, so that teardown never adds a new one.
// Clearing registered_ makes a second call harmless.
void Animator::OnDestroy() {
    if (registered_)
        if (auto* sys = engine().GetSystem<AnimationSystem>()) sys->Remove(this);
    registered_ = false;
}

// Binds the animator to a model and a controller. If either is null, it warns (naming the model
// when both are) and drops the controller too, so parameter and state lookups have nothing to
// find. skeleton_ points into model_, which therefore has to be held as long as the skeleton is
// used.
void Animator::Setup(ModelAssetPtr model, ControllerPtr controller) {
    model_ = std::move(model);
    controller_ = std::move(controller);
    skeleton_ = model_ ? &model_->skeleton : nullptr;
    if (!model_ || !controller_) {
        log::Warn("Animator on '{}': no {}", gameObject().name(), model_ ? "controller" : "model");
        controller_.reset();
        return;
    }
    Bind();
}

// Builds all run-time state from the controller's definitions. Binding again starts over:
// parameters return to their defaults, layers to their initial weights and default states.
void Animator::Bind() {
    const int n = skeleton_->jointCount();
    // Parallel to the skeleton: joints_[j] is the object that receives final_[j]. WriteJoints
    // skips handles that are empty.
    joints_.assign(n, {});
    for (int j = 0; j < n; ++j)
        joints_[j] = gameObject().FindDeep(skeleton_->names()[j]);
    renderers_.clear();
    std::vector<SkinnedMeshRenderer*> rs;
    gameObject().GetComponentsInChildren(rs, true);
    for (auto* r : rs)
        renderers_.emplace_back(r);

    // Values stay index for index with controller_->parameters. Every type is stored as a float,
    // with bools and triggers as 0 or 1.
    params_.clear();
    for (const ParamDef& p : controller_->parameters)
        params_.push_back(p.defaultValue);

    // Clips come from the controller's sources first, then from the model itself.
    AnimationSystem& sys = AnimationSystem::Of(engine());
    std::vector<ModelAssetPtr> sources;
    for (const std::string& path : controller_->clipSources)
        if (ModelAssetPtr m = sys.models().Load(path)) sources.push_back(m);
    sources.push_back(model_);
    // The first source that has the name wins, so a clip "Walk" in a controller source hides one
    // of the same name in the model. The returned pointer shares ownership, so the clip outlives
    // the local source list.
    auto findClip = [&](const std::string& name) -> std::shared_ptr<const Clip> {
        for (const auto& m : sources)
            if (auto c = m->FindClip(name)) return c;
        return nullptr;
    };

    const auto rest = skeleton_->restPose();
    layers_.assign(controller_->layers.size(), {});
    for (std::size_t li = 0; li < layers_.size(); ++li) {
        const LayerDef& def = controller_->layers[li];
        Layer& l = layers_[li];
        // The base layer starts at 1 whatever its definition says. EvaluatePose copies that layer
        // in whole and does not read its weight.
        l.weight = li == 0 ? 1.0f : def.weight;
        // Starting from the rest pose gives Begin a full-sized, valid pose to freeze even if a
        // fade is interrupted before the first evaluation.
        l.pose.assign(rest.begin(), rest.end());
        l.frozen = l.pose;
        // An empty mask means the whole body. Otherwise every joint starts at 0, and each named
        // joint switches on itself and all joints below it.
        if (!def.mask.empty()) {
            l.mask.assign(n, 0.0f);
            for (const std::string& j : def.mask) {
                const int idx = skeleton_->Find(j);
                if (idx < 0) Warn("mask joint", j);
                skeleton_->MarkSubtree(idx, l.mask, 1.0f);
            }
        }
        for (const StateDef& s : def.states) {
            RunState rs;
            for (const MotionDef& m : s.motions) {
                Motion mo;
                mo.clip = findClip(m.clip);
                mo.speed = m.speed;
                if (mo.clip) {
                    // The binding holds joint indices, with -1 for a track that drives nothing.
                    // Cursors belong to this motion, so two states that play the same clip do not
                    // disturb each other's place in it.
                    mo.binding = BindClip(*mo.clip, *skeleton_);
                    mo.cursors.assign(mo.clip->tracks().size(), 0);
                    // What an upper layer's mask leaves out never reaches the final pose (the
                    // base layer's mask is not applied), so it is not sampled.
                    if (li > 0 && !l.mask.empty())
                        for (std::int16_t& j : mo.binding)
                            if (j >= 0 && l.mask[j] <= 0.0f) j = -1;
                } else
                    log::Error("controller '{}' state '{}': no clip named '{}'", controller_->name,
                               s.name, m.clip);
                // A motion without a clip is still added, because UpdateWeights pairs weights[i]
                // with def.motions[i]. It plays as the rest pose.
                rs.motions.push_back(std::move(mo));
            }
            rs.weights.assign(rs.motions.size(), 0.0f);
            l.states.push_back(std::move(rs));
        }
        // Transitions are sorted into lists by source state, so FindTransition only tests those
        // that can apply. The lists hold indices in file order, which is also their priority. A
        // negative source means any state, and a source beyond the last state is left out.
        l.fromState.assign(def.states.size(), {});
        for (std::size_t t = 0; t < def.transitions.size(); ++t) {
            const int from = def.transitions[t].from;
            if (from < 0)
                l.fromAny.push_back(static_cast<std::uint32_t>(t));
            else if (from < static_cast<int>(def.states.size()))
                l.fromState[from].push_back(static_cast<std::uint32_t>(t));
        }
        // The third value marks the state as fresh, which lets events at its very start fire on
        // the first advance.
        l.current = {def.defaultState, 0.0, true};
    }
    // The work buffers get their full joint count here, so evaluating a pose can copy into them
    // without resizing.
    scratchA_.assign(rest.begin(), rest.end());
    scratchB_ = sample_ = final_ = scratchA_;
    models_.assign(n, glm::mat4(1.0f));
    pending_.reserve(16);
    for (Ik& ik : ik_)
        BindIk(ik);
    // Resolved here as well as in SetLookAt, which may have been called before there was a
    // skeleton.
    look_.joint = skeleton_->Find(lookJoint);
}

// Does nothing before Setup; Bind calls it again for every chain once the skeleton is known.
// ApplyIk ignores a goal whose end joint was not found.
void Animator::BindIk(Ik& ik) {
    if (!skeleton_) return;
    ik.start = skeleton_->Find(ik.chain.start);
    ik.mid = skeleton_->Find(ik.chain.mid);
    ik.end = skeleton_->Find(ik.chain.end);
}

// ---- 2. parameters ---------------------------------------------------------------------------

void Animator::Warn(std::string_view kind, std::string_view name) const {
    // Kind and name together form the key, such as "parameter:speed", so each unknown name is
    // logged once per animator rather than every frame.
    std::string key = std::string(kind) + ":" + std::string(name);
    if (warned_.contains(key)) return;
    log::Warn("Animator on '{}': unknown {} '{}'", gameObject().name(), kind, name);
    warned_.insert(std::move(key));
}

// Returns the index into params_, or -1 with a warning for an unknown name or when no controller
// is set. Callers must test for -1 before indexing.
int Animator::Param(std::string_view name) const {
    const int i = controller_ ? controller_->FindParameter(name) : -1;
    if (i < 0) Warn("parameter", name);
    return i;
}

void Animator::SetFloat(std::string_view name, float v) {
    // A NaN or infinite value is dropped and the old one kept. NaN fails every ordered comparison,
    // so in a 1D blend tree it would leave all weights at zero.
    if (const int i = Param(name); i >= 0 && std::isfinite(v)) params_[i] = v;
}
void Animator::SetInteger(std::string_view name, int v) {
    // Integers share the float store, which holds them exactly up to 16,777,216 in magnitude.
    if (const int i = Param(name); i >= 0) params_[i] = static_cast<float>(v);
}
void Animator::SetBool(std::string_view name, bool v) {
    if (const int i = Param(name); i >= 0) params_[i] = v ? 1.0f : 0.0f;
}
// The trigger stays set until Advance takes a transition that tests it or ResetTrigger clears it.
// Setting it twice before then counts once.
void Animator::SetTrigger(std::string_view name) {
    SetBool(name, true);
}
void Animator::ResetTrigger(std::string_view name) {
    SetBool(name, false);
}
float Animator::GetFloat(std::string_view name) const {
    const int i = Param(name);
    return i >= 0 ? params_[i] : 0.0f;
}
int Animator::GetInteger(std::string_view name) const {
    // Rounds to the nearest integer with halves away from zero, so a float parameter at 2.5 reads
    // as 3.
    return static_cast<int>(std::lround(GetFloat(name)));
}
bool Animator::GetBool(std::string_view name) const {
    return GetFloat(name) != 0.0f;
}

// ---- 3. layers and states --------------------------------------------------------------------

bool Animator::ValidLayer(int layer) const {
    if (layer >= 0 && layer < layerCount()) return true;
    Warn("layer", std::to_string(layer));
    return false;
}

int Animator::GetLayerIndex(std::string_view name) const {
    // The -1 for an unknown name can be passed on to the other layer methods, since ValidLayer
    // rejects it.
    const int i = controller_ ? controller_->FindLayer(name) : -1;
    if (i < 0) Warn("layer", name);
    return i;
}

float Animator::GetLayerWeight(int layer) const {
    return ValidLayer(layer) ? layers_[layer].weight : 0.0f;
}
// At weight 0 an upper layer no longer adds to the pose, but Advance still runs its states and
// fires its events.
void Animator::SetLayerWeight(int layer, float weight) {
    if (ValidLayer(layer) && std::isfinite(weight))
        layers_[layer].weight = std::clamp(weight, 0.0f, 1.0f);
}

int Animator::StateIndex(int layer, std::string_view name) const {
    if (!ValidLayer(layer)) return -1;
    const auto& states = controller_->layers[layer].states;
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    Warn("state", name);
    return -1;
}

// Unlike StateIndex, this never warns, so it suits asking whether an optional state exists.
bool Animator::HasState(std::string_view state, int layer) const {
    if (!controller_ || layer < 0 || layer >= layerCount()) return false;
    for (const StateDef& s : controller_->layers[layer].states)
        if (s.name == state) return true;
    return false;
}

std::string_view Animator::CurrentStateName(int layer) const {
    // The returned view points into the controller's own data and is valid only while that
    // controller is alive.
    if (!ValidLayer(layer) || layers_[layer].current.state < 0) return {};
    return controller_->layers[layer].states[layers_[layer].current.state].name;
}
// Counts passes and does not wrap: 2.25 is a quarter of the way through the third pass.
float Animator::NormalizedTime(int layer) const {
    return ValidLayer(layer) ? static_cast<float>(layers_[layer].current.time) : 0.0f;
}
bool Animator::IsInTransition(int layer) const {
    return ValidLayer(layer) && layers_[layer].fading;
}

// Cuts to the state at once and drops any running fade; naming the current state restarts it. An
// unknown state changes nothing.
void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    const int s = StateIndex(layer, state);
    if (s < 0) return;
    Layer& l = layers_[layer];
    // The argument order of std::max matters: with 0 first, a NaN start time becomes 0, just as a
    // negative one does.
    l.current = {s, std::max(0.0f, normalizedTime), true};
    l.fading = false;
    l.previous.state = -1;
}

void Animator::CrossFade(std::string_view state, float seconds, int layer) {
    const int s = StateIndex(layer, state);
    if (s < 0) return;
    // The fade is not interruptible, so the layer takes no transitions until it ends. A direct
    // Play or CrossFade call can still replace it. A non-finite duration becomes 0, which enters
    // the state at once.
    Begin(layer, s, 0.0f, std::isfinite(seconds) ? seconds : 0.0f, false);
}

// Enters `state`: at once for a zero duration, otherwise fading from the current state, or
// from the frozen mix of a fade that this one interrupts.
void Animator::Begin(int layer, int state, float offset, float duration, bool interruptible) {
    Layer& l = layers_[layer];
    if (duration <= 0.0f) {
        l.current = {state, offset, true};
        l.fading = false;
        l.previous.state = -1;
        return;
    }
    if (l.fading) {
        // l.pose is the layer's last evaluated pose, so the new fade starts from what was last
        // blended. Freezing it keeps a fade to two inputs however often it is interrupted; the
        // state that was fading out stops advancing.
        l.frozen = l.pose;
        l.fromFrozen = true;
        l.previous.state = -1;
    } else {
        // The outgoing state keeps its time and goes on playing during the fade. It must be saved
        // before current is overwritten below.
        l.previous = l.current;
        l.fromFrozen = false;
    }
    l.current = {state, offset, true};
    l.fading = true;
    l.interruptible = interruptible;
    l.fadeTime = 0.0f;
    l.fadeDuration = duration;
}

// ---- 4. the state machine and events ---------------------------------------------------------

void Animator::UpdateWeights(RunState& rs, const StateDef& def) {
    auto& w = rs.weights;
    if (w.empty()) return;  // an empty state
    std::fill(w.begin(), w.end(), 0.0f);
    // The first motion takes full weight and no parameter is read, so parameterX need not be a
    // valid index here.
    if (def.blend == BlendType::Clip || w.size() == 1) {
        w[0] = 1.0f;
        return;
    }
    const float x = params_[def.parameterX];
    // Relies on the motions being in ascending order of position.x. Values outside the range hold
    // the first or last motion; inside it only the two neighbours play.
    if (def.blend == BlendType::Tree1D) {
        const auto& m = def.motions;
        if (x <= m.front().position.x) {
            w.front() = 1.0f;
        } else if (x >= m.back().position.x) {
            w.back() = 1.0f;
        } else {
            for (std::size_t i = 0; i + 1 < m.size(); ++i)
                if (x < m[i + 1].position.x) {
                    // With children at 0, 2 and 6 and x = 3, t is (3 - 2) / (6 - 2) = 0.25, giving
                    // weights 0, 0.75 and 0.25.
                    const float t = (x - m[i].position.x) / (m[i + 1].position.x - m[i].position.x);
                    w[i] = 1.0f - t;
                    w[i + 1] = t;
                    break;
                }
        }
        return;
    }
    // 2D: inverse squared distance to each child's point; standing on a point plays it alone.
    const glm::vec2 p(x, params_[def.parameterY]);
    float sum = 0.0f;
    for (std::size_t i = 0; i < w.size(); ++i) {
        const glm::vec2 d = p - def.motions[i].position;
        const float d2 = glm::dot(d, d);
        // The limit is on the squared distance, so it means within 0.0001 of the point. It keeps
        // the division below from blowing up, and the fill clears weights already written for
        // earlier children.
        if (d2 < 1e-8f) {
            std::fill(w.begin(), w.end(), 0.0f);
            w[i] = 1.0f;
            return;
        }
        // Distances of 1 and 2 give 1 and 0.25, which the final division by their sum turns into
        // 0.8 and 0.2.
        w[i] = 1.0f / d2;
        sum += w[i];
    }
    for (float& v : w)
        v /= sum;
}

// Moves p.time on by dt, measured in passes of the state. Pass collect as false for a state that
// is fading out, so that it fires no events.
void Animator::AdvanceState(int layer, Playing& p, float dt, bool collect) {
    if (p.state < 0) return;
    const StateDef& def = controller_->layers[layer].states[p.state];
    RunState& rs = layers_[layer].states[p.state];
    UpdateWeights(rs, def);
    // One pass of a blend tree lasts the weighted mean of its children's passes.
    double length = 0.0;
    for (std::size_t i = 0; i < rs.motions.size(); ++i) {
        const Motion& m = rs.motions[i];
        const double d = m.clip ? m.clip->duration() : 0.0;
        // With a 1.0 s walk and a 0.6 s run at half weight each, a pass lasts 0.8 s, so a dt of
        // 0.04 moves the time by 0.05. The lower bound on speed prevents a division by zero, and a
        // negative motion speed counts by its size.
        length += rs.weights[i] * d / std::max(1e-3f, std::abs(m.speed));
    }
    double rate = def.speed;
    if (def.speedParameter >= 0) rate *= params_[def.speedParameter];
    const double from = p.time;
    // A state with no playable length stands still, so an exit time later than its start is never
    // reached. A negative rate runs backward and stops at 0. Time may go past 1 even without
    // looping; EvaluateState limits it when sampling.
    if (length > 1e-6) p.time = std::max(0.0, p.time + dt * rate / length);
    // Has to come before fresh is cleared, because the test for events at the starting point reads
    // it.
    if (collect) CollectEvents(def, rs, p, from, p.time);
    p.fresh = false;
}

// Each event fires once for every time its point is passed: in (from, to], or [from, to] on a
// state's first advance so that events at its start fire too. Loops pass every point once per
// cycle; a state that does not loop passes each point at most once.
void Animator::CollectEvents(const StateDef& def, RunState& rs, const Playing& p, double from,
                             double to) {
    auto visit = [&](double point, const ClipEvent* e) {
        // When time stands still or runs backward, no point lies after from and up to to, so
        // events do not fire in reverse.
        auto passed = [&](double x) { return (x > from || (p.fresh && x >= from)) && x <= to; };
        if (!def.loop) {
            if (passed(point)) pending_.push_back(e);
            return;
        }
        // Tries the point in every cycle the step touches: from 0.9 to 2.1, a point at 0.5 passes
        // once, at 1.5, and a point at 0 passes twice, at 1 and 2. Starting one cycle early covers
        // events at point 1, on the border with the next cycle.
        for (double k = std::floor(from) - 1.0; k <= std::floor(to); k += 1.0)
            if (passed(k + point)) pending_.push_back(e);
    };
    // A blend tree fires the events of its strongest child only: walk and run footsteps
    // would otherwise double up.
    std::size_t strongest = 0;
    // The strict comparison lets the earlier child win a tie.
    for (std::size_t i = 1; i < rs.weights.size(); ++i)
        if (rs.weights[i] > rs.weights[strongest]) strongest = i;
    if (!rs.motions.empty() && rs.motions[strongest].clip) {
        const Clip& c = *rs.motions[strongest].clip;
        const double d = c.duration();
        // Event times are in seconds and are scaled to a pass: 0.3 s in a 1.2 s clip becomes 0.25.
        // In a clip of zero length every event sits at 0.
        for (const ClipEvent& e : c.events())
            visit(d > 0.0 ? e.time / d : 0.0, &e);
    }
    // State events are queued after the clip's, so events from one step arrive in list order, not
    // in order of their times.
    for (const StateEventDef& e : def.events)
        visit(e.normalizedTime, &e.event);
}

bool Animator::ConditionsHold(const TransitionDef& t, const Playing& current) const {
    // The time compared is not wrapped, so an exit time of 0.9 also holds throughout all later
    // passes, and 1.5 means halfway through the second.
    if (t.exitTime && current.time < *t.exitTime) return false;
    // All conditions must hold. With an empty list the exit time alone decides, and without that
    // the transition is taken as soon as it is tested.
    for (const ConditionDef& c : t.conditions) {
        const float v = params_[c.parameter];
        bool ok = false;
        switch (c.op) {
            case CondOp::Greater:
                ok = v > c.value;
                break;
            case CondOp::Less:
                ok = v < c.value;
                break;
            case CondOp::GreaterEqual:
                ok = v >= c.value;
                break;
            case CondOp::LessEqual:
                ok = v <= c.value;
                break;
            case CondOp::Equal:
                // The comparison is exact, which suits integers and bools better than a float that
                // changes gradually.
                ok = v == c.value;
                break;
            case CondOp::NotEqual:
                ok = v != c.value;
                break;
            case CondOp::IsSet:
                ok = v != 0.0f;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

// Any-state transitions first, then those of the current state, each list in file order.
const TransitionDef* Animator::FindTransition(int layer) const {
    const Layer& l = layers_[layer];
    const auto& ts = controller_->layers[layer].transitions;
    for (std::uint32_t i : l.fromAny) {
        const TransitionDef& t = ts[i];
        // Without this test, a condition that stays true would re-enter the current state every
        // frame. During a fade, current is already the state being faded to.
        if (t.to == l.current.state && !t.toSelf) continue;
        if (ConditionsHold(t, l.current)) return &t;
    }
    if (l.current.state < 0 || l.current.state >= static_cast<int>(l.fromState.size()))
        return nullptr;
    for (std::uint32_t i : l.fromState[l.current.state])
        if (ConditionsHold(ts[i], l.current)) return &ts[i];
    return nullptr;
}

void Animator::Advance(float dt) {
    if (!ready() || !enabled() || gameObject().isDestroying()) return;
    // A negative or non-finite speed pauses the animator. Transitions are still tested at zero dt,
    // so parameters can change the state while it is paused.
    dt *= std::isfinite(speed) ? std::max(0.0f, speed) : 0.0f;
    pending_.clear();
    for (int li = 0; li < layerCount(); ++li) {
        Layer& l = layers_[li];
        AdvanceState(li, l.current, dt, true);
        if (l.fading) {
            // The outgoing state moves on silently; otherwise a walk fading into a run would fire
            // the footsteps of both.
            if (!l.fromFrozen) AdvanceState(li, l.previous, dt, false);
            l.fadeTime += dt;
            if (l.fadeTime >= l.fadeDuration) {
                // Ending the fade before transitions are tested lets a non-interruptible one be
                // followed by a new transition in the same frame.
                l.fading = false;
                l.previous.state = -1;
            }
        }
        if (l.fading && !l.interruptible) continue;
        if (const TransitionDef* t = FindTransition(li)) {
            // Only the transition taken uses up its triggers. Layers run in order, so a later
            // layer testing the same trigger no longer sees it set.
            for (const ConditionDef& c : t->conditions)
                if (controller_->parameters[c.parameter].type == ParamType::Trigger)
                    params_[c.parameter] = 0.0f;
            // The new state is first advanced next frame, so each layer takes at most one
            // transition per call.
            Begin(li, t->to, t->offset, t->duration, t->interruptible);
        }
    }
    if (pending_.empty()) return;
    // Handlers run after the state machine has settled; they may set parameters or play
    // states, which take effect next frame.
    const AnimationEventTable* table = gameObject().GetComponent<AnimationEventTable>();
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        const ClipEvent& e = *pending_[i];
        // A count of zero can also mean that the receivers exist but are inactive. That stays
        // silent; the warning is for names with no live receiver.
        if (table && table->Dispatch(e) > 0) continue;
        if (!table || !table->Has(e.function)) Warn("event receiver for", e.function);
    }
}

// ---- 5. pose evaluation, IK and look-at ------------------------------------------------------

bool Animator::PoseNeeded() const {
    // Stricter than Advance, which also runs for inactive objects. A character that is skipped
    // here keeps its joints as last written, while its state times move on, so it reappears at the
    // right point.
    if (!ready() || !enabled() || !gameObject().activeInHierarchy()) return false;
    // A character with nothing skinned has nothing to cull by.
    if (cullingMode == CullingMode::AlwaysAnimate || renderers_.empty()) return true;
    // Visible in this frame or the one before is enough: at frame 100, a value of 99 still counts.
    // One visible renderer suffices, and a negative value never counts.
    const auto frame = time().frameCount;
    for (const auto& r : renderers_)
        if (const SkinnedMeshRenderer* sr = r.get();
            sr && sr->lastVisibleFrame >= 0 && sr->lastVisibleFrame >= frame - 1)
            return true;
    return false;
}

// An empty state shows what the layers below have made (the rest pose on the base layer).
void Animator::EvaluateState(int layer, const Playing& p, std::span<JointPose> out) {
    const auto rest = skeleton_->restPose();
    // EvaluatePose updates final_ layer by layer, so at this point it holds the result of the
    // layers below.
    const auto below = layer == 0 ? rest : std::span<const JointPose>(final_);
    if (p.state < 0 || layers_[layer].states[p.state].motions.empty()) {
        std::copy(below.begin(), below.end(), out.begin());
        return;
    }
    const StateDef& def = controller_->layers[layer].states[p.state];
    RunState& rs = layers_[layer].states[p.state];
    // Weights are worked out again because event handlers may have changed parameters since
    // Advance.
    UpdateWeights(rs, def);
    // A looping state at 2.25 is sampled at 0.25; one that does not loop holds its last frame, so
    // 1.7 becomes 1. All motions share this phase, which keeps a blended walk and run in step.
    const double phase = def.loop ? Fraction(p.time) : std::min(p.time, 1.0);
    float accumulated = 0.0f;
    for (std::size_t i = 0; i < rs.motions.size(); ++i) {
        const float w = rs.weights[i];
        Motion& m = rs.motions[i];
        if (w <= 0.0f) continue;
        // The first motion with weight is written straight to out, and later ones go through
        // sample_ to be blended in.
        const bool first = accumulated == 0.0f;
        const std::span<JointPose> target = first ? out : std::span<JointPose>(sample_);
        if (m.clip) {
            SamplingJob job{m.clip.get(), m.binding, rest, float(phase * m.clip->duration()),
                            target,       m.cursors};
            job.Run();
        } else {
            std::copy(rest.begin(), rest.end(), target.begin());
        }
        // The factor keeps a running average. Weights 0.5, 0.3 and 0.2 blend the second motion at
        // 0.3 / 0.8 = 0.375 and the third at 0.2, which leaves the first with 0.625 * 0.8 = 0.5.
        if (!first) BlendingJob{out, sample_, w / (accumulated + w), {}, out}.Run();
        accumulated += w;
    }
    // With no weight anywhere, nothing was written, and out would otherwise keep an older pose.
    if (accumulated == 0.0f) std::copy(rest.begin(), rest.end(), out.begin());
}

// Layers from the base up: each one's pose (its state, or its cross-fade) goes over what the
// layers below made, by its weight and within its mask.
void Animator::EvaluatePose() {
    if (!ready()) return;
    for (int li = 0; li < layerCount(); ++li) {
        Layer& l = layers_[li];
        if (li > 0 && l.weight <= 0.0f) continue;
        if (l.fading) {
            if (l.fromFrozen)
                std::copy(l.frozen.begin(), l.frozen.end(), scratchA_.begin());
            else
                EvaluateState(li, l.previous, scratchA_);
            // The two sides need separate buffers, and neither can be sample_, which EvaluateState
            // uses itself.
            EvaluateState(li, l.current, scratchB_);
            // The fade is linear: 0.05 s into a 0.2 s fade, the new state has a quarter of the
            // pose.
            const float w = l.fadeDuration > 0.0f ? l.fadeTime / l.fadeDuration : 1.0f;
            BlendingJob{scratchA_, scratchB_, w, {}, l.pose}.Run();
        } else {
            EvaluateState(li, l.current, l.pose);
        }
        if (li == 0)
            std::copy(l.pose.begin(), l.pose.end(), final_.begin());
        else
            BlendingJob{final_, l.pose, l.weight, l.mask, final_}.Run();
    }
    // Runs after all layers so that no layer overwrites its corrections, and before the joints are
    // written.
    ApplyIk();
    WriteJoints();
}

// Every joint is handed its pose; Transform::SetLocalPose leaves alone one that already holds
// it (a seated or standing character keeps most joints still), so a still bone neither marks
// the hand, arm or body under it as moved nor bumps its version. It compares with the
// transform itself, not the last pose written, because spring bones and game code also move
// bones between frames.
void Animator::WriteJoints() {
    const int n = skeleton_->jointCount();
    for (int j = 0; j < n; ++j)
        if (GameObject* g = joints_[j].get())
            g->transform().SetLocalPose(final_[j].translation, final_[j].rotation, final_[j].scale);
}

void Animator::ApplyIk() {
    // Leaves early when no goal or look-at is active, which saves computing every joint's model
    // matrix.
    bool any = look_.weight > 0.0f && look_.target.get() && look_.joint >= 0;
    for (const Ik& ik : ik_)
        any = any || (ik.target.get() && ik.end >= 0 &&
                      (ik.positionWeight > 0.0f || ik.rotationWeight > 0.0f));
    if (!any) return;
    const auto parents = skeleton_->parents();
    // Targets are given in world space but solved in model space, so both position and rotation
    // are converted.
    const glm::mat4 toModel = transform().worldToLocal();
    const glm::quat toModelRot = glm::inverse(transform().rotation());
    LocalToModelJob{parents, final_, models_}.Run();
    bool moved = false;
    for (const Ik& ik : ik_) {
        GameObject* t = ik.target.get();
        if (!t || ik.end < 0 || (ik.positionWeight <= 0.0f && ik.rotationWeight <= 0.0f)) continue;
        TwoBoneIkJob job;
        job.start = ik.start;
        job.mid = ik.mid;
        job.end = ik.end;
        job.parents = parents;
        job.models = models_;
        job.locals = final_;
        job.target = glm::vec3(toModel * glm::vec4(t->transform().position(), 1.0f));
        job.targetRotation = toModelRot * t->transform().rotation();
        job.bendHint = ik.chain.bendHint;
        job.positionWeight = ik.positionWeight;
        job.rotationWeight = ik.rotationWeight;
        // Run is called first on purpose: with moved on the left, the short circuit would skip
        // every goal after the first that moved something.
        moved = job.Run() || moved;
    }
    if (GameObject* t = look_.target.get(); t && look_.weight > 0.0f && look_.joint >= 0) {
        // IK has changed the local poses in final_, so the model matrices are rebuilt before the
        // look-at is aimed from them.
        if (moved) LocalToModelJob{parents, final_, models_}.Run();
        AimJob job;
        job.joint = look_.joint;
        job.parents = parents;
        job.models = models_;
        job.locals = final_;
        job.target = glm::vec3(toModel * glm::vec4(t->transform().position(), 1.0f));
        job.weight = look_.weight;
        job.maxAngleDegrees = look_.cone;
        job.Run();
    }
}

void Animator::SetIkChain(IkGoal goal, IkChain chain) {
    ik_[static_cast<int>(goal)].chain = std::move(chain);
    // Takes effect at once if a skeleton is bound; otherwise Bind resolves the names later.
    BindIk(ik_[static_cast<int>(goal)]);
}
// A null target switches the goal off but keeps its weights for the next target.
void Animator::SetIkTarget(IkGoal goal, GameObject* target) {
    ik_[static_cast<int>(goal)].target = target;
}
void Animator::SetIkPositionWeight(IkGoal goal, float w) {
    ik_[static_cast<int>(goal)].positionWeight =
        std::isfinite(w) ? std::clamp(w, 0.0f, 1.0f) : 0.0f;
}
void Animator::SetIkRotationWeight(IkGoal goal, float w) {
    ik_[static_cast<int>(goal)].rotationWeight =
        std::isfinite(w) ? std::clamp(w, 0.0f, 1.0f) : 0.0f;
}
void Animator::SetLookAt(GameObject* target, float weight, float coneDegrees) {
    look_.target = target;
    look_.weight = std::isfinite(weight) ? std::clamp(weight, 0.0f, 1.0f) : 0.0f;
    look_.cone = std::isfinite(coneDegrees) ? std::clamp(coneDegrees, 0.0f, 180.0f) : 60.0f;
    // Looked up on each call, so a changed lookJoint takes effect with the next SetLookAt.
    if (skeleton_) look_.joint = skeleton_->Find(lookJoint);
}

// ---- 6. inspector ----------------------------------------------------------------------------

void Animator::Inspect(Inspector& in) const {
    in.Field("controller", controller_ ? controller_->name : std::string());
    in.Field("animatorSpeed", speed);
    // Checking ready() first lets an unbound animator be inspected without logging an unknown
    // layer.
    in.Field("state", ready() ? CurrentStateName(0) : std::string_view());
    in.Field("normalizedTime", ready() ? NormalizedTime(0) : 0.0f);
    in.Field("inTransition", ready() && layers_[0].fading);
    Inspector::Json layers = Inspector::Json::array();
    for (int li = 0; li < layerCount(); ++li) {
        const Layer& l = layers_[li];
        const auto& def = controller_->layers[li];
        layers.push_back({{"name", def.name},
                          {"state", l.current.state >= 0 ? def.states[l.current.state].name : ""},
                          {"normalizedTime", Inspector::ToJson(float(l.current.time))},
                          {"weight", Inspector::ToJson(l.weight)},
                          {"inTransition", l.fading}});
    }
    in.Field("layers", layers);
    // Parameters last, under their own names, so scripts read `Obj.Animator.speed`.
    if (controller_)
        for (std::size_t i = 0; i < params_.size(); ++i) {
            // The stored float is shown in the parameter's declared type; bools and triggers both
            // read as true or false.
            const ParamDef& p = controller_->parameters[i];
            if (p.type == ParamType::Float)
                in.Field(p.name, params_[i]);
            else if (p.type == ParamType::Int)
                in.Field(p.name, int(std::lround(params_[i])));
            else
                in.Field(p.name, params_[i] != 0.0f);
        }
}

}  // namespace eng::anim
