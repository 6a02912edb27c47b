#pragma once
// A started game whose stage list is two small test stages (a plain pile and a crane, four
// fish each) and one golden stage offered after the first, so a test reaches every dock
// zone and the next stage quickly.

#include <string>
#include <vector>

#include "game/dock/ShopArea.h"
#include "game/dock/Zone_Costume.h"
#include "game/dock/Zone_Next.h"
#include "game/dock/Zone_Sell2.h"
#include "game/dock/Zone_Shop.h"
#include "game/dock/Zone_Upgrade.h"
#include "game/sea/CameraFollow.h"
#include "game/ui/Tween.h"
#include "tests/game/sea/SeaFixture.h"

class DockTest : public SeaTest {
protected:
    static std::string TestStage(const std::string& sellKind, const std::string& kind = "Normal",
                                 const std::string& fishType = "Fish_01") {
        return R"({"kind":")" + kind +
               R"(","rewardTwoStar":{"type":"Money","amount":0},"rewardThreeStar":{"type":"Money","amount":0},)"
               R"("dockZones":{"sell":{"kind":")" +
               sellKind + R"(","x":-10,"z":3}},"zones":[{"fishType":")" + fishType +
               R"(","count":4,"x":0,"z":60,"range":2}]})";
    }
    // The test stages instead of the shipped ones; call before Start.
    void UseTestStages() {
        WriteAsset("Stages/T_Plain.json", TestStage("Plain"));
        WriteAsset("Stages/T_Crane.json", TestStage("Crane"));
        WriteAsset("Stages/T_Gold.json", TestStage("Plain", "GoldenFish", "GoldFish"));
        WriteAsset("Stages/StageList.json",
                   R"({"stages":["T_Plain","T_Crane"],"golden":[{"afterStageNo":1,"stage":"T_Gold"}]})");
    }
    // At sea with the tutorial done, on the test stage `stageNo` (0-based).
    bool StartOnStage(int stageNo) {
        UseTestStages();
        if (!Start()) return false;
        User()->SetTutorial(true);
        User()->SetStageNo(stageNo);
        Game()->LoadStage(std::nullopt);
        Game()->GameStart();
        // Loading over a running stage carries the boat along with the old one; start at the new.
        Player()->Teleport(0.0f, 0.0f);
        Steps(2);
        return CurStage() != nullptr;
    }
    ShopArea* Dock() const { return ShopArea::Of(CurStage()); }
    // `count` fish of `type` on the boat, as a restored load.
    void Fill(int count, FishType type = FishType::Fish_01) {
        Boat_()->SetStageSaveData(std::vector<int>(static_cast<size_t>(count), ToInt(type)));
    }
    // Puts the boat on a zone's pad and lets the trigger see it.
    void SailInto(engine::GameObject* zone) {
        engine::Vector3 p = zone->transform().position();
        Player()->Teleport(p.x, p.z);
        Steps(2);
    }
    void SailAway() {
        Player()->Teleport(0.0f, 20.0f);
        Steps(2);
    }
    // Runs until `done` or `seconds` have passed; false on the timeout.
    template <class Done>
    bool RunUntil(Done done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / 0.02f) && !done(); ++i) Steps(1);
        return done();
    }
    std::vector<std::string> DesignEvents(const std::string& prefix) const {
        std::vector<std::string> events;
        const std::string mark = "[Analytics] design ";
        for (const std::string& line : engine::Log::Lines())
            if (line.rfind(mark + prefix, 0) == 0) events.push_back(line.substr(mark.size()));
        return events;
    }
};
