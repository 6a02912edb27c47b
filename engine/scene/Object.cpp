/*
 * Gives each object a registry slot at construction and takes it back at destruction. Freed slots
 * are used again, so the table grows only when none is free.
 */
#include "engine/scene/Object.h"

#include <cassert>

namespace engine {

uint32_t ObjectRegistry::Register(Object* object) {
    if (!freeSlots.empty()) {
        uint32_t slot = freeSlots.back();
        freeSlots.pop_back();
        entries[slot].object = object;
        return slot;
    }
    entries.push_back(Entry{object, 1});
    return static_cast<uint32_t>(entries.size() - 1);
}

void ObjectRegistry::Unregister(uint32_t slot) {
    assert(slot < entries.size() && "unregistering a slot that was never handed out");
    Entry& entry = entries[slot];
    entry.object = nullptr;
    // Makes old handles read empty: one holding slot 3, generation 1 no longer matches once the
    // slot is at 2, even with a new object in it.
    ++entry.generation;
    if (entry.generation == 0) entry.generation = 1;  // 0 means "empty handle"
    freeSlots.push_back(slot);
}

Object::Object() : instanceId(ObjectRegistry::instance().NextInstanceId()) {
    slot = ObjectRegistry::instance().Register(this);
}

Object::~Object() {
    ObjectRegistry::instance().Unregister(slot);
}

uint32_t Object::Generation() const {
    return ObjectRegistry::instance().GenerationOf(slot);
}

}  // namespace engine
