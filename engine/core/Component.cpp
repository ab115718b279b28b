/*
 * Ties a component to its surroundings through `owner_`, which GameObject::Attach sets before any
 * hook runs, so none of the accessors work in a constructor. Timed calls and routines go to the
 * scene's scheduler with `this` as their key, which lets them be cancelled per component. Enabling
 * combines the component's own flag with the active state of its object.
 */
#include "engine/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace eng {

Transform& Component::transform() const {
    return owner_->transform();
}
Scene& Component::scene() const {
    return owner_->scene();
}
Engine& Component::engine() const {
    return owner_->scene().engine();
}
const TimeState& Component::time() const {
    return engine().time();
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (on) owner_->scene().startsMayRun_ = true;
    // Without a hook call the new flag still counts: PropagateActive reads `enabled_` when the
    // object becomes active.
    if (!awoken_ || destroying_ || !owner_->activeInHierarchy()) return;
    if (on)
        OnEnable();
    else
        OnDisable();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroying_ && owner_->activeInHierarchy() && !owner_->isDestroying();
}

std::string Component::TypeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> dem(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string full = status == 0 && dem ? dem.get() : mangled;
    const auto tpl = full.find('<');
    // Searching backwards from the '<' skips any "::" inside template arguments:
    // "eng::Foo<eng::Bar>" gives "Foo<eng::Bar>".
    const auto colon = full.rfind("::", tpl);
    return colon == std::string::npos ? full : full.substr(colon + 2);
}

void Component::Invoke(std::function<void()> fn, float seconds, std::string name) {
    scene().scheduler().Invoke(this, std::move(fn), seconds, std::move(name));
}
void Component::CancelInvoke(std::string_view name) {
    scene().scheduler().CancelInvoke(this, name);
}
bool Component::IsInvoking(std::string_view name) const {
    return scene().scheduler().IsInvoking(this, name);
}
void Component::StartRoutine(Routine routine) {
    scene().scheduler().Start(this, std::move(routine));
}
void Component::StopAllRoutines() {
    scene().scheduler().StopRoutines(this);
}

}  // namespace eng
