#pragma once
// A ship other than the player's that sells its load at the dock's crane (the merchant
// ship): the crane lifts the fish of its load and tells it when the sale is over.

#include "engine/scene/Scene.h"

class FishHold;

class SellZoneCustomer : public engine::Component {
public:
    virtual FishHold* CustomerLoad() const = 0;
    virtual void End() = 0;  // the crane has released the ship's fish
};
