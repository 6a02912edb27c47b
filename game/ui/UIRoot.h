#pragma once
// A full-screen UI root: one per game step, switched by UIManager::SetUI.

#include <any>
#include <vector>

#include "engine/scene/Scene.h"

using UIParameters = std::vector<std::any>;  // loosely typed values handed to OnEnter

class UIRoot : public engine::Component {
public:
    virtual void Initialize() = 0;
    virtual void OnEnter(const UIParameters& parameters) = 0;
    virtual void OnExit() = 0;
};
