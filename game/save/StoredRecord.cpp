/*
 * Turns stored Base64 text back into JSON text and names the step that failed. Decipher returns
 * either the JSON or a fault, and Decode goes on to parse only when the JSON is set.
 */
#include "game/save/StoredRecord.h"

std::string_view StoredFaultText(StoredFault fault) {
    switch (fault) {
        case StoredFault::None:
            return "readable";
        case StoredFault::NotBase64:
            return "not valid Base64";
        case StoredFault::NotDeciphered:
            return "does not decipher with its key";
        case StoredFault::NotJson:
            return "not valid JSON";
        case StoredFault::NotRecord:
            return "not valid for its record";
    }
    // The switch has no default; this line serves values outside the listed faults.
    return "unknown fault";
}

namespace StoredRecord {

Deciphered Decipher(std::string_view stored, std::string_view key) {
    Deciphered result;
    std::optional<std::string> cipher = Base64::Decode(stored);
    if (!cipher) {
        result.fault = StoredFault::NotBase64;
        return result;
    }
    result.json = AES256Cipher::Decipher(*cipher, key);
    if (!result.json) result.fault = StoredFault::NotDeciphered;
    return result;
}

}  // namespace StoredRecord
