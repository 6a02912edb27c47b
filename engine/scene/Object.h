#pragma once
// Base of every scene object and component, and the checked weak handle.
//
// Every Object takes a slot in the registry when it is constructed and gives it back
// when it is freed; the slot's generation then moves on, so a Handle taken earlier
// reads empty. This is how "the target no longer exists" is tested: hold a Handle
// across frames, never a raw pointer.

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int GetInstanceID() const { return instanceId; }
    uint32_t Slot() const { return slot; }
    uint32_t Generation() const;

    // True once Destroy was requested; the object is freed at the end of the frame.
    bool IsDestroying() const { return destroying; }

protected:
    friend class Scene;
    bool destroying = false;

private:
    int instanceId;
    uint32_t slot;
};

class ObjectRegistry {
public:
    struct Entry {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    // One registry per process: handles are process-wide. Inline, as every Handle::Get asks.
    static ObjectRegistry& instance() {
        static ObjectRegistry registry;
        return registry;
    }

    uint32_t Register(Object* object);
    void Unregister(uint32_t slot);
    Object* Resolve(uint32_t slot, uint32_t generation) const {
        if (slot >= entries.size()) return nullptr;
        const Entry& entry = entries[slot];
        return entry.generation == generation ? entry.object : nullptr;
    }
    uint32_t GenerationOf(uint32_t slot) const { return entries[slot].generation; }
    size_t LiveCount() const { return entries.size() - freeSlots.size(); }
    int NextInstanceId() { return nextInstanceId++; }

private:
    std::vector<Entry> entries;
    std::vector<uint32_t> freeSlots;
    int nextInstanceId = 1;
};

// A weak reference to an Object of type T: a slot and a generation. Get() returns null
// once the object has been freed.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(const T* object) {
        if (object) {
            slot = object->Slot();
            generation = object->Generation();
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : slot(other.RawSlot()), generation(other.RawGeneration()) {}

    T* Get() const {
        if (generation == 0) return nullptr;
        // The type was checked when the handle was made; the generation proves it is the same object.
        return static_cast<T*>(ObjectRegistry::instance().Resolve(slot, generation));
    }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // Alive and not waiting for its end-of-frame destroy.
    bool IsAlive() const {
        T* object = Get();
        return object && !object->IsDestroying();
    }
    void Reset() { slot = 0, generation = 0; }
    bool operator==(const Handle& other) const {
        return slot == other.slot && generation == other.generation;
    }

    uint32_t RawSlot() const { return slot; }
    uint32_t RawGeneration() const { return generation; }

    // Down-cast with a type check; empty if the object is not a U.
    template <class U>
    Handle<U> As() const {
        return Handle<U>(dynamic_cast<U*>(Get()));
    }

private:
    uint32_t slot = 0;
    uint32_t generation = 0;
};

}  // namespace engine
