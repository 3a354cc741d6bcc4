/*
 * Wraps OpenSSL's digest, HMAC, cipher and random calls, turning a failed call into a CryptoError.
 * Both AES directions run through RunCipher, and the MD5 and SHA-256 functions share Digest, with
 * HexEncode applied for the hex forms. HexDecode reports malformed text through an empty optional
 * instead of throwing. No state is kept between calls.
 */
#include "platform/crypto.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <algorithm>
#include <climits>
#include <memory>

namespace kx::Crypto {
namespace {

// Lets unique_ptr free the context on each way out of RunCipher, including the throws.
struct CipherCtxFree {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree>;

const unsigned char* Bytes(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }
unsigned char* Bytes(std::string& s) { return reinterpret_cast<unsigned char*>(s.data()); }

std::string Digest(const EVP_MD* md, std::string_view data) {
    // Sized for the largest digest, then cut to the length OpenSSL reports: 16 bytes for MD5, 32
    // for SHA-256.
    std::string out(EVP_MAX_MD_SIZE, '\0');
    unsigned int len = 0;
    if (EVP_Digest(data.data(), data.size(), Bytes(out), &len, md, nullptr) != 1)
        throw CryptoError("digest failed");
    out.resize(len);
    return out;
}

// EVP_CipherInit_ex takes bare pointers without lengths, so a short key or IV would be read past
// its end; this must run first.
void CheckKeyIv(std::string_view key16, std::string_view iv16) {
    if (key16.size() != 16) throw CryptoError("AES-128 key must be 16 bytes, got " + std::to_string(key16.size()));
    if (iv16.size() != 16) throw CryptoError("AES-128 IV must be 16 bytes, got " + std::to_string(iv16.size()));
}

std::string RunCipher(bool encrypt, std::string_view input, std::string_view key16, std::string_view iv16) {
    CheckKeyIv(key16, iv16);
    // OpenSSL counts in int; the margin of 32 keeps the input plus its padding block within that
    // range.
    if (input.size() > static_cast<size_t>(INT_MAX) - 32) throw CryptoError("AES input too large");
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    if (!ctx) throw CryptoError("cannot allocate a cipher context");
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, Bytes(key16), Bytes(iv16), encrypt ? 1 : 0) != 1)
        throw CryptoError("AES init failed");
    // Padding adds 1 to 16 bytes, so 16 bytes of plain text need 32 here. Decryption ends up
    // shorter and is trimmed below.
    std::string out(input.size() + 16, '\0');
    int len = 0;
    if (EVP_CipherUpdate(ctx.get(), Bytes(out), &len, Bytes(input), static_cast<int>(input.size())) != 1)
        throw CryptoError(encrypt ? "AES encryption failed" : "AES decryption failed");
    int tail = 0;
    // Writes the last block behind the len bytes already produced and, when decrypting, checks the
    // padding. Passing does not prove the key right: a random block ends in 0x01, which is valid
    // padding, about once in 256.
    if (EVP_CipherFinal_ex(ctx.get(), Bytes(out) + len, &tail) != 1)
        throw CryptoError(encrypt ? "AES encryption failed" : "AES decryption failed: bad padding or key");
    out.resize(static_cast<size_t>(len + tail));
    return out;
}

}  // namespace

std::string Md5Hex(std::string_view data) { return HexEncode(Digest(EVP_md5(), data)); }

std::string Sha256(std::string_view data) { return Digest(EVP_sha256(), data); }

std::string Sha256Hex(std::string_view data) { return HexEncode(Sha256(data)); }

std::string HmacSha256Hex(std::string_view key, std::string_view data) {
    std::string out(EVP_MAX_MD_SIZE, '\0');
    unsigned int len = 0;
    if (key.size() > static_cast<size_t>(INT_MAX)) throw CryptoError("HMAC key too large");
    if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), Bytes(data), data.size(), Bytes(out), &len))
        throw CryptoError("HMAC-SHA256 failed");
    out.resize(len);
    return HexEncode(out);
}

std::string Aes128CbcEncrypt(std::string_view plain, std::string_view key16, std::string_view iv16) {
    return RunCipher(true, plain, key16, iv16);
}

std::string Aes128CbcDecrypt(std::string_view cipher, std::string_view key16, std::string_view iv16) {
    // Zero is a multiple of 16, so emptiness needs its own test; padded cipher text has at least
    // one block.
    if (cipher.empty() || cipher.size() % 16 != 0)
        throw CryptoError("AES cipher text length must be a non-zero multiple of 16, got " +
                          std::to_string(cipher.size()));
    return RunCipher(false, cipher, key16, iv16);
}

std::string RandomBytes(size_t n) {
    std::string out(n, '\0');
    size_t done = 0;
    while (done < n) {
        // RAND_bytes takes an int count, so large requests go in pieces of at most 1 MiB. With n =
        // 0 the loop is skipped.
        int chunk = static_cast<int>(std::min<size_t>(n - done, 1 << 20));
        if (RAND_bytes(Bytes(out) + done, chunk) != 1) throw CryptoError("secure random source failed");
        done += static_cast<size_t>(chunk);
    }
    return out;
}

std::string RandomUuid() {
    std::string b = RandomBytes(16);
    // Keeps the low four bits and sets the high ones to 4, so 0xA7 becomes 0x47.
    b[6] = static_cast<char>((b[6] & 0x0F) | 0x40);  // version 4
    // Keeps six bits and sets the top two to 10, so 0xE5 becomes 0xA5 and the first digit of the
    // fourth group is 8, 9, a or b.
    b[8] = static_cast<char>((b[8] & 0x3F) | 0x80);  // RFC 4122 variant
    std::string hex = HexEncode(b);
    return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-" + hex.substr(20);
}

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<std::string> HexDecode(std::string_view hex) {
    if (hex.size() % 2 != 0) return std::nullopt;
    std::string out(hex.size() / 2, '\0');
    for (size_t i = 0; i < out.size(); ++i) {
        int hi = HexDigit(hex[2 * i]), lo = HexDigit(hex[2 * i + 1]);
        // Tested before combining, because -1 has all bits set and would spoil the byte. For "4f"
        // the digits 4 and 15 give 4 << 4 | 15 = 79.
        if (hi < 0 || lo < 0) return std::nullopt;
        out[i] = static_cast<char>(hi << 4 | lo);
    }
    return out;
}

std::string HexEncode(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out(bytes.size() * 2, '\0');
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Plain char may be signed; without the cast a byte such as 0xff could give a negative
        // index into kDigits.
        auto b = static_cast<unsigned char>(bytes[i]);
        out[2 * i] = kDigits[b >> 4];
        out[2 * i + 1] = kDigits[b & 15];
    }
    return out;
}

}  // namespace kx::Crypto
