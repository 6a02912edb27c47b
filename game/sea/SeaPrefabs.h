#pragma once
// Registers the object templates of the sea by their resource paths: every fish
// ("Prefabs/Fish/" + name), the unique creatures, the boats ("Prefabs/Boat/Boat_01"...),
// the rods ("Prefabs/Rod/Rod_01"...) and the fishermen ("Prefabs/Character/...").

namespace SeaPrefabs {

void RegisterAll();

}  // namespace SeaPrefabs
