#pragma once
// The shared currency and stat icons, made when the service starts and painted when first
// drawn. They are also registered by resource path as "Sprites/UI/<field name>".

#include <memory>
#include <string_view>

#include "engine/ui/Sprite.h"
#include "game/core/ServiceSingleton.h"

class SpriteManager : public ServiceSingleton<SpriteManager> {
public:
    static constexpr std::string_view TypeName = "SpriteManager";

    std::shared_ptr<engine::Sprite> MoneySprite;
    std::shared_ptr<engine::Sprite> MoneyStackSprite;
    std::shared_ptr<engine::Sprite> GemSprite;
    std::shared_ptr<engine::Sprite> GemStackSprite;
    std::shared_ptr<engine::Sprite> FishingPowerSprite;  // rod power
    std::shared_ptr<engine::Sprite> FishingRodSprite;    // rod count
    std::shared_ptr<engine::Sprite> FishingRangeSprite;
    std::shared_ptr<engine::Sprite> BoatCapacitySprite;
    std::shared_ptr<engine::Sprite> BoatSpeedSprite;
    std::shared_ptr<engine::Sprite> FishVauleUpSprite;
    std::shared_ptr<engine::Sprite> MerchantShipSprite;

protected:
    bool Init() override;

private:
    void PaintSprites();
};
