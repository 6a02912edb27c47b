#pragma once
// AES-256-CBC and Base64 from each platform's crypto library: OpenSSL on the desktop,
// mbedtls in the browser, where a whole OpenSSL would cost a megabyte of download for one
// cipher. Both give the same bytes.

#include <optional>
#include <string>
#include <string_view>

namespace engine::BlockCipher {

// AES-256-CBC with a zero IV and PKCS#7 padding, in either direction; nothing when the key is
// not 32 bytes, or (deciphering) the input is not whole blocks or the padding does not check out.
std::optional<std::string> Aes256Cbc(std::string_view input, std::string_view key, bool encrypt);

// Base64 with '=' padding, no line breaks.
std::string Base64Encode(std::string_view bytes);
// The bytes of a Base64 text already checked to be whole groups of four alphabet characters
// with at most two '=' at the end; nothing when the library refuses it.
std::optional<std::string> Base64Decode(std::string_view text);

}  // namespace engine::BlockCipher
