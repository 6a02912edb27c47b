#pragma once
// JSON text of the saved records: one object, members named and ordered as the record's
// fields, no white space. Floats are written as the shortest decimal that reads back to
// the same float. Reading keeps a field's default when its member is missing or null and
// ignores members it does not know; a member of the wrong kind (text for a number, an
// integer outside 32 bits, a float beyond the float range) makes the whole text unreadable
// for that record.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/save/SaveRecords.h"

// Defined for UserData, ItemUserData, UpgradeUserData, AquariumUserData, AquariumFishData,
// DailyMissionSaveData, PlayerSaveData and StageSaveData.
template <class Record>
std::string ToJson(const Record& record);

enum class JsonRead { Ok, NotJson, NotRecord };

// Replaces `out` with the record read from `json`; on failure leaves `out` alone and
// fills `error` with the reason.
template <class Record>
JsonRead ReadJson(std::string_view json, Record& out, std::string* error = nullptr);

// The most entries each list of a record may hold (what the tables allow), by member name;
// a list not named, at any depth, is held to `others`.
struct ListBounds {
    std::map<std::string, size_t, std::less<>> most;
    size_t others = 10000;

    size_t For(std::string_view member) const {
        auto it = most.find(member);
        return it == most.end() ? others : it->second;
    }
};

// Like ReadJson, but a member of the wrong kind, a list entry of the wrong kind, a list
// longer than `bounds` allows and a member given twice do not fail the record: the field
// keeps its default (or its readable entries, or its first entries, or the last value
// given) and `repairs` says what was repaired, one text each. Entries past a list's bound
// are dropped as the text is read, before any of them is held in memory. Fails only for
// text that is not JSON or not an object.
template <class Record>
JsonRead ReadJsonRepairing(std::string_view json, Record& out, std::vector<std::string>& repairs,
                           std::string* error = nullptr, const ListBounds& bounds = {});

template <class Record>
bool FromJson(std::string_view json, Record& out, std::string* error = nullptr) {
    return ReadJson(json, out, error) == JsonRead::Ok;
}

// The float as the JSON number the records use: a double that prints as a short decimal
// and reads back (through a double) to exactly `value`. Non-finite values give 0.
double FloatToJsonNumber(float value);
