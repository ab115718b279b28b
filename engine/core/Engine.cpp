/*
 * Runs the game one frame per Tick: it turns the real frame length into scaled game time, takes
 * scenes and systems through the phases, then flushes destroyed objects and carries out a
 * requested scene load. Within a phase the persistent scene goes before the active one, while name
 * and tag lookups prefer the active one. Both scene pointers are dereferenced unchecked, so they
 * must be set whenever a phase or lookup runs.
 */
#include "engine/core/Engine.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace eng {

// Both scenes receive *this while the engine is still under construction; the members declared
// above them, such as the systems list and the templates, are already initialised by then.
Engine::Engine(EngineConfig config)
    : config_(config),
      random_(config.seed),
      persistent_(std::make_unique<Scene>(*this, "DontDestroyOnLoad")),
      active_(std::make_unique<Scene>(*this, "")) {}

Engine::~Engine() {
    // Scenes go before the engine-wide systems, so that those systems still exist while components
    // are torn down.
    active_.reset();
    persistent_.reset();
    systems_.clear();
}

void Engine::DontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    Transform* root = &obj->transform();
    // The topmost ancestor is handed over rather than obj itself, so a call on a child concerns
    // its whole tree.
    while (root->parent())
        root = root->parent();
    root->gameObject().scene().MoveTo(&root->gameObject(), *persistent_);
}

GameObject* Engine::Find(std::string_view name) const {
    if (GameObject* g = active_->Find(name)) return g;
    return persistent_->Find(name);
}

GameObject* Engine::FindAny(std::string_view name, bool includeInactive) const {
    if (GameObject* g = active_->FindAny(name, includeInactive)) return g;
    return persistent_->FindAny(name, includeInactive);
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
    if (GameObject* g = active_->FindWithTag(tag)) return g;
    return persistent_->FindWithTag(tag);
}

int Engine::CountWithTag(std::string_view tag) const {
    return active_->CountWithTag(tag) + persistent_->CountWithTag(tag);
}

GameObject* Engine::Instantiate(std::string_view prefab, glm::vec3 position, glm::quat rotation,
                                Transform* parent) {
    // A parented object joins its parent's scene, which keeps the two from living in different
    // scenes.
    Scene& target = parent ? parent->gameObject().scene() : *active_;
    return prefabs_.Instantiate(target, prefab, position, rotation, parent);
}

bool Engine::OpenSceneNow(std::string_view name) {
    if (!scenes_.Has(name)) {
        log::Error("no scene named '{}'", name);
        return false;
    }
    // Drops a load requested earlier, which would otherwise replace this scene at the end of the
    // frame.
    scenes_.ClearPending();
    SwitchScene(std::string(name));
    return true;
}

void Engine::SwitchScene(const std::string& name) {
    const SceneManager::Builder* build = scenes_.Find(name);
    if (!build) return;
    // The old scene is gone before the new one exists, so pointers into it are dead from here on.
    // The active name is set before the builder runs, so the builder already sees the new one.
    active_.reset();
    active_ = std::make_unique<Scene>(*this, name);
    scenes_.SetActiveName(name);
    (*build)(*active_);
}

template <class Fn>
void Engine::ForEachSystem(Fn&& fn) {
    // This list is walked with iterators, so AddSystem must not be called from inside a phase.
    for (auto& s : systems_)
        fn(*s);
    // Index loops: a system may be created on first use during a phase.
    for (std::size_t i = 0; i < persistent_->systems().size(); ++i)
        fn(*persistent_->systems()[i]);
    for (std::size_t i = 0; i < active_->systems().size(); ++i)
        fn(*active_->systems()[i]);
}

void Engine::Tick(float unscaledDt) {
    if (!(unscaledDt >= 0.0f)) unscaledDt = 0.0f;  // also catches NaN
    TimeState& t = time_;
    t.unscaledDeltaTime = unscaledDt;
    t.unscaledTime += unscaledDt;
    // The frame is capped before it is scaled, and a negative scale counts as zero. With a maximum
    // of 0.1 and a scale of 0.5, a frame of 0.3 s advances game time by 0.05 s, while unscaledTime
    // still gains 0.3.
    t.deltaTime = std::min(unscaledDt, t.maximumDeltaTime) * std::max(0.0f, t.timeScale);
    t.time += t.deltaTime;

    ForEachSystem([&](FrameSystem& s) { s.BeginFrame(unscaledDt); });
    persistent_->RunStarts();
    active_->RunStarts();

    // Fixed steps at a constant length; how many depends on scaled time.
    fixedAccumulator_ += t.deltaTime;
    const double step = t.fixedDeltaTime;
    int steps = 0;
    // With a step of 0.02 and 0.05 s accumulated, two steps run and 0.01 stays for the next frame.
    // The small tolerance lets a sum that rounding left just below a full step still count. A step
    // length of zero or less runs no fixed steps.
    while (step > 0.0 && fixedAccumulator_ + 1e-9 >= step && steps < t.maxFixedStepsPerFrame) {
        t.inFixedStep = true;
        t.fixedTime += step;
        persistent_->RunFixedUpdate();
        active_->RunFixedUpdate();
        ForEachSystem([&](FrameSystem& s) { s.PhysicsStep(float(step)); });
        t.inFixedStep = false;
        fixedAccumulator_ -= step;
        ++steps;
    }
    // At the cap, at most one step of backlog is kept and the rest of the time is dropped, so one
    // slow frame does not burden the following ones with catching up.
    if (steps == t.maxFixedStepsPerFrame) fixedAccumulator_ = std::min(fixedAccumulator_, step);

    // A second pass, so that components added during the fixed steps can get Start before this
    // frame's Update.
    persistent_->RunStarts();
    active_->RunStarts();
    persistent_->RunUpdate();
    active_->RunUpdate();
    ForEachSystem([&](FrameSystem& s) { s.Navigation(t.deltaTime); });
    persistent_->scheduler().RunDue();
    active_->scheduler().RunDue();
    ForEachSystem([&](FrameSystem& s) { s.Animation(t.deltaTime); });
    persistent_->RunLateUpdate();
    active_->RunLateUpdate();
    ForEachSystem([](FrameSystem& s) { s.Render(); });
    persistent_->scheduler().RunEndOfFrame();
    active_->scheduler().RunEndOfFrame();
    ForEachSystem([](FrameSystem& s) { s.EndOfFrame(); });
    persistent_->FlushDestroyed();
    active_->FlushDestroyed();
    // Switching destroys the active scene, so it waits until no phase is working on it.
    HandlePendingLoad();
    ++t.frameCount;
}

void Engine::HandlePendingLoad() {
    SceneManager::Pending* p = scenes_.pending();
    if (!p) return;
    // A load with an operation takes at least two visits: the first only sets progress to 0.9, and
    // later ones wait until activation is allowed. A load without one switches on the first visit.
    if (p->op) {
        AsyncOperation& op = *p->op;
        if (op.progress < 0.9f) {
            // Building happens on activation; the preparation step is done after one frame.
            op.progress = 0.9f;
            return;
        }
        if (!op.allowSceneActivation) return;
    }
    // Name and handle are copied because p must not be used after ClearPending. Clearing before
    // the switch keeps a load that the new scene's builder requests from being wiped.
    const std::string name = p->name;
    auto op = p->op;
    scenes_.ClearPending();
    SwitchScene(name);
    if (op) {
        op->progress = 1.0f;
        op->isDone = true;
    }
}

}  // namespace eng
