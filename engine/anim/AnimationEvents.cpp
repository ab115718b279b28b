#include "engine/anim/AnimationEvents.h"

namespace eng::anim {

AnimationEventTable& AnimationEventTable::On(GameObject& object) {
    if (auto* t = object.GetComponent<AnimationEventTable>()) return *t;
    return *object.AddComponent<AnimationEventTable>();
}

int AnimationEventTable::Dispatch(const ClipEvent& e) const {
    int called = 0;
    // By index: a receiver may register more receivers while it runs.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].function != e.function) continue;
        Component* c = entries_[i].owner.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        ++called;
        const auto call = entries_[i].call;  // the receiver may destroy this table's owner
        call(e);
    }
    return called;
}

bool AnimationEventTable::Has(std::string_view function) const {
    for (const Entry& en : entries_)
        if (en.function == function && en.owner.get()) return true;
    return false;
}

}  // namespace eng::anim
