#pragma once
// A started game on one small crane stage that holds a shark (5 gems), a wreck (300 money)
// and a free merchant-ship spot whose route ends by the crane, with one fish zone far out.
// Today's daily missions are the three sea events, so their counts can be read. Rewarded
// ads come from the stand-in with short delays: loaded 0.3 s after a request, a 1 s
// countdown, then the ad closes by itself (headless), or it never fills.

#include <nlohmann/json.hpp>

#include <string>

#include "engine/sdk/HouseAdNetwork.h"
#include "engine/sdk/HouseFullscreenAds.h"
#include "game/core/Feature.h"
#include "game/missions/MissionManager.h"
#include "game/ui/UIIndicator.h"
#include "tests/game/sea/SeaFixture.h"

class EventsTest : public SeaTest {
protected:
    // How the player answers a rewarded ad.
    enum class Ad { Watched, ClosedEarly, FailedToLoad };
    static const char* AdName(Ad ad) {
        return ad == Ad::Watched ? "watched" : ad == Ad::ClosedEarly ? "closed early" : "failed to load";
    }

    static constexpr float SharkX = 24.0f, SharkZ = 30.0f;
    static constexpr float WreckX = -24.0f, WreckZ = 40.0f;
    static constexpr float MerchantX = -26.0f, MerchantZ = 8.0f;

    // The event stage as the only stage (before Start); `fills` false: no rewarded ad ever loads.
    void UseEventStage(bool fills = true,
                       const std::string& merchantPrice = R"({"type":"Free","amount":0})") {
        WriteAsset("Stages/T_Events.json",
                   R"({"kind":"Normal","rewardTwoStar":{"type":"Money","amount":0},)"
                   R"("rewardThreeStar":{"type":"Money","amount":0},)"
                   R"("dockZones":{"sell":{"kind":"Crane","x":-10,"z":3}},)"
                   R"("zones":[{"fishType":"Fish_01","count":4,"x":0,"z":70,"range":2}],)"
                   R"("seaItems":[)"
                   R"({"kind":"Shark","x":24,"z":30,"reward":{"type":"Gem","amount":5}},)"
                   R"({"kind":"WreckedShip","x":-24,"z":40,"reward":{"type":"Money","amount":300}},)"
                   R"({"kind":"MerchantShip","x":-26,"z":8,"heading":180,"price":)" +
                       merchantPrice + R"(,"route":[[-18,0],[-11,-10]]}]})");
        WriteAsset("Stages/StageList.json", R"({"stages":["T_Events","T_Events"]})");
        WriteAsset("Table/Table_DailyMission.csv",
                   "MissionType,Goal,RewardType,Reward\n"
                   "Mission_Shark,9,Gem,1\nMission_WreckedShip,9,Gem,1\nMission_MerchantShip,9,Gem,1\n");
        std::ifstream in(root / "assets" / "Settings" / "sdk.json");
        nlohmann::json sdk = nlohmann::json::parse(in);
        sdk["rewarded"]["loadDelay"] = 0.3;
        sdk["rewarded"]["countdownSeconds"] = 1.0;
        sdk["rewarded"]["fillRate"] = fills ? 1.0 : 0.0;
        sdk["interstitialStartDelay"] = 100000;
        WriteAsset("Settings/sdk.json", sdk.dump());
    }
    // At sea on the event stage with the tutorial done; `rescueNo` >= 0 lets a castaway wait.
    bool StartOnEventStage(bool fills = true, int rescueNo = -1) {
        UseEventStage(fills);
        if (!Start()) return false;
        User()->SetTutorial(true);
        if (rescueNo >= 0) {
            User()->SetCharacterRescueNo(rescueNo);
            User()->SetEnableRescue(true);
        } else {
            User()->SetEnableRescue(false);
        }
        Game()->LoadStage(std::nullopt);
        Game()->GameStart();
        User()->ClearDailyMissionCount();
        MissionManager::instance()->RefreshMission();
        Player()->Teleport(0.0f, -10.0f);
        Seconds(1.0f);  // the rewarded ad loads meanwhile
        return CurStage() != nullptr;
    }

    // Daily mission counts, in the order of the test table.
    int SharkMissions() const { return User()->GetDailyMissionCount(0); }
    int WreckMissions() const { return User()->GetDailyMissionCount(1); }
    int MerchantMissions() const { return User()->GetDailyMissionCount(2); }

    // The player's answer to the rewarded ad just requested, carried out on the stand-in.
    void AnswerAd(Ad ad) {
        if (ad == Ad::ClosedEarly) {
            Seconds(0.4f);
            engine::sdk::Sdk::HouseAds()->RewardedAds().Close();
        }
        Seconds(1.6f);  // the countdown, the close and the manager's 0.02 s reward window
    }

    template <class T>
    T* Find(const char* name) const {
        for (T* item : session->engine.scene().FindObjectsOfType<T>())
            if (item->gameObject().name() == name) return item;
        return nullptr;
    }
    void SailTo(float x, float z) {
        Player()->Teleport(x, z);
        Steps(3);
    }
    void SailAway() { SailTo(0.0f, -10.0f); }
    PopupType Popup() const { return UIManager::instance()->CurrentPopup(); }
    void ClosePopup() { UIManager::instance()->SetPopup(PopupType::None); }
    UIIndicator* Markers() const { return UIIndicator::Get(); }
};
