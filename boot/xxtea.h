// XXTEA block cipher over bytes, text and Base64, used to decrypt the downloadable game code
// and offered to that code. Keys are fixed to 16 bytes; the ciphertext carries the plain length.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Security {

class XXTEA {
public:
    static constexpr uint32_t delta = 0x9E3779B9;

    using Bytes = std::vector<uint8_t>;
    using ByteView = std::span<const uint8_t>;

    // Text data and text keys are taken as their UTF-8 bytes.
    static Bytes Encrypt(ByteView data, ByteView key);
    static Bytes Encrypt(ByteView data, std::string_view key);
    static Bytes Encrypt(std::string_view data, ByteView key);
    static Bytes Encrypt(std::string_view data, std::string_view key);

    static std::string EncryptToBase64String(ByteView data, ByteView key);
    static std::string EncryptToBase64String(ByteView data, std::string_view key);
    static std::string EncryptToBase64String(std::string_view data, ByteView key);
    static std::string EncryptToBase64String(std::string_view data, std::string_view key);

    // None when the stored length does not fit (wrong key, damaged data, or a length that is
    // not a whole number of words).
    static std::optional<Bytes> Decrypt(ByteView data, ByteView key);
    static std::optional<Bytes> Decrypt(ByteView data, std::string_view key);

    // Malformed Base64 throws kx::FormatError.
    static std::optional<Bytes> DecryptBase64String(std::string_view data, ByteView key);
    static std::optional<Bytes> DecryptBase64String(std::string_view data, std::string_view key);

    // A decryption that gives none throws kx::InvalidArgumentError.
    static std::string DecryptToString(ByteView data, ByteView key);
    static std::string DecryptToString(ByteView data, std::string_view key);
    static std::string DecryptBase64StringToString(std::string_view data, ByteView key);
    static std::string DecryptBase64StringToString(std::string_view data, std::string_view key);

private:
    using Words = std::vector<uint32_t>;

    static uint32_t MX(uint32_t sum, uint32_t y, uint32_t z, uint32_t p, uint32_t e, const uint32_t* k);
    static void Encrypt(Words& v, const Words& k);
    static void Decrypt(Words& v, const Words& k);
    static Bytes FixKey(ByteView key);
    static Words ToUInt32Array(ByteView data, bool includeLength);
    static std::optional<Bytes> ToByteArray(const Words& data, bool includeLength);
};

}  // namespace Security
