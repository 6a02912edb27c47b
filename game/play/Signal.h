#pragma once
// A typed signal: whoever raises it does not know who hears it. A listener hears while the
// component it belongs to lives; raising calls every live listener at once, in the order
// they connected. A signal nobody hears is reported once through Feature::Absent under the
// owner and call it was made with, so a missing feature never fails silently.

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/Object.h"
#include "game/core/Feature.h"

template <class... Args>
class Signal {
public:
    // A listener answers whether it heard the raise (false: its target could not take it).
    using Listener = std::function<bool(Args...)>;
    using Describe = std::function<std::string(const Args&...)>;

    Signal(std::string_view owner, std::string_view call, Describe describe = {})
        : owner(owner), call(call), describe(std::move(describe)) {}

    // `hear` runs while `target` lives; a dead target's listener is dropped at the next raise.
    template <class Target, class Hear>
    void Connect(Target& target, Hear hear) {
        engine::Handle<Target> handle(&target);
        listeners.push_back([handle, hear = std::move(hear)](Args... args) -> bool {
            Target* live = handle.Get();
            if (!live) return false;
            if constexpr (std::is_same_v<decltype(hear(*live, args...)), bool>)
                return hear(*live, args...);
            else {
                hear(*live, args...);
                return true;
            }
        });
    }

    // `hear` runs for as long as the signal stands (it goes with the session that owns it).
    template <class Hear>
    void Connect(Hear hear) {
        listeners.push_back([hear = std::move(hear)](Args... args) -> bool {
            if constexpr (std::is_same_v<decltype(hear(args...)), bool>)
                return hear(args...);
            else {
                hear(args...);
                return true;
            }
        });
    }

    // Calls every listener now. A listener connected during the raise hears the next one.
    void Raise(Args... args) {
        const std::vector<Listener> walking = listeners;
        bool heard = false;
        for (const Listener& listener : walking)
            if (listener(args...)) heard = true;
        if (!heard) Feature::Absent(owner, call, describe ? describe(args...) : std::string());
    }

    size_t ListenerCount() const { return listeners.size(); }

private:
    std::string owner;
    std::string call;
    Describe describe;
    std::vector<Listener> listeners;
};
