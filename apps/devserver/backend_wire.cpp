/*
 * Checks and builds the backend's wire forms: the signature a request should carry, the plain text
 * of an encrypted body and the encoded answer. Decoding failures come back as nullopt, so callers
 * need not handle the Base64 or cipher exceptions.
 */
#include "apps/devserver/backend_wire.h"

#include <nlohmann/json.hpp>

#include "platform/base64.h"
#include "platform/crypto.h"
#include "platform/gzip.h"

namespace kx::devserver {
namespace {

constexpr size_t kBlock = 16;

bool IsJson(const std::string& text) { return nlohmann::json::accept(text); }

// Decrypting with the wrong key can by chance end without an error, so the result counts only if
// it parses as JSON.
std::optional<std::string> TryDecrypt(std::string_view cipher, std::string_view key, std::string_view iv) {
    try {
        std::string plain = Crypto::Aes128CbcDecrypt(cipher, key, iv);
        if (IsJson(plain)) return plain;
    } catch (const CryptoError&) {
    }
    return std::nullopt;
}

}  // namespace

std::string ExpectedSignature(std::string_view signKey, const SignedHeaders& h, std::string_view body) {
    std::string text;
    // An empty value still adds its line feed: with no session the signed text starts with "\n".
    // sig itself is not part of the text.
    for (const std::string* part : {&h.sid, &h.os, &h.ot, &h.ts, &h.pn, &h.ver, &h.dcid}) {
        text += *part;
        text += '\n';
    }
    text += Crypto::Sha256Hex(body);
    return Crypto::HmacSha256Hex(signKey, text);
}

bool SameSignature(std::string_view expected, std::string_view given) {
    unsigned char difference = expected.size() == given.size() ? 0 : 1;
    // Runs over the whole expected text without an early exit; a length mismatch has already set
    // difference, and missing bytes read as 0.
    for (size_t i = 0; i < expected.size(); ++i) {
        unsigned char other = i < given.size() ? static_cast<unsigned char>(given[i]) : 0;
        difference |= static_cast<unsigned char>(expected[i]) ^ other;
    }
    return difference == 0;
}

std::optional<std::string> DecryptBody(std::string_view body, const ServerKeys& keys) {
    std::string bytes;
    try {
        bytes = Base64::Decode(body);
    } catch (const FormatError&) {
        return std::nullopt;
    }
    std::string_view view(bytes);
    // 32 bytes is the least that holds the 16-byte IV and one cipher block. A 48-byte body splits
    // into IV 0-15 and cipher 16-47; if that yields no JSON, the same bytes are tried whole under
    // the fallback key.
    if (!keys.aesKey.empty() && view.size() >= 2 * kBlock) {
        if (auto plain = TryDecrypt(view.substr(kBlock), keys.aesKey, view.substr(0, kBlock))) return plain;
    }
    if (keys.HasFallback()) return TryDecrypt(view, keys.fallbackKey, keys.fallbackIv);
    return std::nullopt;
}

std::string EncodeAnswer(std::string_view text) { return Base64::Encode(Gzip::Compress(text)); }

}  // namespace kx::devserver
