#pragma once
// dynamic_cast<T*> for components, answered from memory.
//
// A cast's answer depends only on the object's dynamic type: whether it succeeds and by
// how many bytes the pointer moves are the same for every object of that type. The
// runtime finds them by walking the class hierarchy and comparing type names, and the
// scene's searches (GetComponent, FindObjectsOfType, the walks below an object) ask it of
// every component they pass, thousands a frame. So the answer is found once per dynamic
// type and kept: a small table per target type, per thread, keyed by the type's
// std::type_info. A type met under two type_info objects (one per shared library) gets an
// entry for each; either gives the same answer.

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

#include "engine/scene/Component.h"

namespace engine {

template <class T>
T* ComponentCast(Component* component) {
    using Target = std::remove_cv_t<T>;
    if constexpr (std::is_base_of_v<Target, Component>) {
        return component;
    } else {
        if (!component) return nullptr;
        struct Answer {
            const std::type_info* type = nullptr;
            std::ptrdiff_t offset = 0;
            bool matches = false;
        };
        constexpr unsigned kSlots = 16;
        thread_local Answer answers[kSlots];
        const std::type_info* type = &typeid(*component);
        // type_info objects lie some 16 to 24 bytes apart; the multiply spreads neighbours.
        const std::uint64_t key = reinterpret_cast<std::uintptr_t>(type) >> 3;
        static_assert(kSlots == 16, "the slot is the top four bits of the product");
        Answer& answer = answers[(key * 0x9E3779B97F4A7C15ull) >> 60];
        char* base = reinterpret_cast<char*>(component);
        if (answer.type != type) {
            Target* cast = dynamic_cast<Target*>(component);
            answer.type = type;
            answer.matches = cast != nullptr;
            answer.offset = cast ? reinterpret_cast<char*>(cast) - base : 0;
            return cast;
        }
        return answer.matches ? reinterpret_cast<Target*>(base + answer.offset) : nullptr;
    }
}

template <class T>
const T* ComponentCast(const Component* component) {
    return ComponentCast<T>(const_cast<Component*>(component));
}

}  // namespace engine
