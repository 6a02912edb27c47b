/*
 * Finds the Character on the root object itself, without searching its children.
 */
#include "game/sea/SeaCharacter.h"

#include "game/sea/Character.h"

namespace SeaCharacter {

engine::Component* FigureOn(engine::GameObject& root) {
    return root.GetComponent<Character>();
}

}  // namespace SeaCharacter
