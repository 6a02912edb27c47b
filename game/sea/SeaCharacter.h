#pragma once
// The figures of the people of the sea (the fisherman on the boat, a castaway waiting on a
// raft) as the other features hold them.

#include "engine/scene/Scene.h"

namespace SeaCharacter {

// The character figure of a character prefab's `root`; null when it carries none.
engine::Component* FigureOn(engine::GameObject& root);

}  // namespace SeaCharacter
