#pragma once
// The fish list's pictures: each fish kind drawn from the very model the sea and the tank
// swim (its body with its skin of colours and markings, its fins; the unique creatures'
// three parts), on the CPU, with a dark rim so pale fish read on the card. A picture is
// painted the first time its pixels are read and kept in the sprite registry under the path
// the list loads it by ("Sprites/Fish/<Sprite>").

#include <memory>
#include <string>
#include <vector>

#include "engine/render/MeshPicture.h"
#include "engine/ui/Sprite.h"
#include "game/data/GameData.h"

namespace FishPictures {

// A fish template's model and the side it is best seen from: most fish from their right
// side, nose to the right; flat fish and rays from above, as they lie on the sea floor; an
// upright figure (a mermaid) from the front.
struct Portrait {
    engine::MeshPicture model;
    engine::MeshPicture::View view;
    std::vector<uint8_t> Paint(int pixels) const { return model.Paint(pixels, view); }
};
Portrait PortraitOf(const std::string& prefabName, bool unique);

// The registered picture of a fish kind, painted if it is not there yet.
std::shared_ptr<engine::Sprite> Picture(const FishData& fish);

}  // namespace FishPictures
