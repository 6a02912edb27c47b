#pragma once
// A started game at sea on a fresh save folder with its own copy of the assets, and the
// sea's pieces at hand: the boat, its load and radar, the stage, the HUD.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Prefabs.h"
#include "engine/sdk/Sdk.h"
#include "game/data/DataManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameScene.h"
#include "game/save/UserDataManager.h"
#include "game/sea/Boat.h"
#include "game/sea/BoatRadar.h"
#include "game/sea/Fish.h"
#include "game/sea/FishZone.h"
#include "game/sea/Fish_Unique.h"
#include "game/sea/FishingLoad.h"
#include "game/sea/FishingRod.h"
#include "game/sea/PlayerController.h"
#include "game/sea/Stage.h"
#include "game/services/AdManager.h"
#include "game/ui/Effect_Money.h"
#include "game/ui/UIGlobal.h"
#include "game/ui/UIInGame.h"
#include "game/ui/UIManager.h"
#include "tests/support/FreshGameTest.h"

class SeaTest : public FreshGameTest {
protected:
    SeaTest() : FreshGameTest("reel_sea_") {}

    // Upgrade table rows "Lv,Ability,Price,PriceType".
    void WriteUpgradeTable(const std::string& type, const std::string& rows) {
        WriteAsset("Table/Table_Upgrade_" + type + ".csv", "Lv,Ability,Price,PriceType\n" + rows);
    }

    // At sea, on a boat.
    bool Start() override { return FreshGameTest::Start() && Boat_(); }
    void Steps(int steps) { session->engine.RunFrames(steps); }
    void Seconds(float seconds) { session->engine.RunFrames(static_cast<int>(seconds / 0.02f + 0.5f)); }

    GameManager* Game() const { return GameManager::instance(); }
    UserDataManager* User() const { return UserDataManager::instance(); }
    PlayerController* Player() const { return PlayerController::instance(); }
    Boat* Boat_() const { return Player()->CurBoat(); }
    FishingLoad* Load() const { return Boat_()->FishingLoad(); }
    BoatRadar* Radar() const { return Boat_()->Radar(); }
    Stage* CurStage() const { return Game()->CurrentStage(); }
    UIInGame* Hud() const { return UIManager::instance()->GetUI<UIInGame>(); }
    UIGlobal* Bar() const { return UIManager::instance()->UIGlobal(); }
    // Coins and gems on their way to the currency bar.
    size_t FlyingIcons() const { return session->engine.scene().FindObjectsOfType<Effect_Money>().size(); }

    // A fish of that template, with no zone, parked far from the boat.
    Fish* SpawnFish(const std::string& prefab, engine::Vector3 at = {500.0f, -0.05f, 500.0f}) {
        engine::GameObject* object = engine::Prefabs::Instantiate("Prefabs/Fish/" + prefab, nullptr);
        Fish* fish = object->GetComponent<Fish>();
        fish->Initialize(nullptr);
        if (auto type = TryParseEnum<FishType>(prefab)) fish->SetFishType(*type);
        fish->transform().SetPosition(at);
        return fish;
    }
    // Moves every zone far away so only the fish a test places can reach the boat.
    void ClearSea() {
        for (auto& zone : CurStage()->fishZones)
            if (FishZone* z = zone.Get()) z->transform().SetPosition({1000.0f, 0.0f, 1000.0f});
        Steps(2);
    }
};
