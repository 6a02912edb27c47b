#pragma once
// The base of every sea item: the power-up boxes, the castaway, the shark and the wreck,
// and the merchant-ship spot. An item knows its type, given once at creation; what its
// trigger does when the player's boat drives in is the subclass's own.

#include "engine/scene/Scene.h"
#include "game/core/Enums.h"

class Item : public engine::Component {
public:
    ::ItemType ItemType() const { return itemType; }

    virtual void Initialize(::ItemType type) { itemType = type; }

private:
    ::ItemType itemType = ::ItemType::Character;
};
