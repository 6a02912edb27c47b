#include "game/aquarium/FishPictures.h"

#include "game/core/Enums.h"
#include "game/sea/SeaModels.h"

namespace FishPictures {
namespace {
constexpr int kPixels = 192;  // the card shows the picture about 116 canvas units wide
constexpr float kPixelsPerUnit = 100.0f * kPixels / 128.0f;
}  // namespace

Portrait PortraitOf(const std::string& prefabName, bool unique) {
    Portrait portrait;
    if (!unique) {
        const SeaModels::FishLook look = SeaModels::FishLookFor(prefabName);
        // Single-sided, as the sea's material draws it.
        portrait.model.Add(SeaModels::FishBody(look), SeaModels::FishSkin(look), engine::Vector3(0.0f),
                           engine::Quat::Identity, engine::Vec::One, false);
        // A flat fish or a ray shows its markings on top: seen from above, nose to the right.
        if (look.shape == SeaModels::FishShape::Flat || look.shape == SeaModels::FishShape::Ray)
            portrait.view.up = engine::Vector3(-1.0f, 0.0f, 0.0f);
        return portrait;
    }
    const SeaModels::CreatureParts parts = SeaModels::Creature(prefabName);
    // Upright figures stand facing us; the others swim past.
    const engine::Quaternion pose =
        parts.swimsLying ? engine::Quat::Euler(0.0f, 90.0f, 0.0f) : engine::Quat::Identity;
    portrait.model.Add(parts.body, nullptr, engine::Vector3(0.0f), pose);
    portrait.model.Add(parts.head, nullptr, pose * parts.headOffset, pose);
    portrait.model.Add(parts.tail, nullptr, pose * parts.tailOffset, pose);
    return portrait;
}

std::shared_ptr<engine::Sprite> Picture(const FishData& fish) {
    const std::string path = "Sprites/Fish/" + fish.SpriteName;
    if (engine::Sprites::Exists(path)) return engine::Sprites::Load(path);
    auto paint = [portrait = PortraitOf(fish.PrefabName, IsUniqueFish(fish.FishType))] {
        return portrait.Paint(kPixels);
    };
    auto texture =
        std::make_shared<engine::Texture>(kPixels, kPixels, engine::Texture::Painter(std::move(paint)));
    auto sprite = engine::Sprite::Create(texture, engine::Vector4(0.0f), kPixelsPerUnit, "Fish " + fish.Name);
    engine::Sprites::Register(path, sprite);
    return sprite;
}

}  // namespace FishPictures
