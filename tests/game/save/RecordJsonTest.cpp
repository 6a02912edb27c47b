/*
 * Checks how save records turn into text and back, first as plain JSON and then in their stored,
 * enciphered form. ToJson is held to its exact output, and the readers are given good, partial and
 * broken text. The strict reader refuses a bad record whole and leaves the target untouched, while
 * the repairing reader drops bad or surplus entries and lists what it dropped. StoredRecord adds
 * Base64 and the cipher around the JSON, and its decoder reports which layer failed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <random>

#include "game/save/RecordJson.h"
#include "game/save/SaveSettings.h"
#include "game/save/StoredRecord.h"

namespace {

// Uses EXPECT because a fatal ASSERT cannot be used in a function that returns a value. After a
// failed read the caller still gets a record, and the failure is already noted.
template <class Record>
Record RoundTrip(const Record& record) {
    Record back;
    std::string error;
    EXPECT_TRUE(FromJson(ToJson(record), back, &error)) << error;
    return back;
}

// Compares bytes because == calls 0.0 and -0.0 equal, and a lost sign would go unnoticed.
bool SameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

// The texts are compared whole, so a new, renamed or moved member fails here. The key spelling,
// unlockChacterList included, is part of the format: a reader ignores a key it does not know, and
// the member would fall back to its default.
TEST(RecordJson, NewRecordsHaveTheirDefaultsInDeclarationOrderWithoutSpaces) {
    EXPECT_EQ(ToJson(ItemUserData{}),
              R"({"boatList":[],"rodList":[],"characterList":[],"unlockChacterList":[]})");
    EXPECT_EQ(ToJson(UpgradeUserData{}),
              R"({"rodCountLv":0,"rodPowerLv":0,"rodRangeLv":0,"boatSpeedLv":0,"boatCapacityLv":0,)"
              R"("aquariumCapacityLv":0,"aquariumAutoMaticLv":0})");
    EXPECT_EQ(ToJson(DailyMissionSaveData{}),
              R"({"DailyMission":[0,0,0],"DailyMissionReward":[false,false,false]})");
    EXPECT_EQ(ToJson(AquariumUserData{}), R"({"aquariumFishDatas":[],"aquariumCoinDatas":[]})");
    EXPECT_EQ(
        ToJson(UserData{}),
        R"({"ABTest":0,"Review":false,"StageNo":0,"Attempt":0,"CharacterSelectNo":0,"CharacterRescueNo":0,)"
        R"("EnableRescue":false,"NotiNewFish":false,"StageRewardTwoStar":true,"StageRewardThreeStar":true,)"
        R"("Money":0,"Gem":0,"AquariumStackMoney":0,"BoatNo":0,"RodNo":0,"Haptic":true,"Tutorial":false,)"
        R"("TutorialAquarium":false,"GoldenStageNo":-1,"Day":0,"GetRewardDays":[],"LastPlayYear":2000,)"
        R"("LastPlayMonth":1,"LastPlayDay":1,"AutoCollectYear":2000,"AutoCollectMonth":1,"AutoCollectDay":1,)"
        R"("AutoCollectHour":1,"AutoCollectMin":1,"AutoCollectSec":1})");
}

TEST(RecordJson, NestedRecordsVectorsAndRotationsUseTheirOwnObjects) {
    AquariumUserData aquarium;
    aquarium.aquariumFishDatas.push_back({3, 2, 2024, 3, 15, 9, 30, 5});
    aquarium.aquariumCoinDatas = {50, 20};
    EXPECT_EQ(
        ToJson(aquarium),
        R"({"aquariumFishDatas":[{"fishNo":3,"fishLv":2,"year":2024,"month":3,"day":15,"hour":9,"min":30,)"
        R"("sec":5}],"aquariumCoinDatas":[50,20]})");

    // The constructor takes w first but the JSON writes it last, so 0.5 ends up behind x, y and z.
    // Four different values make a mix-up visible.
    PlayerSaveData pose{{0.1f, -2.5f, 30.0f}, engine::Quaternion(0.5f, 0.25f, -0.125f, 1.0f)};  // w, x, y, z
    // Whole floats keep a fraction part, 30.0 and 1.0, whereas integer members are written without
    // one.
    EXPECT_EQ(
        ToJson(pose),
        R"({"playerPosition":{"x":0.1,"y":-2.5,"z":30.0},"playerRotation":{"x":0.25,"y":-0.125,"z":1.0,"w":0.5}})");
    StageSaveData stage{3, {4, 0, 7}, {}};
    EXPECT_EQ(ToJson(stage), R"({"stageNo":3,"fishZoneData":[4,0,7],"loadFishData":[]})");
}

TEST(RecordJson, FloatsReadBackToTheSameFloat) {
    const float cases[] = {0.1f,
                           -0.0f,
                           1.0f / 3.0f,
                           123456.789f,
                           1e-30f,
                           3.4028235e38f,
                           1e-45f /* the smallest subnormal */,
                           7.038531e-26f /* rounds wrongly through a short double */};
    for (float f : cases) {
        // Each case also tests its negative and its half. Half of the smallest subnormal rounds to
        // zero, which must come back with the right sign too.
        PlayerSaveData pose{{f, -f, f * 0.5f}, engine::Quaternion(f, f, f, f)};
        PlayerSaveData back = RoundTrip(pose);
        EXPECT_TRUE(SameBits(back.playerPosition.x, f)) << f;
        EXPECT_TRUE(SameBits(back.playerPosition.y, -f)) << f;
        EXPECT_TRUE(SameBits(back.playerPosition.z, f * 0.5f)) << f;
        EXPECT_TRUE(SameBits(back.playerRotation.w, f)) << f;
    }
    // The fixed seed gives the same bit patterns on every run, so a failure can be repeated from
    // the printed pattern.
    std::mt19937 bits(7);
    for (int i = 0; i < 20000; ++i) {
        uint32_t pattern = bits();
        float f;
        std::memcpy(&f, &pattern, sizeof f);
        // Infinities and NaN are passed over because JSON has no number for them.
        if (!std::isfinite(f)) continue;
        PlayerSaveData pose{{f, 0, 0}, engine::Quat::Identity};
        ASSERT_TRUE(SameBits(RoundTrip(pose).playerPosition.x, f)) << pattern;
    }
    // Short and readable, not the double expansion of the float.
    EXPECT_NE(ToJson(PlayerSaveData{{0.1f, 0, 0}, engine::Quat::Identity}).find(R"("x":0.1,)"),
              std::string::npos);
}

TEST(RecordJson, MissingAndNullMembersKeepDefaultsAndUnknownOnesAreIgnored) {
    UserData user;
    // Null counts as missing, so Haptic stays true. The unknown member is skipped with its nested
    // content, and the repeated 3 in the list is kept.
    ASSERT_TRUE(
        FromJson(R"({"Money":250,"Haptic":null,"FutureField":{"a":[1]},"GetRewardDays":[3,3]})", user));
    EXPECT_EQ(user.Money, 250);
    EXPECT_TRUE(user.Haptic);
    EXPECT_EQ(user.GoldenStageNo, -1);
    EXPECT_EQ(user.GetRewardDays, (std::vector<int>{3, 3}));

    DailyMissionSaveData daily;
    // Arrays of fixed size are filled from the front. The single 5 leaves the other two at 0, and
    // the fourth flag has no place and is dropped without failing the read.
    ASSERT_TRUE(FromJson(R"({"DailyMission":[5],"DailyMissionReward":[true,false,true,true]})", daily));
    EXPECT_EQ(daily.DailyMission, (std::array<int, 3>{5, 0, 0}));
    EXPECT_EQ(daily.DailyMissionReward, (std::array<bool, 3>{true, false, true}));

    // Another writer may print whole numbers with a fraction part.
    UpgradeUserData upgrades;
    // 4.0 is taken because it is a whole number; a value such as 1.5 is refused in the shape test
    // below.
    ASSERT_TRUE(FromJson(R"({"rodPowerLv":4.0,"boatSpeedLv":-2})", upgrades));
    EXPECT_EQ(upgrades.rodPowerLv, 4);
    EXPECT_EQ(upgrades.boatSpeedLv, -2);
}

TEST(RecordJson, StageSaveDataWithANullListReadsBackWithAnEmptyList) {
    StageSaveData stage;
    ASSERT_TRUE(FromJson(R"({"stageNo":3,"fishZoneData":null,"loadFishData":[1,2]})", stage));
    EXPECT_EQ(stage.stageNo, 3);
    EXPECT_TRUE(stage.fishZoneData.empty());
    EXPECT_EQ(stage.loadFishData, (std::vector<int>{1, 2}));
    // A list read from null is written back as [], so the null does not survive the next save.
    EXPECT_EQ(ToJson(stage), R"({"stageNo":3,"fishZoneData":[],"loadFishData":[1,2]})");
}

TEST(RecordJson, TextOfTheWrongShapeIsRefusedWholeAndNamesTheMember) {
    struct Case {
        const char* json;
        JsonRead expected;
        const char* named;  // the member the error names
    };
    // NotRecord is valid JSON that does not fit the record, NotJson is text that does not parse.
    // The two large numbers lie one step outside the 32-bit range on either side. The \xff case
    // uses an ordinary literal because a raw string would keep the escape as characters.
    const Case cases[] = {
        {R"({"Money":"lots"})", JsonRead::NotRecord, "Money"},
        {R"({"Money":2147483648})", JsonRead::NotRecord, "Money"},
        {R"({"Money":-2147483649})", JsonRead::NotRecord, "Money"},
        {R"({"Money":1.5})", JsonRead::NotRecord, "Money"},
        {R"({"Haptic":1})", JsonRead::NotRecord, "Haptic"},
        {R"({"GetRewardDays":[1,"2"]})", JsonRead::NotRecord, "GetRewardDays"},
        {R"({"GetRewardDays":{"0":1}})", JsonRead::NotRecord, "GetRewardDays"},
        {R"([1,2,3])", JsonRead::NotRecord, "object"},
        {R"("GameData")", JsonRead::NotRecord, "object"},
        {R"({"Money":1)", JsonRead::NotJson, "JSON"},
        {"", JsonRead::NotJson, "JSON"},
        {"{\"Money\":1}\xff", JsonRead::NotJson, "JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        UserData user;
        // 77 differs from both the default 0 and the values in the cases, so a reset would show as
        // well as an overwrite.
        user.Money = 77;
        std::string error;
        EXPECT_EQ(ReadJson(c.json, user, &error), c.expected);
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
        EXPECT_EQ(user.Money, 77);  // untouched on failure
    }

    PlayerSaveData pose;
    std::string error;
    // 1e39 is a valid JSON number but above the largest float, about 3.4e38. The error gives the
    // full path to the nested member.
    EXPECT_EQ(ReadJson(R"({"playerPosition":{"x":1e39,"y":0,"z":0}})", pose, &error), JsonRead::NotRecord);
    EXPECT_NE(error.find("playerPosition.x"), std::string::npos) << error;
    AquariumUserData aquarium;
    // The first entry is good, so the error has to carry the index of the second, counted from 0.
    // It also shows that true does not pass for an integer.
    EXPECT_EQ(ReadJson(R"({"aquariumFishDatas":[{"fishNo":1},{"fishNo":true}]})", aquarium, &error),
              JsonRead::NotRecord);
    EXPECT_NE(error.find("aquariumFishDatas[1].fishNo"), std::string::npos) << error;
}

TEST(RecordJson, RepairingKeepsEachListWithinItsBoundAndDropsOnlyTheBadEntries) {
    auto many = [](const char* entry, int count) {
        std::string list;
        for (int i = 0; i < count; ++i) list += (i ? "," : "") + std::string(entry);
        return list;
    };
    // Named lists get their own limit and all others share the general one: boatList stops at 3,
    // rodList at 5.
    ListBounds bounds;
    bounds.most = {{"boatList", 3}, {"aquariumFishDatas", 2}, {"DailyMission", 3}};
    bounds.others = 5;
    struct Case {
        std::string json;
        std::function<bool(const ItemUserData&, const AquariumUserData&, const DailyMissionSaveData&)> kept;
        const char* repair;  // what the repairs name ("" for none)
    };
    // A list exactly at its bound is left alone and reports nothing: three boats against a limit
    // of 3. When a member is given twice the last one wins, and that is reported too.
    const Case cases[] = {
        {R"({"boatList":[)" + many("4", 200000) + "]}",
         [](auto& item, auto&, auto&) {
             return item.boatList == std::vector<int>{4, 4, 4};
         },
         "\"boatList\" has 200000 entries, more than the 3 it may hold; the first 3 are kept"},
        {R"({"boatList":[0,1,2]})", [](auto& item, auto&, auto&) { return item.boatList.size() == 3; }, ""},
        // A list the bounds do not name is held to the general bound.
        {R"({"rodList":[)" + many("1", 9) + "]}",
         [](auto& item, auto&, auto&) { return item.rodList.size() == 5; }, "\"rodList\" has 9 entries"},
        {R"({"rodList":[1,"x",2,null,3.5]})",
         [](auto& item, auto&, auto&) {
             // The string, the null and 3.5 are the three dropped entries; 1 and 2 move together
             // and keep their order.
             return item.rodList == std::vector<int>{1, 2};
         },
         "\"rodList\" has 3 entries that are not a 32-bit integer; they are dropped"},
        // Entries past the bound are dropped whole, nested lists and objects with them.
        {R"({"aquariumFishDatas":[{"fishNo":1},{"fishNo":2},{"fishNo":3,"x":[[1],[2,[3]]]}],"aquariumCoinDatas":[5,"x",6]})",
         [](auto&, auto& aquarium, auto&) {
             // The third fish exceeds the bound of 2, while the coin list is short enough and
             // loses only its string.
             return aquarium.aquariumFishDatas.size() == 2 && aquarium.aquariumFishDatas[1].fishNo == 2 &&
                    aquarium.aquariumCoinDatas == std::vector<int>{5, 6};
         },
         "\"aquariumFishDatas\" has 3 entries"},
        {R"({"DailyMission":[)" + many("7", 50) + "]}",
         [](auto&, auto&, auto& missions) {
             return missions.DailyMission[0] == 7 && missions.DailyMission[2] == 7;
         },
         "\"DailyMission\" has 50 entries"},
        {R"({"boatList":[1],"boatList":[2]})",
         [](auto& item, auto&, auto&) { return item.boatList == std::vector<int>{2}; },
         "\"boatList\" is given twice"},
    };
    for (const Case& c : cases) {
        // The first case runs to about 400,000 characters, so the trace shows only the start.
        SCOPED_TRACE(c.json.substr(0, 100));
        ItemUserData item;
        AquariumUserData aquarium;
        DailyMissionSaveData missions;
        std::vector<std::string> itemRepairs, aquariumRepairs, missionRepairs;
        // Each text is read as all three record types. A record ignores lists that are not its
        // own, so only the matching one should report repairs.
        ASSERT_EQ(ReadJsonRepairing(c.json, item, itemRepairs, nullptr, bounds), JsonRead::Ok);
        ASSERT_EQ(ReadJsonRepairing(c.json, aquarium, aquariumRepairs, nullptr, bounds), JsonRead::Ok);
        ASSERT_EQ(ReadJsonRepairing(c.json, missions, missionRepairs, nullptr, bounds), JsonRead::Ok);
        EXPECT_TRUE(c.kept(item, aquarium, missions));
        std::string repairs;
        for (const auto* list : {&itemRepairs, &aquariumRepairs, &missionRepairs})
            for (const std::string& repair : *list) repairs += repair + "\n";
        if (*c.repair)
            EXPECT_NE(repairs.find(c.repair), std::string::npos) << repairs;
        else
            EXPECT_EQ(repairs, "");
    }
    // Text that is not JSON still fails whole.
    ItemUserData item;
    std::vector<std::string> repairs;
    EXPECT_EQ(ReadJsonRepairing(R"({"boatList":[1,2)", item, repairs, nullptr, bounds), JsonRead::NotJson);
    EXPECT_EQ(ReadJsonRepairing("{\"boatList\":[1]}x", item, repairs, nullptr, bounds), JsonRead::NotJson);
    // Nesting no record has is refused however deep it goes.
    const std::string deep = R"({"boatList":)" + std::string(400000, '[') + std::string(400000, ']') + "}";
    std::string error;
    // The brackets are balanced, so depth alone makes this text fail, and the error has to say so.
    EXPECT_EQ(ReadJsonRepairing(deep, item, repairs, &error, bounds), JsonRead::NotJson);
    EXPECT_NE(error.find("levels deep"), std::string::npos) << error;
}

TEST(StoredRecord, TellsTheWaysAStoredValueCanBeUnreadable) {
    SaveSettings keys;
    const std::string& key = keys.commonKey;
    // Seven different values, so the final check that the last member reads 7 would catch swapped
    // or lost members.
    std::string good = StoredRecord::Encode(UpgradeUserData{1, 2, 3, 4, 5, 6, 7}, key).value();
    struct Case {
        std::string stored;
        StoredFault fault;
    };
    // Each faulty value gets one layer further than the one before: Base64, the cipher, the JSON,
    // then the record. The third is enciphered with another key. The last two call the cipher
    // directly because Encode starts from a proper record and could not produce such text.
    const Case cases[] = {
        {good, StoredFault::None},
        {"not base64!", StoredFault::NotBase64},
        {StoredRecord::Encode(UpgradeUserData{}, keys.itemKey).value(), StoredFault::NotDeciphered},
        {AES256Cipher::AES_encrypt("{\"rodCountLv\":", key).value(), StoredFault::NotJson},
        {AES256Cipher::AES_encrypt("{\"rodCountLv\":false}", key).value(), StoredFault::NotRecord},
    };
    for (const Case& c : cases) {
        StoredRead<UpgradeUserData> read = StoredRecord::Decode<UpgradeUserData>(c.stored, key);
        EXPECT_EQ(read.fault, c.fault) << StoredFaultText(read.fault);
        // A record is present only when there is no fault, so callers can test either one.
        EXPECT_EQ(read.record.has_value(), c.fault == StoredFault::None);
    }
    EXPECT_EQ(StoredRecord::Decode<UpgradeUserData>(good, key).record->aquariumAutoMaticLv, 7);
}
