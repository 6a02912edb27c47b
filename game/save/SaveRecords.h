#pragma once
// The saved records: plain data, fields in the order they are written, each with the
// default of a new record. JSON and storage live in RecordJson.h and StoredRecord.h;
// the operations on them in UserDataManager.h.
//
//   UserData              "GameData"          progress, balances, calendar, auto-collect
//   ItemUserData          "ItemData"          owned boats, rods and characters
//   UpgradeUserData       "UpgradeData"       upgrade levels
//   AquariumUserData      "AquariumData"      kept fish (AquariumFishData) and loose coins
//   DailyMissionSaveData  "DailyMissionData"  the day's three missions
//   PlayerSaveData        "PlayerSaveData"    the boat's pose (read on demand)
//   StageSaveData         "StageSaveData"     the stage's progress and load (read on demand)

#include <array>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "game/save/LocalClock.h"

struct UserData {
    int ABTest = 0;
    bool Review = false;
    int StageNo = 0;  // 0-based
    int Attempt = 0;
    int CharacterSelectNo = 0;
    int CharacterRescueNo = 0;
    bool EnableRescue = false;
    bool NotiNewFish = false;
    bool StageRewardTwoStar = true;    // still to be paid on the current stage
    bool StageRewardThreeStar = true;  // still to be paid on the current stage
    int Money = 0;
    int Gem = 0;
    int AquariumStackMoney = 0;
    int BoatNo = 0;
    int RodNo = 0;
    bool Haptic = true;
    bool Tutorial = false;
    bool TutorialAquarium = false;
    int GoldenStageNo = -1;  // -1: no golden stage being played
    int Day = 0;             // calendar days played
    std::vector<int> GetRewardDays;
    // The local date of the last counted calendar day.
    int LastPlayYear = 2000;
    int LastPlayMonth = 1;
    int LastPlayDay = 1;
    // The local date-time until which automatic aquarium collection runs.
    int AutoCollectYear = 2000;
    int AutoCollectMonth = 1;
    int AutoCollectDay = 1;
    int AutoCollectHour = 1;
    int AutoCollectMin = 1;
    int AutoCollectSec = 1;

    void SetAutoCollectDateTime(DateTime time);
    void SetAutoCollectDateTime(int year, int month, int day, int hour, int min, int sec);
    // The six fields as a local date-time; the current time when they do not form one
    // (the fields are left as they are).
    DateTime GetAutoCollectDateTime() const;
};

struct ItemUserData {
    std::vector<int> boatList;           // owned boat item numbers
    std::vector<int> rodList;            // owned rod item numbers
    std::vector<int> characterList;      // owned characters
    std::vector<int> unlockChacterList;  // characters unlocked for purchase
};

struct UpgradeUserData {
    int rodCountLv = 0;
    int rodPowerLv = 0;
    int rodRangeLv = 0;
    int boatSpeedLv = 0;
    int boatCapacityLv = 0;
    int aquariumCapacityLv = 0;
    int aquariumAutoMaticLv = 0;
};

struct AquariumFishData {
    int fishNo = 0;  // a FishType value
    int fishLv = 0;
    // The local date-time of the fish's coin timer. All zero until set: not a real date,
    // so an entry that lost its date reads as "now" instead of paying years of coins.
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int min = 0;
    int sec = 0;

    void SetDateTime();
    void SetDateTime(DateTime time);
    void SetDateTime(int year, int month, int day, int hour, int min, int sec);
    // The stored local date-time. When the six numbers do not form one, the current time
    // is stored instead, the aquarium record is written at once, and the current time is
    // returned.
    DateTime GetDateTime();
    // The stored date-time without repairing it; nothing when it is not a real one.
    std::optional<DateTime> StoredDateTime() const;
};

struct AquariumUserData {
    std::vector<AquariumFishData> aquariumFishDatas;  // in the order the fish joined
    std::vector<int> aquariumCoinDatas;               // values of the coins lying in the aquarium
};

struct DailyMissionSaveData {
    std::array<int, 3> DailyMission{0, 0, 0};  // progress of the day's three missions
    std::array<bool, 3> DailyMissionReward{false, false, false};
};

struct PlayerSaveData {
    engine::Vector3 playerPosition{0.0f, 0.0f, 0.0f};
    // A saved pose always has a rotation; identity stands in when a stored one lacks it.
    engine::Quaternion playerRotation = engine::Quat::Identity;
};

struct StageSaveData {
    int stageNo = 0;                // 1-based stage number at the time of saving
    std::vector<int> fishZoneData;  // remaining fish per fish zone; empty: no zone progress
    std::vector<int> loadFishData;  // FishType numbers of the fish on the boat
};
