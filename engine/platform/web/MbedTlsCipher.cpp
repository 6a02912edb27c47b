/*
 * Gives the same cipher and Base64 results as strings through mbedtls, doing by hand what that
 * library leaves to its caller. Aes256Cbc pads a copy of the input before enciphering, and checks
 * and strips the padding after deciphering. The functions keep nothing between calls; a refused
 * key, text or padding yields an empty optional.
 */
#include <mbedtls/aes.h>
#include <mbedtls/base64.h>

#include <array>
#include <cstring>

#include "engine/platform/BlockCipher.h"

namespace engine::BlockCipher {

namespace {

constexpr size_t Block = 16;

// Ties init and free to scope, so each early return releases the key schedule. Copying is barred
// so that a context is freed once.
struct AesContext {
    AesContext() { mbedtls_aes_init(&ctx); }
    ~AesContext() { mbedtls_aes_free(&ctx); }
    AesContext(const AesContext&) = delete;
    AesContext& operator=(const AesContext&) = delete;
    mbedtls_aes_context ctx;
};

}  // namespace

// mbedtls's CBC leaves the padding to the caller: PKCS#7 is added and checked here.
std::optional<std::string> Aes256Cbc(std::string_view input, std::string_view key, bool encrypt) {
    if (key.size() != 32) return std::nullopt;
    if (!encrypt && (input.empty() || input.size() % Block != 0)) return std::nullopt;
    AesContext aes;
    const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.data());
    // CBC deciphering runs the block cipher backwards and needs its own key schedule, so the
    // direction is chosen here as well as in the crypt call.
    if ((encrypt ? mbedtls_aes_setkey_enc(&aes.ctx, keyBytes, 256)
                 : mbedtls_aes_setkey_dec(&aes.ctx, keyBytes, 256)) != 0)
        return std::nullopt;
    // Not const: mbedtls overwrites the vector with the last cipher block as it goes, so each call
    // starts from a fresh one.
    std::array<unsigned char, Block> vector{};
    std::string data(input);
    if (encrypt) {
        // 20 bytes get 12 bytes of value 12; 16 bytes get a whole extra block of 16s, so there is
        // always padding to strip.
        const size_t pad = Block - data.size() % Block;
        data.append(pad, static_cast<char>(pad));
    }
    std::string output(data.size(), '\0');
    if (mbedtls_aes_crypt_cbc(&aes.ctx, encrypt ? MBEDTLS_AES_ENCRYPT : MBEDTLS_AES_DECRYPT, data.size(),
                              vector.data(), reinterpret_cast<const unsigned char*>(data.data()),
                              reinterpret_cast<unsigned char*>(output.data())) != 0)
        return std::nullopt;
    if (encrypt) return output;
    const auto pad = static_cast<unsigned char>(output.back());
    // This range check must come before the loop: it keeps output.size() - pad from wrapping below
    // zero.
    if (pad == 0 || pad > Block) return std::nullopt;
    for (size_t i = output.size() - pad; i < output.size(); ++i)
        if (static_cast<unsigned char>(output[i]) != pad) return std::nullopt;
    output.resize(output.size() - pad);
    return output;
}

std::string Base64Encode(std::string_view bytes) {
    std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    size_t length = 0;
    mbedtls_base64_encode(reinterpret_cast<unsigned char*>(text.data()), text.size(), &length,
                          reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    text.resize(length);
    return text;
}

std::optional<std::string> Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::string bytes(text.size() / 4 * 3, '\0');
    size_t length = 0;
    if (mbedtls_base64_decode(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), &length,
                              reinterpret_cast<const unsigned char*>(text.data()), text.size()) != 0)
        return std::nullopt;
    // The library reports the length without padding: "QQ==" gets a 3-byte buffer and is cut to 1.
    bytes.resize(length);
    return bytes;
}

}  // namespace engine::BlockCipher
