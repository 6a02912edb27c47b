// libFuzzer target for reading saved records: the input is taken as a stored value
// (Base64 -> decipher -> JSON -> record) and as the JSON text itself, for every record
// type. Besides not crashing, a record that reads must write out to a text that reads
// back to the same text.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "game/save/SaveSettings.h"
#include "game/save/StoredRecord.h"

namespace {

const SaveSettings& Keys() {
    static const SaveSettings settings;  // the built-in key strings
    return settings;
}

[[noreturn]] void Fail(const char* what, const std::string& first, const std::string& second) {
    std::fprintf(stderr, "%s\n first:  %s\n second: %s\n", what, first.c_str(), second.c_str());
    std::abort();
}

template <class Record>
void Exercise(std::string_view input) {
    // As a stored value: almost always refused early, which is itself the path to test.
    StoredRecord::Decode<Record>(input, Keys().commonKey);

    // Repairing, any JSON object reads, and what it reads writes out to a text the strict
    // reader takes.
    Record repaired;
    std::vector<std::string> repairs;
    if (ReadJsonRepairing(input, repaired, repairs) == JsonRead::Ok) {
        std::string error;
        Record strict;
        if (!FromJson(ToJson(repaired), strict, &error))
            Fail("a repaired record does not read", ToJson(repaired), error);
    }

    // As the deciphered JSON: read, write, read again, write again; both texts must agree.
    Record record;
    if (!FromJson(input, record)) return;
    std::string written = ToJson(record);
    Record again;
    std::string error;
    if (!FromJson(written, again, &error)) Fail("written record does not read back", written, error);
    std::string rewritten = ToJson(again);
    if (rewritten != written) Fail("record changed across a write and a read", written, rewritten);

    // And through the cipher: the stored form must read back as the same record.
    std::optional<std::string> stored = StoredRecord::Encode(record, Keys().commonKey);
    if (!stored) Fail("record could not be enciphered", written, "");
    StoredRead<Record> read = StoredRecord::Decode<Record>(*stored, Keys().commonKey);
    if (!read.record || ToJson(*read.record) != written)
        Fail("stored record does not read back", written, std::string(StoredFaultText(read.fault)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    Exercise<UserData>(input);
    Exercise<ItemUserData>(input);
    Exercise<UpgradeUserData>(input);
    Exercise<AquariumUserData>(input);
    Exercise<DailyMissionSaveData>(input);
    Exercise<PlayerSaveData>(input);
    Exercise<StageSaveData>(input);
    // Deciphering text that is valid Base64 of whole blocks reaches the padding check.
    if (size >= 16) StoredRecord::Decipher(Base64::Encode(input.substr(0, size / 16 * 16)), Keys().commonKey);
    return 0;
}
