#pragma once
// Idle scene objects waiting to be handed out again (effects, gauges, labels, markers,
// coins): first in, first out, each object held at most once. The pool holds weak
// handles, so an object destroyed while it waits simply drops out.

#include <algorithm>
#include <deque>
#include <vector>

#include "engine/scene/Object.h"

template <class T>
class HandlePool {
public:
    // Puts an object at the back; one already waiting stays where it is.
    void Return(T* object) {
        if (!object || Holds(object)) return;
        idle.emplace_back(object);
    }

    // The oldest waiting object that still exists, taken out; null when there is none.
    T* Take() {
        while (!idle.empty()) {
            T* object = idle.front().Get();
            idle.pop_front();
            if (object) return object;
        }
        return nullptr;
    }

    // The oldest waiting object, else a new one from `make`.
    template <class Make>
    T* TakeOr(Make&& make) {
        T* object = Take();
        return object ? object : make();
    }

    bool Holds(const T* object) const {
        return std::any_of(idle.begin(), idle.end(),
                           [object](const engine::Handle<T>& h) { return h.Get() == object; });
    }

    // The waiting objects that still exist, oldest first.
    std::vector<T*> Idle() const {
        std::vector<T*> alive;
        for (const engine::Handle<T>& h : idle)
            if (T* object = h.Get()) alive.push_back(object);
        return alive;
    }
    size_t Count() const { return Idle().size(); }

private:
    std::deque<engine::Handle<T>> idle;
};
