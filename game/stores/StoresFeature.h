#pragma once
// Assembles the dock's stores on the in-game screen: the upgrade store, the boat and rod
// shop and the costume store, each on the hidden panel the screen keeps for it.

class UIInGame;

namespace StoresFeature {

void Build(UIInGame& inGame);

}  // namespace StoresFeature
