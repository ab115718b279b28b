#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/anim/Clip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace eng::anim {

// The receivers of an object's animation events, by function name. A component on the
// animated object registers its member functions once (usually in Awake):
//
//   AnimationEventTable::On(gameObject()).Add(this, "AttackAnimation", &Fighter::AttackAnimation);
//
// A member may take nothing, a text (std::string_view), an int or a float; it receives the
// event's argument, or an empty value when the event carries another kind. Every receiver
// registered under a name is called, in registration order; receivers whose component is gone
// or inactive are skipped.
class AnimationEventTable : public Component {
  public:
    // The table on that object, added on first use.
    static AnimationEventTable& On(GameObject& object);

    template <class T, class Fn>
    void Add(T* owner, std::string function, Fn T::*member) {
        entries_.push_back({Handle<Component>(owner), std::move(function),
                            [owner, member](const ClipEvent& e) { Call(owner, member, e); }});
    }
    void Add(Component* owner, std::string function, std::function<void(const ClipEvent&)> fn) {
        entries_.push_back({Handle<Component>(owner), std::move(function), std::move(fn)});
    }
    // Calls every live receiver of e.function; returns how many there were (0: nobody).
    int Dispatch(const ClipEvent& e) const;
    bool Has(std::string_view function) const;

  private:
    struct Entry {
        Handle<Component> owner;
        std::string function;
        std::function<void(const ClipEvent&)> call;
    };
    template <class T, class Fn>
    static void Call(T* owner, Fn T::*member, const ClipEvent& e) {
        if constexpr (std::is_invocable_v<Fn T::*, T*>) {
            (owner->*member)();
        } else if constexpr (std::is_invocable_v<Fn T::*, T*, std::string_view>) {
            const auto* s = std::get_if<std::string>(&e.argument);
            (owner->*member)(s ? std::string_view(*s) : std::string_view());
        } else if constexpr (std::is_invocable_v<Fn T::*, T*, int> &&
                             !std::is_invocable_v<Fn T::*, T*, std::string_view>) {
            const auto* i = std::get_if<int>(&e.argument);
            const auto* f = std::get_if<float>(&e.argument);
            if constexpr (std::is_same_v<Fn, void(float)>)
                (owner->*member)(f ? *f : i ? float(*i) : 0.0f);
            else
                (owner->*member)(i ? *i : f ? int(*f) : 0);
        } else {
            static_assert(sizeof(Fn) == 0,
                          "an event receiver takes nothing, a text, an int or a float");
        }
    }
    std::vector<Entry> entries_;
};

}  // namespace eng::anim
