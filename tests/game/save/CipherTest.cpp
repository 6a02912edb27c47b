/*
 * Checks the steps that turn a save's JSON into stored text and back: choosing a key by record
 * name, AES encryption and Base64. Reading runs the same steps in reverse, and text that is not
 * strict Base64, not whole blocks or wrongly padded gives an empty optional instead of partial
 * text. The cipher tests take their keys from one default SaveSettings object, so a changed
 * default key also changes the known stored texts.
 */
#include <gtest/gtest.h>

#include "game/save/AES256Cipher.h"
#include "game/save/SaveSettings.h"

namespace {

// Must stay above knownVectors. Objects at namespace scope in one file are built in order, and the
// vectors copy their keys from this one.
const SaveSettings keys;

// Expected texts computed once, independently, with
//   printf '%s' '<json>' | openssl enc -aes-256-cbc -K <hex of the key string> -iv 000...0 -base64 -A
struct KnownVector {
    const char* name;
    std::string key;
    std::string plain;
    std::string stored;
};

// The empty text shows the padding rule: it still gets one full block of 16 bytes, which Base64
// writes as 24 characters ending in two equals signs.
const KnownVector knownVectors[] = {
    {"first-start ItemData", keys.itemKey,
     R"({"boatList":[0],"rodList":[0],"characterList":[0],"unlockChacterList":[]})",
     "UV18ddqVF9qszPF8kk3zWutC1tk8i4GiE8p7JsnfK5PkZhcyFEBHy7qrUSn6eHZleujOstiRurWZqIt3ZxwTQaeNYFad9e+"
     "7rtc8Twnm7gI="},
    {"new DailyMissionSaveData", keys.commonKey,
     R"({"DailyMission":[0,0,0],"DailyMissionReward":[false,false,false]})",
     "YFtICnWvt5iQsyl7yp05BXFjApCvTAxAUODpWkThpk/Nb0mK0oswWveysvpG8e/kvSzhrqinO5N+Yk6ljBUuYSHYaftBkNY/"
     "mxpBK2Ixjhg="},
    {"empty text is one padding block", keys.commonKey, "", "5owN/lIrfZkugwnFW+S0nA=="},
};

}  // namespace

TEST(AES256Cipher, MatchesTheOpensslCommandLineForKnownVectors) {
    for (const KnownVector& v : knownVectors) {
        SCOPED_TRACE(v.name);
        // The fallback text turns a failed call into an ordinary mismatch with a readable message.
        EXPECT_EQ(AES256Cipher::AES_encrypt(v.plain, v.key).value_or("<failed>"), v.stored);
        EXPECT_EQ(AES256Cipher::AES_decrypt(v.stored, v.key).value_or("<failed>"), v.plain);
    }
}

TEST(AES256Cipher, SameTextAndKeyAlwaysGiveTheSameStoredText) {
    std::string text = R"({"Money":12345,"name":"ü – non-ASCII survives"})";
    auto first = AES256Cipher::AES_encrypt(text, keys.gameDataKey);
    auto second = AES256Cipher::AES_encrypt(text, keys.gameDataKey);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(*first, *second);
    EXPECT_EQ(AES256Cipher::AES_decrypt(*first, keys.gameDataKey), text);
    // If the second encryption fails, the fallback compares the first text with itself, so the
    // check fails instead of passing by accident.
    EXPECT_NE(*first, AES256Cipher::AES_encrypt(text, keys.commonKey).value_or(*first));
}

TEST(AES256Cipher, AnotherKeyOrDamagedTextDoesNotDecipher) {
    std::string stored = knownVectors[0].stored;
    // The padding check catches a wrong key; a flipped bit in the last block breaks it too.
    EXPECT_FALSE(AES256Cipher::AES_decrypt(stored, keys.commonKey));
    std::string damaged = stored;
    // This is the first character of the last Base64 group, so it changes the last cipher block.
    // Swapping in another letter of the alphabet keeps the Base64 valid, which leaves the failure
    // to the cipher.
    damaged[damaged.size() - 4] = damaged[damaged.size() - 4] == 'A' ? 'B' : 'A';
    EXPECT_FALSE(AES256Cipher::AES_decrypt(damaged, keys.itemKey));
    // Not whole blocks.
    EXPECT_FALSE(AES256Cipher::AES_decrypt(Base64::Encode("fifteen bytes!!"), keys.itemKey));
    // Even an empty record is stored as one block, so an empty stored text cannot be a real one.
    EXPECT_FALSE(AES256Cipher::AES_decrypt("", keys.itemKey));
}

TEST(AES256Cipher, RefusesKeysThatAreNot32Bytes) {
    EXPECT_FALSE(AES256Cipher::AES_encrypt("{}", "short"));
    // A key that is too long is refused, not cut to size.
    EXPECT_FALSE(AES256Cipher::AES_encrypt("{}", keys.commonKey + "x"));
    EXPECT_FALSE(AES256Cipher::AES_decrypt(knownVectors[2].stored, "short"));
}

TEST(Base64, EncodesWithPaddingAndNoLineBreaks) {
    EXPECT_EQ(Base64::Encode(""), "");
    EXPECT_EQ(Base64::Encode("f"), "Zg==");
    EXPECT_EQ(Base64::Encode("fo"), "Zm8=");
    EXPECT_EQ(Base64::Encode("foo"), "Zm9v");
    // 100 bytes become 136 characters, well past the 76 at which MIME encoders break the line.
    EXPECT_EQ(Base64::Encode(std::string(100, '\xff')).find('\n'), std::string::npos);
    std::string bytes;
    // Covers every byte value, including the zero byte that would end a C string.
    for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<char>(i));
    EXPECT_EQ(Base64::Decode(Base64::Encode(bytes)), bytes);
}

TEST(Base64, DecodingIsStrict) {
    struct Case {
        const char* text;
        std::optional<std::string> bytes;
    };
    // An empty text decodes to an empty string, which is a success and differs from the empty
    // optional of a refusal.
    const Case cases[] = {
        {"Zm9vYg==", "foob"},         {"Zm9vYmE=", "fooba"},      {"", ""},
        {"Zm9vYg=", std::nullopt},     // length not a multiple of 4
        {"Zm9v\nYg==", std::nullopt},  // line break
        {" Zm9vYg==", std::nullopt},   // white space, which the block decoder alone would skip
        {"Zm9vYg== ", std::nullopt},  {"Zm=vYg==", std::nullopt},  // padding in the middle
        {"====", std::nullopt},       {"Zm9v-g==", std::nullopt},  // URL-safe alphabet is not ours
        {"Zg===", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Base64::Decode(c.text), c.bytes);
    }
}

TEST(SaveSettings, KeysAreTheConfiguredSettingsAndBadOnesKeepTheDefault) {
    SaveSettings defaults;
    EXPECT_EQ(defaults.KeyFor("GameData"), defaults.gameDataKey);
    EXPECT_EQ(defaults.KeyFor("ItemData"), defaults.itemKey);
    for (const char* key :
         {"UpgradeData", "AquariumData", "DailyMissionData", "PlayerSaveData", "StageSaveData"})
        EXPECT_EQ(defaults.KeyFor(key), defaults.commonKey) << key;

    std::string error;
    // The settings are judged one by one: the 32-character key is taken although the other is
    // refused, and the refused one keeps its default.
    SaveSettings read = SaveSettings::FromJsonText(
        R"({"gameDataKey":"0123456789abcdef0123456789abcdef","itemKey":"too short to be a key"})", &error);
    EXPECT_EQ(read.gameDataKey, "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(read.itemKey, defaults.itemKey);
    EXPECT_EQ(read.commonKey, defaults.commonKey);
    EXPECT_NE(error.find("itemKey"), std::string::npos) << error;
    // The error names the setting, never its value.
    EXPECT_EQ(error.find("too short"), std::string::npos) << error;
}
