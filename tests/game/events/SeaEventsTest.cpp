// The shark and the wreck searched for their rewards, and the castaway rescued, each through
// the rewarded-ad stand-in: what a watched, a closed and an unfilled ad lead to, the popups
// a drive and a marker open, and what the save keeps.

#include <cmath>
#include <map>
#include <set>

#include "game/events/Item_Character.h"
#include "game/events/Item_SearchSpot.h"
#include "game/events/SeaEventMarker.h"
#include "game/events/UIPopup_HelpCharacter.h"
#include "game/sea/StageTemplates.h"
#include "game/ui/SpriteManager.h"
#include "game/ui/UIPopup_Search.h"
#include "tests/game/events/EventsFixture.h"

namespace {
// The shark and the wreck share one popup class, so they are told apart by their place in the
// manager's list, which is the number of the popup type. Gives null if another class sits there.
UIPopup_Search* SearchPopup(PopupType type) {
    return dynamic_cast<UIPopup_Search*>(
        UIManager::instance()->popups[static_cast<size_t>(ToInt(type))].Get());
}
UIPopup_HelpCharacter* RescuePopup() {
    return UIManager::instance()->GetPopup<UIPopup_HelpCharacter>();
}
}  // namespace

TEST_F(EventsTest, AWatchedAdPaysTheSharksFiveGemsCountsItsMissionAndRemovesItAndItsMarker) {
    ASSERT_TRUE(StartOnEventStage());
    Item_SearchSpot* shark = Find<Item_SearchSpot>("Item_Shark");
    ASSERT_NE(shark, nullptr);
    // The marker is looked up by the transform it belongs to, so this pointer is of use only while
    // the shark exists.
    engine::Transform* spot = &shark->transform();
    EXPECT_NE(Markers()->Marker(IndicatorKind::Shark, spot), nullptr);
    // Later checks compare with this starting balance, so they do not depend on what a new save
    // holds.
    const int gems = User()->Gem();

    SailTo(SharkX, SharkZ);
    ASSERT_EQ(Popup(), PopupType::Shark);
    UIPopup_Search* popup = SearchPopup(PopupType::Shark);
    EXPECT_EQ(popup->RewardText(), "x5");
    EXPECT_EQ(popup->rewardCount->text, "x5");
    EXPECT_EQ(popup->rewardImage->sprite, SpriteManager::instance()->GemStackSprite);
    EXPECT_EQ(popup->AdsType(), "RV_Shark");

    // The press only asks for the ad. The gems arrive while AnswerAd lets the countdown, the
    // closing and the reward window pass.
    popup->claimButton->Press();
    AnswerAd(Ad::Watched);
    EXPECT_EQ(User()->Gem(), gems + 5);
    EXPECT_EQ(SharkMissions(), 1);
    EXPECT_EQ(Popup(), PopupType::None);
    // Searched for again by name, because the pointer from the start of the test must not be used
    // once the shark is removed.
    EXPECT_EQ(Find<Item_SearchSpot>("Item_Shark"), nullptr) << "the shark is gone";
    EXPECT_EQ(Markers()->InUse(IndicatorKind::Shark), 0u) << "and so is its marker";
    EXPECT_TRUE(engine::Log::Contains("[Analytics] design Search:Shark:Stage1"));
    // The gems are in the saved record.
    ASSERT_TRUE(Restart());
    EXPECT_EQ(User()->Gem(), gems + 5);
}

TEST_F(EventsTest, EachAdAnswerReachesTheSharkTheWreckAndTheRescueThroughTheStandIn) {
    struct Case {
        Ad ad;
        bool paid;
    };
    for (Case c : {Case{Ad::Watched, true}, Case{Ad::ClosedEarly, false}, Case{Ad::FailedToLoad, false}}) {
        SCOPED_TRACE(AdName(c.ad));
        session.reset();
        std::filesystem::remove_all(root / "save");  // each answer on a fresh save
        std::filesystem::create_directories(root / "save");
        // Whether ads load is part of the settings written before the start, so the failing case
        // needs its own session with a fill rate of zero. Castaway 4 waits in each of them.
        ASSERT_TRUE(StartOnEventStage(c.ad != Ad::FailedToLoad, 4));
        const int gems = User()->Gem(), money = User()->Money();

        SailTo(SharkX, SharkZ);
        ASSERT_EQ(Popup(), PopupType::Shark);
        SearchPopup(PopupType::Shark)->claimButton->Press();
        // An ad closed early ends 0.4 s after the press, well within its 1 s countdown. The 1.6 s
        // that follow would also show a reward that came late.
        AnswerAd(c.ad);
        EXPECT_EQ(User()->Gem(), c.paid ? gems + 5 : gems);
        EXPECT_EQ(Popup(), c.paid ? PopupType::None : PopupType::Shark) << "an unpaid search stays open";
        EXPECT_EQ(Find<Item_SearchSpot>("Item_Shark") == nullptr, c.paid);
        // After an unpaid answer the popup is still open, and it has to go before the next one can
        // be expected.
        ClosePopup();

        SailTo(WreckX, WreckZ);
        ASSERT_EQ(Popup(), PopupType::Wreckedship);
        EXPECT_EQ(SearchPopup(PopupType::Wreckedship)->AdsType(), "RV_Wreckedship");
        SearchPopup(PopupType::Wreckedship)->claimButton->Press();
        AnswerAd(c.ad);
        EXPECT_EQ(User()->Money(), c.paid ? money + 300 : money);
        EXPECT_EQ(WreckMissions(), c.paid ? 1 : 0);
        ClosePopup();

        // The castaway is reached through his marker, without sailing to him, so this round covers
        // the second way of opening a popup as well.
        Item_Character* castaway = Find<Item_Character>("Item_Character");
        ASSERT_NE(castaway, nullptr);
        engine::Button* help = SeaEventMarker::ButtonOf(IndicatorKind::Help, castaway->transform());
        ASSERT_NE(help, nullptr);
        help->Press();
        ASSERT_EQ(Popup(), PopupType::HelpCharacter);
        RescuePopup()->rescueButton->Press();
        AnswerAd(c.ad);
        EXPECT_EQ(User()->IsContainsCharacter(4), c.paid);
        // The offer is used up by a paid rescue only; after a closed or unfilled ad he can still
        // be rescued.
        EXPECT_EQ(User()->EnableRescue(), !c.paid);
        EXPECT_EQ(Find<Item_Character>("Item_Character") == nullptr, c.paid);
    }
}

TEST_F(EventsTest, TheWrecksPopupOpensOnceByDrivingInAndAgainOnlyThroughItsMarker) {
    ASSERT_TRUE(StartOnEventStage());
    Item_SearchSpot* wreck = Find<Item_SearchSpot>("Item_WreckedShip");
    ASSERT_NE(wreck, nullptr);
    SailTo(WreckX, WreckZ);
    ASSERT_EQ(Popup(), PopupType::Wreckedship);
    EXPECT_EQ(SearchPopup(PopupType::Wreckedship)->RewardText(), "x300");
    EXPECT_EQ(SearchPopup(PopupType::Wreckedship)->rewardImage->sprite,
              SpriteManager::instance()->MoneyStackSprite);
    // Closed before leaving, so a popup seen on the return could only be a newly opened one.
    ClosePopup();
    SailAway();
    SailTo(WreckX, WreckZ);
    EXPECT_EQ(Popup(), PopupType::None) << "driving through it again does not reopen it";
    engine::Button* marker = SeaEventMarker::ButtonOf(IndicatorKind::WreckedShip, wreck->transform());
    ASSERT_NE(marker, nullptr);
    marker->Press();
    EXPECT_EQ(Popup(), PopupType::Wreckedship);
    ClosePopup();
    marker->Press();
    EXPECT_EQ(Popup(), PopupType::Wreckedship) << "the marker opens it any number of times";
}

TEST_F(EventsTest, RescuingCastawayFourAsksForRvRescue4AndPutsCharacterFourOnTheBoat) {
    ASSERT_TRUE(StartOnEventStage(true, 4));
    Item_Character* castaway = Find<Item_Character>("Item_Character");
    ASSERT_NE(castaway, nullptr);
    ASSERT_NE(castaway->CharacterModel(), nullptr) << "the candidate stands on the raft";
    // A copy of the position, because it is the stage that decides where the raft floats and the
    // boat goes there twice.
    const engine::Vector3 at = castaway->transform().position();

    SailTo(at.x, at.z);
    ASSERT_EQ(Popup(), PopupType::HelpCharacter);
    EXPECT_EQ(RescuePopup()->CurRescueNo(), 4);
    // Meeting him is enough for this, with no ad watched. The rescue further down moves him from
    // the unlockable characters to the owned ones.
    EXPECT_TRUE(User()->IsContainsUnlockCharacter(4)) << "met once, it is unlockable";
    ClosePopup();
    SailAway();
    SailTo(at.x, at.z);
    EXPECT_EQ(Popup(), PopupType::None) << "the second drive opens nothing";
    SeaEventMarker::ButtonOf(IndicatorKind::Help, castaway->transform())->Press();
    ASSERT_EQ(Popup(), PopupType::HelpCharacter) << "the help marker does";

    // Cleared so that the placement name found below must come from this ad and not from an
    // earlier request.
    engine::Log::ClearLines();
    RescuePopup()->rescueButton->Press();
    AnswerAd(Ad::Watched);
    // The ad manager names the placement of a watched ad in the log.
    EXPECT_TRUE(engine::Log::Contains("RV_Rescue_4"));
    EXPECT_EQ(Boat_()->CurCharacterNo(), 4);
    EXPECT_TRUE(User()->IsContainsCharacter(4));
    EXPECT_FALSE(User()->IsContainsUnlockCharacter(4));
    // The rescued character is also made the selected one, which is what brings him back on the
    // boat after the restart.
    EXPECT_EQ(User()->CharacterSelectNo(), 4);
    EXPECT_EQ(Popup(), PopupType::None);
    EXPECT_EQ(Find<Item_Character>("Item_Character"), nullptr);
    EXPECT_EQ(Markers()->InUse(IndicatorKind::Help), 0u);

    // The same visit rebuilt (after a restart) brings no new castaway.
    ASSERT_TRUE(Restart());
    // The stage is built again explicitly, since building is when a castaway would be placed. The
    // rescue switched the offer off, so none may appear.
    Game()->LoadStage(std::nullopt);
    Game()->GameStart();
    Steps(2);
    EXPECT_EQ(Find<Item_Character>("Item_Character"), nullptr);
    EXPECT_EQ(Boat_()->CurCharacterNo(), 4) << "the crew is saved";
}

TEST_F(EventsTest, StageSeaItemsThatCannotBeBuiltAreRefusedNamingTheEntry) {
    ASSERT_TRUE(StartOnEventStage());
    struct Case {
        const char* items;
        const char* message;
    };
    // Each entry breaks one rule: an unknown kind, a position too far out, a reward type that is
    // not accepted, a negative amount, a missing route, a route point with one number instead of
    // two, and an object where a list belongs.
    for (Case c : {
             Case{R"([{"kind":"Kraken","x":0,"z":0}])", "seaItems 0: \"kind\" must be"},
             Case{R"([{"kind":"Shark","x":900,"z":0,"reward":{"type":"Gem","amount":5}}])",
                  "\"x\" is outside"},
             Case{R"([{"kind":"Shark","x":0,"z":0,"reward":{"type":"Ads","amount":5}}])",
                  "\"Money\" or \"Gem\""},
             Case{R"([{"kind":"Shark","x":0,"z":0,"reward":{"type":"Gem","amount":-5}}])",
                  "amount is outside"},
             Case{R"([{"kind":"MerchantShip","x":0,"z":0,"price":{"type":"Free","amount":0}}])", "\"route\""},
             Case{R"([{"kind":"MerchantShip","x":0,"z":0,"price":{"type":"Free","amount":0},"route":[[1]]}])",
                  "not [x, z]"},
             Case{R"({"kind":"Shark"})", "not a list"},
         }) {
        SCOPED_TRACE(c.items);
        // The rest of the stage is kept valid, so a refusal can only be caused by the sea items
        // put in at the end.
        const std::string stage = R"({"rewardTwoStar":{"type":"Money","amount":0},)"
                                  R"("rewardThreeStar":{"type":"Money","amount":0},)"
                                  R"("zones":[{"fishType":"Fish_01","count":1,"x":0,"z":9,"range":2}],)"
                                  R"("seaItems":)" +
                                  std::string(c.items) + "}";
        std::string error;
        EXPECT_FALSE(StageTemplates::Register("Stages/T_Bad", stage, error));
        // The error has to name the stage as well as the fault, so that whoever edits the content
        // can find the entry.
        EXPECT_NE(error.find("Stages/T_Bad"), std::string::npos) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST(SeaEventContent, SeveralStagesHoldSharksWrecksAndMerchantShipsThatSailToACrane) {
    auto read = [](const std::string& name) {
        std::ifstream in(std::string(REEL_SOURCE_DIR) + "/assets/Stages/" + name + ".json");
        return nlohmann::json::parse(in);
    };
    std::map<std::string, int> stagesWith;
    const nlohmann::json list = read("StageList");
    for (const auto& name : list["stages"]) {
        nlohmann::json stage = read(name.get<std::string>());
        // A set, so a stage with two sharks counts once: the totals below are numbers of stages,
        // not of items.
        std::set<std::string> kinds;
        // Stages without sea items are allowed and yield an empty list here, which adds nothing to
        // the totals.
        const nlohmann::json items = stage.value("seaItems", nlohmann::json::array());
        for (const auto& item : items) {
            kinds.insert(item["kind"].get<std::string>());
            if (item["kind"] == "MerchantShip") {
                // Only the crane serves ships; its route ends by the sell pad (dock x, z + 3).
                EXPECT_EQ(stage["dockZones"]["sell"]["kind"], "Crane") << name;
                // Only the final route point matters. The sell zone is given relative to the dock,
                // so the two are added up before the distance is taken. The limit is strict: a
                // point 9 across and 12 along from the pad is exactly 15 away and fails.
                const auto& last = item["route"].back();
                const float padX =
                    stage["dock"]["x"].get<float>() + stage["dockZones"]["sell"]["x"].get<float>();
                const float padZ =
                    stage["dock"]["z"].get<float>() + stage["dockZones"]["sell"]["z"].get<float>();
                EXPECT_LT(std::hypot(last[0].get<float>() - padX, last[1].get<float>() - padZ), 15.0f)
                    << name;
            }
        }
        for (const std::string& kind : kinds) ++stagesWith[kind];
    }
    // A kind found in no stage reads as zero from the map, so it fails its minimum like any other
    // shortfall.
    EXPECT_GE(stagesWith["Shark"], 5);
    EXPECT_GE(stagesWith["WreckedShip"], 5);
    EXPECT_GE(stagesWith["MerchantShip"], 3);
}
