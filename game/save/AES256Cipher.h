#pragma once
// The cipher of the stored records: AES-256-CBC with PKCS#7 padding and a zero
// initialisation vector, the key being the 32 bytes of a 32-character key string, and
// the ciphertext carried as standard padded Base64 without line breaks. With a fixed key
// and vector the same text always gives the same stored value.

#include <optional>
#include <string>
#include <string_view>

class AES256Cipher {
public:
    static constexpr size_t KeyLength = 32;

    // Base64 of the enciphered bytes of `input`; nothing when `key` is not 32 bytes long.
    static std::optional<std::string> AES_encrypt(std::string_view input, std::string_view key);
    // The deciphered text; nothing when `input` is not Base64, the key is not 32 bytes or
    // the padding does not check out (a wrong key or damaged text).
    static std::optional<std::string> AES_decrypt(std::string_view input, std::string_view key);

    // Raw AES-256-CBC on bytes, for the two forms above and their tests.
    static std::optional<std::string> Encipher(std::string_view plain, std::string_view key);
    static std::optional<std::string> Decipher(std::string_view cipher, std::string_view key);
};

// Standard Base64 (A-Z a-z 0-9 + /) with '=' padding and no line breaks.
namespace Base64 {
std::string Encode(std::string_view bytes);
// Strict: nothing for a length that is not a multiple of 4, a character outside the
// alphabet (white space included) or padding anywhere but at the end.
std::optional<std::string> Decode(std::string_view text);
}  // namespace Base64
