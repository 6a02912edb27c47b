#pragma once
// A trigger under the dock's containers that removes the sold fish falling through it.

#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"

class Zone_Destroy : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};
