// Thin wrappers over OpenSSL: digests, HMAC, AES-128-CBC and a secure random source.
// Bytes travel in std::string; hex output is lowercase.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/errors.h"

namespace kx::Crypto {

std::string Md5Hex(std::string_view data);
// 32 raw bytes.
std::string Sha256(std::string_view data);
std::string Sha256Hex(std::string_view data);
std::string HmacSha256Hex(std::string_view key, std::string_view data);

// AES-128-CBC with PKCS7 padding. Key and IV must be 16 bytes each (CryptoError otherwise).
std::string Aes128CbcEncrypt(std::string_view plain, std::string_view key16, std::string_view iv16);
// Throws CryptoError on a wrong key/IV size, a length that is no multiple of 16 or bad padding.
std::string Aes128CbcDecrypt(std::string_view cipher, std::string_view key16, std::string_view iv16);

// n bytes from the operating system's secure random source.
std::string RandomBytes(size_t n);
// Lowercase hex of bytes, and back: HexDecode takes either case and gives none for an odd length
// or a character that is no hex digit.
std::string HexEncode(std::string_view bytes);
std::optional<std::string> HexDecode(std::string_view hex);
// A new random (version 4) 128-bit identifier in its hyphenated lowercase form,
// "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx".
std::string RandomUuid();

}  // namespace kx::Crypto
