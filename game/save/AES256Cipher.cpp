/*
 * Enciphers record text into Base64 and turns it back. Both directions share RunCipher, which
 * checks the key and drives OpenSSL's EVP calls in their required order: init, update, final.
 * AES_encrypt enciphers and then encodes, and AES_decrypt undoes the two steps in reverse. A
 * failed step comes back as an empty optional and no partial output leaves the function.
 */
#include "game/save/AES256Cipher.h"

#include <openssl/evp.h>

#include <array>
#include <limits>
#include <memory>

namespace {

// Lets unique_ptr free the context on every return path of RunCipher, the early ones included.
struct CipherContextFree {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

// One pass of AES-256-CBC in either direction; EVP applies and checks PKCS#7 itself.
std::optional<std::string> RunCipher(std::string_view input, std::string_view key, bool encrypt) {
    // EVP takes the key as a bare pointer and reads 32 bytes from it, so the length has to be
    // checked here.
    if (key.size() != AES256Cipher::KeyLength) return std::nullopt;
    // EVP counts in int; the margin of 32 keeps the length with its padding inside that range.
    if (input.size() > static_cast<size_t>(std::numeric_limits<int>::max() - 32)) return std::nullopt;
    static constexpr std::array<unsigned char, 16> zeroVector{};
    CipherContext ctx(EVP_CIPHER_CTX_new());
    if (!ctx) return std::nullopt;
    const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.data());
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, keyBytes, zeroVector.data(),
                          encrypt ? 1 : 0) != 1)
        return std::nullopt;
    // Padding adds 1 to 16 bytes, so one spare block is enough: 20 bytes become 32, and 16 also
    // become 32.
    std::string output(input.size() + 16, '\0');
    auto* out = reinterpret_cast<unsigned char*>(output.data());
    int written = 0, finalWritten = 0;
    if (EVP_CipherUpdate(ctx.get(), out, &written, reinterpret_cast<const unsigned char*>(input.data()),
                         static_cast<int>(input.size())) != 1)
        return std::nullopt;
    // Writes the last block behind what update produced. When deciphering, this is where bad
    // padding is detected.
    if (EVP_CipherFinal_ex(ctx.get(), out + written, &finalWritten) != 1) return std::nullopt;
    // Cuts the buffer to the bytes really written.
    output.resize(static_cast<size_t>(written + finalWritten));
    return output;
}

// Leaves out '=', so padding in the middle of a text is refused by the same test.
bool IsAlphabet(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

}  // namespace

std::optional<std::string> AES256Cipher::Encipher(std::string_view plain, std::string_view key) {
    return RunCipher(plain, key, true);
}

std::optional<std::string> AES256Cipher::Decipher(std::string_view cipher, std::string_view key) {
    // Anything but whole blocks cannot be ours; EVP would say so too, but less plainly.
    if (cipher.empty() || cipher.size() % 16 != 0) return std::nullopt;
    // Even an empty text enciphers to one full block of padding, which is why an empty cipher was
    // refused above.
    return RunCipher(cipher, key, false);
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
    // Each started group of 3 bytes takes 4 characters: 5 bytes give 4 * 2 = 8, plus 1 for the
    // zero.
    std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');  // EVP adds a terminating zero
    int length =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    text.resize(static_cast<size_t>(length));
    return text;
}

std::optional<std::string> Base64::Decode(std::string_view text) {
    // EVP's block decoder skips surrounding white space and reads '=' as zero bits, so the
    // shape is checked here first and the padding bytes are dropped after.
    if (text.size() % 4 != 0 || text.size() > static_cast<size_t>(std::numeric_limits<int>::max()))
        return std::nullopt;
    size_t padding = 0;
    // "TQ==" has a padding of 2 and "TWE=" of 1. For "A===" the count stops at 2, and the loop
    // then refuses the remaining '='.
    if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
    for (size_t i = 0; i < text.size() - padding; ++i)
        if (!IsAlphabet(text[i])) return std::nullopt;
    if (text.empty()) return std::string();
    std::string bytes(text.size() / 4 * 3, '\0');
    int length =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                        reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (length < 0 || static_cast<size_t>(length) != bytes.size()) return std::nullopt;
    // The decoder yields 3 bytes for every 4 characters, padded or not: "TQ==" gives 3, of which
    // the last 2 are dropped.
    bytes.resize(bytes.size() - padding);
    return bytes;
}
