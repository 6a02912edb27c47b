#pragma once
// The one way the game reads or changes saved progress.
//
// Five records (UserData, ItemUserData, UpgradeUserData, AquariumUserData,
// DailyMissionSaveData) are read once by Load and from then on live here; every operation
// that changes one writes that whole record to its preference key before it returns; an
// operation that changes several writes them together inside a Transaction.
// The boat's pose and the stage record are written and read on demand.
//
// A stored value that cannot be read (not Base64, does not decipher, not a JSON object)
// never stops the start-up: Load logs one error line naming the key, keeps the unreadable
// text under "<key>.corrupt" and goes on with the record's defaults. A field of the wrong
// kind starts from its default alone, and a value that reads but lies outside its bounds
// (a stage number near the int limit, a boat the tables no longer have) is put back inside
// them; each is named in the log and the text kept aside the same way.
//
// The store itself failing is another matter: the first read that fails (other than a
// missing key) or write that does not commit is the store failure. From then on nothing
// more is written, so no record is ever left saved against an older copy of another, and
// the game stops with the reason (Session::SetFatalError).

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Object.h"
#include "game/core/Enums.h"
#include "game/core/ServiceSingleton.h"
#include "game/save/RecordJson.h"
#include "game/save/SaveRecords.h"
#include "game/save/SaveSettings.h"

class UserDataManager : public ServiceSingleton<UserDataManager> {
public:
    static constexpr std::string_view TypeName = "UserDataManager";

    // ---- Filled by DataManager's owner at start; unset it counts no characters.
    std::function<int()> CharacterCountProvider;    // DataManager: characters in the table (none: 0)
    std::function<int()> GoldenStageCountProvider;  // the sea: golden stages in the stage list

    // ---- Lifecycle and storage.
    // Reads the five kept records with their corrections and write-backs; calls
    // `complete` once, before it returns.
    void Load(std::function<void()> complete) override;
    // The key strings; read from the assets settings when the service is created.
    void SetSettings(SaveSettings newSettings) { settings = std::move(newSettings); }
    const SaveSettings& Settings() const { return settings; }

    // Each writes its in-memory record to its key; false (logged) when it did not commit.
    bool Save();
    bool SaveItem();
    bool SaveUpgrade();
    bool SaveAquarium();
    bool SaveDailyMission();

    // ---- Transactions: the records one operation changes are saved together.
    // While a transaction is open, record writes (and the deletes of ClearSave) are held;
    // when the outermost one closes they go to the store in one batch, so a game ending
    // part way keeps all of them or none. Reads of held records see the held values.
    class Transaction {
    public:
        explicit Transaction(UserDataManager& user);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

    private:
        engine::Handle<UserDataManager> user;
    };

    // The first read or write of the store that failed; nothing is written after it.
    const std::optional<std::string>& StoreFailure() const { return storeFailure; }

    // The first start's setup, A/B group and yesterday as the last counted day, in one write
    // so that a start cut short keeps either both or neither.
    void SetFirstStartSetup();
    // Keeps the stored text of `saveKey` aside (as for an unreadable value) because a value
    // in it could not be used as it stood; `why` names the value for the log.
    void KeepStoredAside(std::string_view saveKey, const std::string& why);

    // Deletes all seven record keys; the in-memory records are not touched.
    static void ResetData();
    // Deletes the boat pose and the stage record (a stage was completed).
    void ClearSave();
    void PlayerSave(const engine::Vector3& playerPosition, const engine::Quaternion& playerRotation);
    // Nothing when the key is absent, empty or unreadable; decoded afresh on every call.
    // A pose that is not finite or whose rotation is not unit length reads as absent.
    std::optional<PlayerSaveData> GetPlayerSaveData();
    void StageSave(int stageNo, const std::vector<int>& fishZoneData, const std::vector<int>& loadFishData);
    std::optional<StageSaveData> GetStageSaveData();

    // Read-only views of the kept records (state dumps, tests).
    const UserData& GetUserData() const { return userData; }
    const ItemUserData& GetItemUserData() const { return itemUserData; }
    const UpgradeUserData& GetUpgradeUserData() const { return upgradeUserData; }
    const AquariumUserData& GetAquariumUserData() const { return aquariumUserData; }
    const DailyMissionSaveData& GetDailyMissionSaveData() const { return dailyMissionSaveData; }

    // ---- UserData properties: each setter stores the value and writes "GameData".
    int ABTest() const { return userData.ABTest; }
    void SetABTest(int value);
    bool Review() const { return userData.Review; }
    void SetReview(bool value);
    int StageNo() const { return userData.StageNo; }
    void SetStageNo(int value);
    int Attempt() const { return userData.Attempt; }
    void SetAttempt(int value);
    int CharacterSelectNo() const { return userData.CharacterSelectNo; }
    void SetCharacterSelectNo(int value);
    int CharacterRescueNo() const { return userData.CharacterRescueNo; }
    void SetCharacterRescueNo(int value);
    bool EnableRescue() const { return userData.EnableRescue; }
    void SetEnableRescue(bool value);
    bool NotiNewFish() const { return userData.NotiNewFish; }
    void SetNotiNewFish(bool value);
    // The largest balance of Money, Gem and AquariumStackMoney: earnings stop there (and a
    // load accepts it); near the int limit the next sale would overflow into a negative one.
    static constexpr int MaxBalance = 1000000000;
    int Money() const { return userData.Money; }
    void SetMoney(int value);
    // Takes `price` off the balance for `what` (the caller has checked the balance), logged
    // as a purchase first so that a check of the saves can tell a purchase from a loss.
    void SpendMoney(int price, const std::string& what);
    int Gem() const { return userData.Gem; }
    void SetGem(int value);
    int AquariumStackMoney() const { return userData.AquariumStackMoney; }
    void SetAquariumStackMoney(int value);
    int BoatNo() const { return userData.BoatNo; }
    void SetBoatNo(int value);
    int RodNo() const { return userData.RodNo; }
    void SetRodNo(int value);
    bool Haptic() const { return userData.Haptic; }
    void SetHaptic(bool value);
    bool Tutorial() const { return userData.Tutorial; }
    void SetTutorial(bool value);
    bool TutorialAquarium() const { return userData.TutorialAquarium; }
    void SetTutorialAquarium(bool value);
    bool StageRewardTwoStar() const { return userData.StageRewardTwoStar; }
    void SetStageRewardTwoStar(bool value);
    bool StageRewardThreeStar() const { return userData.StageRewardThreeStar; }
    void SetStageRewardThreeStar(bool value);
    int GoldenStage() const { return userData.GoldenStageNo; }
    void SetGoldenStage(int value);
    // The count of calendar days played. Not to be confused with SetDay(), which stores
    // today's date as the last counted day.
    int Day() const { return userData.Day; }
    void SetDay(int value);
    // Both star rewards at once (write only).
    void SetStageRewardStar(bool value);

    // ---- Calendar and timers (local time).
    // 00:00 of the last counted day; the current date-time when the stored date is not real.
    DateTime GetDay() const;
    void SetDay();
    // Today's year and month with the day of month minus 1 (0 on the first of a month,
    // which GetDay reads as not real, i.e. today).
    void SetYesterDay();
    // Whether today's date is later than the last counted day.
    bool IsNewDay() const;
    DateTime GetAutoCollectTime() const;
    void SetAutoCollectTime(int min);
    bool IsGetRewardDay(int day) const;
    void AddRewardDay(int day);

    // ---- Aquarium fish (fishNo is a FishType value).
    std::vector<int> GetAquariumFishType() const;  // a copy, in joining order
    bool IsContainsAquariumFish(int fishNo) const;
    bool IsContainsAquariumFish(FishType fishType) const {
        return IsContainsAquariumFish(static_cast<int>(fishType));
    }
    // The live entry; null when the fish is not kept. Valid until the next fish joins.
    AquariumFishData* GetAquariumFishData(int fishNo);
    AquariumFishData* GetAquariumFishData(FishType fishType) {
        return GetAquariumFishData(static_cast<int>(fishType));
    }
    void NewAquariumFishData(int fishNo);
    void NewAquariumFishData(FishType fishType) { NewAquariumFishData(static_cast<int>(fishType)); }
    void SetUpgradeAquariumFishData(int fishNo);
    void SetUpgradeAquariumFishData(FishType fishType) {
        SetUpgradeAquariumFishData(static_cast<int>(fishType));
    }
    void SetDateTimeAquariumFishData(int fishNo);
    void SetDateTimeAquariumFishData(FishType fishType) {
        SetDateTimeAquariumFishData(static_cast<int>(fishType));
    }
    void SetDateTimeAquariumFishData(int fishNo, DateTime dateTime);
    void SetDateTimeAquariumFishData(FishType fishType, DateTime dateTime) {
        SetDateTimeAquariumFishData(static_cast<int>(fishType), dateTime);
    }
    // Each listed fish's timer = now + its seconds; one write at the end.
    void SetDateTimeAquariumFishData(const std::map<FishType, float>& timeDictionary);

    // ---- Aquarium coins.
    void AddAquariumCoinData(int money);
    void AddAquariumCoinData(const std::vector<int>& moneyList);
    // Removes the first coin of that value, if any; writes in either case.
    void RemoveAquariumCoinData(int money);
    const std::vector<int>& GetAquariumCoins() const { return aquariumUserData.aquariumCoinDatas; }

    // ---- Shop items (Ship: boats and BoatNo, Rod: rods and RodNo).
    void AddShopItem(ShopItemType shopItemType, int itemNo);
    bool IsContainsShopItem(ShopItemType shopItemType, int itemNo) const;
    void SetSelectShopItem(ShopItemType shopItemType, int no);
    int GetSelectShopItem(ShopItemType shopItemType) const;  // -1 for other types

    // ---- Characters.
    void AddCharacter(int no);
    bool IsContainsCharacter(int no) const;
    int GetCharacterCount() const;
    bool IsRemainRescueCharacter() const;
    // The next character not yet owned after CharacterRescueNo, wrapping past the end of
    // the table to 1 (character 0 is always owned and never offered).
    void SetNextRescueCharacter();
    void AddUnlockCharacter(int no);
    void RemoveUnlockCharacter(int no);
    bool IsContainsUnlockCharacter(int no) const;

    // ---- Upgrades.
    int GetUpgradeLv(UpgradeType upgradeType) const;  // -1 for a type with no level
    // Both write "UpgradeData", also for a type with no level (nothing changes then).
    void SetUpgradeLv(UpgradeType upgradeType, int lv);
    void SetUpgradeLv(UpgradeType upgradeType);  // one level up
    int GetAquariumAutomaticLv() const { return upgradeUserData.aquariumAutoMaticLv; }
    void SetAquariumAutomaticLv(int lv);

    // ---- Daily missions (no is 0, 1 or 2; other numbers are logged and ignored).
    void ClearDailyMissionCount();
    void AddDailyMissionCount(int no, int count);
    int GetDailyMissionCount(int no) const;
    void SetDailyMissionReward(int no, bool get);
    bool IsGetDailyMissionReward(int no) const;

protected:
    bool Init() override;

private:
    // Lets the tables read the saved levels (their current upgrade and fish levels).
    void LendSavedLevels();
    template <class Record>
    bool WriteRecord(std::string_view saveKey, const Record& record);
    // The stored record of `saveKey` into `record` (its defaults when absent or unreadable),
    // with the stored text in `storedText`; a field of the wrong kind keeps its default and
    // is named in `repaired`. `kept` turns false when an unreadable value could not be copied
    // aside. False when the store could not be read.
    template <class Record>
    bool ReadKeptRecord(std::string_view saveKey, Record& record, std::string& storedText, bool& kept,
                        std::string& repaired);
    // The most entries each list of the record under `saveKey` may hold: what the tables
    // allow when they are loaded, a general bound otherwise.
    static ListBounds ListBoundsOf(std::string_view saveKey);
    // The stored text ("" when absent); nothing when the store failed to answer.
    std::optional<std::string> ReadStored(std::string_view saveKey);
    void FailStore(const std::string& reason);
    // Writes `value` under `saveKey` (deletes it when none), or holds it inside a transaction.
    bool Put(std::string_view saveKey, std::optional<std::string> value);
    // The held changes in one batch; false (a store failure) when it did not commit.
    bool CommitHeld();
    // Logs the values of `saveKey` that were put back inside their bounds and keeps the text.
    void ReportBounded(std::string_view saveKey, const std::string& storedText, const std::string& faults);
    template <class Record>
    std::optional<Record> ReadOnDemandRecord(std::string_view saveKey);
    // Copies an unreadable stored value to "<key>.corrupt" (or the next free
    // "<key>.corrupt.N" when an earlier, different copy is there). False if it failed.
    static bool KeepUnreadable(std::string_view saveKey, const std::string& text);
    void RebuildAquariumIndexer(const std::string& storedText);
    int* UpgradeField(UpgradeType upgradeType);
    std::vector<int>* ShopList(ShopItemType shopItemType);
    const std::vector<int>* ShopList(ShopItemType shopItemType) const;
    bool IsDailyMissionNo(int no, std::string_view operation) const;

    SaveSettings settings;
    UserData userData;
    ItemUserData itemUserData;
    UpgradeUserData upgradeUserData;
    AquariumUserData aquariumUserData;
    DailyMissionSaveData dailyMissionSaveData;
    std::map<int, int> aquariumIndexer;       // fishNo -> index in aquariumFishDatas; rebuilt by Load
    std::optional<std::string> storeFailure;  // written by FailStore, once
    int transactionDepth = 0;                 // open Transaction scopes
    std::vector<engine::PrefsChange> held;    // changes of the open transaction, in first-write order
};
