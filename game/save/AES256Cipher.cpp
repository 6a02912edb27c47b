#include "game/save/AES256Cipher.h"

#include "engine/platform/BlockCipher.h"

namespace {

// Leaves out '=', so padding in the middle of a text is refused by the same test.
bool IsAlphabet(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

}  // namespace

std::optional<std::string> AES256Cipher::Encipher(std::string_view plain, std::string_view key) {
    return engine::BlockCipher::Aes256Cbc(plain, key, true);
}

std::optional<std::string> AES256Cipher::Decipher(std::string_view cipher, std::string_view key) {
    // Anything but whole blocks cannot be ours; the cipher would say so too, but less plainly.
    if (cipher.empty() || cipher.size() % 16 != 0) return std::nullopt;
    return engine::BlockCipher::Aes256Cbc(cipher, key, false);
}

std::optional<std::string> AES256Cipher::AES_encrypt(std::string_view input, std::string_view key) {
    std::optional<std::string> cipher = Encipher(input, key);
    if (!cipher) return std::nullopt;
    return Base64::Encode(*cipher);
}

std::optional<std::string> AES256Cipher::AES_decrypt(std::string_view input, std::string_view key) {
    std::optional<std::string> cipher = Base64::Decode(input);
    if (!cipher) return std::nullopt;
    return Decipher(*cipher, key);
}

std::string Base64::Encode(std::string_view bytes) {
    return engine::BlockCipher::Base64Encode(bytes);
}

std::optional<std::string> Base64::Decode(std::string_view text) {
    // Crypto libraries' decoders skip white space and some read '=' anywhere, so the shape is
    // checked here first: whole groups of four, the alphabet, at most two '=' at the end.
    if (text.size() % 4 != 0) return std::nullopt;
    size_t padding = 0;
    if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
    for (size_t i = 0; i < text.size() - padding; ++i)
        if (!IsAlphabet(text[i])) return std::nullopt;
    return engine::BlockCipher::Base64Decode(text);
}
