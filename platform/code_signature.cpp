#include "platform/code_signature.h"

#include <cstring>
#include <memory>

#include <openssl/evp.h>

#include "platform/ascii_trim.h"
#include "platform/crypto.h"
#include "platform/errors.h"

namespace kx {
namespace {

using PKey = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using MdCtx = std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>;

std::string ToHex(const uint8_t* data, size_t size) {
    return Crypto::HexEncode({reinterpret_cast<const char*>(data), size});
}

// Surrounding white space is allowed, so a key read from a file may end in a newline.
std::vector<uint8_t> KeyBytes(std::string_view text, const char* what) {
    text = TrimAscii(text);
    if (text.size() != 2 * CodeSignature::KeySize) {
        throw InvalidArgumentError(std::string("code signing: the ") + what + " key must be " +
                                   std::to_string(2 * CodeSignature::KeySize) + " hex digits");
    }
    auto decoded = Crypto::HexDecode(text);
    if (!decoded) throw InvalidArgumentError(std::string("code signing: the ") + what + " key is not hex text");
    std::vector<uint8_t> bytes(decoded->begin(), decoded->end());
    OPENSSL_cleanse(decoded->data(), decoded->size());
    return bytes;
}

PKey PrivateKey(std::string_view text) {
    auto raw = KeyBytes(text, "private");
    PKey key(EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, raw.data(), raw.size()), &EVP_PKEY_free);
    OPENSSL_cleanse(raw.data(), raw.size());
    if (!key) throw InvalidArgumentError("code signing: the private key is not usable");
    return key;
}

PKey PublicKey(std::string_view text) {
    auto raw = KeyBytes(text, "public");
    PKey key(EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, raw.data(), raw.size()), &EVP_PKEY_free);
    if (!key) throw InvalidArgumentError("code signing: the public key is not usable");
    return key;
}

uint32_t ReadU32(const uint8_t* p) {
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

}  // namespace

CodeSigningKeyPair CodeSignature::GenerateKeyPair() {
    EVP_PKEY* raw = nullptr;
    std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> ctx(
        EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr), &EVP_PKEY_CTX_free);
    if (!ctx || EVP_PKEY_keygen_init(ctx.get()) <= 0 || EVP_PKEY_keygen(ctx.get(), &raw) <= 0) {
        throw IoError("code signing: key generation failed");
    }
    PKey key(raw, &EVP_PKEY_free);
    uint8_t priv[KeySize], pub[KeySize];
    size_t privLen = KeySize, pubLen = KeySize;
    if (EVP_PKEY_get_raw_private_key(key.get(), priv, &privLen) <= 0 ||
        EVP_PKEY_get_raw_public_key(key.get(), pub, &pubLen) <= 0) {
        throw IoError("code signing: key export failed");
    }
    CodeSigningKeyPair pair{ToHex(priv, privLen), ToHex(pub, pubLen)};
    OPENSSL_cleanse(priv, sizeof priv);
    return pair;
}

std::vector<uint8_t> CodeSignature::Sign(std::span<const uint8_t> data, std::string_view privateKey) {
    PKey key = PrivateKey(privateKey);
    MdCtx ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    std::vector<uint8_t> signature(SignatureSize);
    size_t length = signature.size();
    if (!ctx || EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) <= 0 ||
        EVP_DigestSign(ctx.get(), signature.data(), &length, data.data(), data.size()) <= 0 ||
        length != SignatureSize) {
        throw IoError("code signing: signing failed");
    }
    return signature;
}

bool CodeSignature::Verify(std::span<const uint8_t> data, std::span<const uint8_t> signature,
                           std::string_view publicKey) {
    PKey key = PublicKey(publicKey);
    if (signature.size() != SignatureSize) return false;
    MdCtx ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    return ctx && EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) > 0 &&
           EVP_DigestVerify(ctx.get(), signature.data(), signature.size(), data.data(), data.size()) == 1;
}

std::vector<uint8_t> CodeSignature::Seal(std::span<const uint8_t> payload, std::string_view privateKey) {
    std::vector<uint8_t> signature = Sign(payload, privateKey);
    std::vector<uint8_t> out(HeaderSize + payload.size());
    uint8_t* p = out.data();
    std::memcpy(p, Magic.data(), Magic.size());
    for (int i = 0; i < 4; ++i) p[Magic.size() + i] = static_cast<uint8_t>(Version >> (8 * i));
    std::memcpy(p + Magic.size() + 4, signature.data(), SignatureSize);
    if (!payload.empty()) std::memcpy(p + HeaderSize, payload.data(), payload.size());
    return out;
}

std::vector<uint8_t> CodeSignature::Open(std::span<const uint8_t> container, std::string_view publicKey) {
    auto payload = OpenView(container, publicKey);
    return {payload.begin(), payload.end()};
}

std::span<const uint8_t> CodeSignature::OpenView(std::span<const uint8_t> container, std::string_view publicKey) {
    if (container.size() < HeaderSize || std::memcmp(container.data(), Magic.data(), Magic.size()) != 0) {
        throw FormatError("code signing: not a signed code container");
    }
    const uint32_t version = ReadU32(container.data() + Magic.size());
    if (version != Version) {
        throw FormatError("code signing: unknown container version " + std::to_string(version));
    }
    auto signature = container.subspan(Magic.size() + 4, SignatureSize);
    auto payload = container.subspan(HeaderSize);
    if (!Verify(payload, signature, publicKey)) {
        throw FormatError("code signing: the signature does not match");
    }
    return payload;
}

}  // namespace kx
