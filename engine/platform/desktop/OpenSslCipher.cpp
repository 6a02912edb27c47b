/*
 * Enciphers and deciphers whole strings with AES-256-CBC, and turns bytes into Base64 text and
 * back, through OpenSSL's EVP calls. The functions share no state: each sizes a buffer for the
 * largest result, lets EVP fill it and trims it to the real length. Input that Aes256Cbc or
 * Base64Decode refuses comes back as an empty optional, without partial output.
 */
#include <openssl/evp.h>

#include <array>
#include <limits>
#include <memory>

#include "engine/platform/BlockCipher.h"

namespace engine::BlockCipher {

namespace {

// Lets unique_ptr free the context on each return path, so the early returns need no cleanup.
struct CipherContextFree {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

}  // namespace

// One pass in either direction; EVP applies and checks PKCS#7 itself.
std::optional<std::string> Aes256Cbc(std::string_view input, std::string_view key, bool encrypt) {
    if (key.size() != 32) return std::nullopt;
    // EVP counts in int. The headroom of 32 keeps written + finalWritten, at most one block more
    // than the input, within range.
    if (input.size() > static_cast<size_t>(std::numeric_limits<int>::max() - 32)) return std::nullopt;
    static constexpr std::array<unsigned char, 16> zeroVector{};
    CipherContext ctx(EVP_CIPHER_CTX_new());
    if (!ctx) return std::nullopt;
    const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.data());
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, keyBytes, zeroVector.data(),
                          encrypt ? 1 : 0) != 1)
        return std::nullopt;
    // Padding adds 1 to 16 bytes: enciphering 20 bytes gives 16 from the update and 16 from the
    // final call, 32 in all.
    std::string output(input.size() + 16, '\0');
    auto* out = reinterpret_cast<unsigned char*>(output.data());
    int written = 0, finalWritten = 0;
    if (EVP_CipherUpdate(ctx.get(), out, &written, reinterpret_cast<const unsigned char*>(input.data()),
                         static_cast<int>(input.size())) != 1)
        return std::nullopt;
    // When deciphering, the update holds back the last block until this call, which checks its
    // padding.
    if (EVP_CipherFinal_ex(ctx.get(), out + written, &finalWritten) != 1) return std::nullopt;
    output.resize(static_cast<size_t>(written + finalWritten));
    return output;
}

std::string Base64Encode(std::string_view bytes) {
    std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');  // EVP adds a terminating zero
    int length =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    text.resize(static_cast<size_t>(length));
    return text;
}

std::optional<std::string> Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0 || text.size() > static_cast<size_t>(std::numeric_limits<int>::max()))
        return std::nullopt;
    if (text.empty()) return std::string();
    // EVP's block decoder reads '=' as zero bits: the padding bytes are dropped after.
    size_t padding = 0;
    // "QQ==" decodes to 3 bytes, of which 2 are dropped. The text has at least four characters
    // here, so size() - 2 is in range.
    if (text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
    std::string bytes(text.size() / 4 * 3, '\0');
    int length =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                        reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (length < 0 || static_cast<size_t>(length) != bytes.size()) return std::nullopt;
    bytes.resize(bytes.size() - padding);
    return bytes;
}

}  // namespace engine::BlockCipher
