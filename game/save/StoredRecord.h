#pragma once
// A record as it sits in the preferences: JSON, enciphered with its key string, as Base64
// text. Reading tells apart the ways a stored value can be unreadable, so the caller can
// say which one it met.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/save/AES256Cipher.h"
#include "game/save/RecordJson.h"

enum class StoredFault {
    None,
    NotBase64,      // not standard padded Base64
    NotDeciphered,  // not whole cipher blocks, or the padding fails: damaged text or another key
    NotJson,        // deciphers, but is not JSON text
    NotRecord,      // JSON, but not of this record's shape
};

std::string_view StoredFaultText(StoredFault fault);

struct Deciphered {
    std::optional<std::string> json;  // set when deciphering worked
    StoredFault fault = StoredFault::None;
};

template <class Record>
struct StoredRead {
    std::optional<Record> record;  // set when the whole chain worked
    StoredFault fault = StoredFault::None;
    std::string detail;                // what was wrong with the JSON, when fault is NotJson or NotRecord
    std::vector<std::string> repairs;  // the fields DecodeRepairing put right, one text each
};

namespace StoredRecord {

// Base64 text of the record's JSON; nothing when the key string cannot be used.
template <class Record>
std::optional<std::string> Encode(const Record& record, std::string_view key) {
    return AES256Cipher::AES_encrypt(ToJson(record), key);
}

// Base64 -> plain JSON text.
Deciphered Decipher(std::string_view stored, std::string_view key);

// The outcome of reading the deciphered JSON, as the read's record or fault.
template <class Record>
StoredRead<Record> Settle(JsonRead read, Record&& record, StoredRead<Record> result) {
    if (read == JsonRead::Ok)
        result.record = std::move(record);
    else
        result.fault = read == JsonRead::NotJson ? StoredFault::NotJson : StoredFault::NotRecord;
    return result;
}

template <class Record>
StoredRead<Record> Decode(std::string_view stored, std::string_view key) {
    StoredRead<Record> result;
    Deciphered plain = Decipher(stored, key);
    if (!plain.json) {
        result.fault = plain.fault;
        return result;
    }
    Record record;
    JsonRead read = ReadJson(*plain.json, record, &result.detail);
    return Settle(read, std::move(record), std::move(result));
}

// Like Decode, but a field of the wrong kind keeps its default and a list keeps no more
// entries than `bounds` allow (ReadJsonRepairing).
template <class Record>
StoredRead<Record> DecodeRepairing(std::string_view stored, std::string_view key,
                                   const ListBounds& bounds = {}) {
    StoredRead<Record> result;
    Deciphered plain = Decipher(stored, key);
    if (!plain.json) {
        result.fault = plain.fault;
        return result;
    }
    Record record;
    JsonRead read = ReadJsonRepairing(*plain.json, record, result.repairs, &result.detail, bounds);
    return Settle(read, std::move(record), std::move(result));
}

}  // namespace StoredRecord
