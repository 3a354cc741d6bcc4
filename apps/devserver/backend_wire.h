// Wire conventions of the backend endpoint as the server checks them: the signature over
// the signed headers and the body bytes, the encrypted request body and the encoded answer.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "apps/devserver/server_keys.h"

namespace kx::devserver {

// Every signed request carries these headers.
inline constexpr std::array<const char*, 8> kSignatureHeaders = {"sid", "sig", "os", "ot", "ts", "pn", "ver", "dcid"};
// Headers that are never empty. "sid" (no session yet) and "ot" (a body without an opType) may be
// empty, and the HTTP parser drops a header whose value is empty, so their absence reads as "".
inline constexpr std::array<const char*, 6> kRequiredSignatureHeaders = {"sig", "os", "ts", "pn", "ver", "dcid"};

struct SignedHeaders {
    std::string sid, os, ot, ts, pn, ver, dcid;
};

// Lowercase hex HMAC-SHA256 over the seven header values and the hex SHA-256 of the body
// bytes, joined by line feeds in the order sid, os, ot, ts, pn, ver, dcid, body hash.
std::string ExpectedSignature(std::string_view signKey, const SignedHeaders& headers, std::string_view body);
// Compares in time independent of where the texts differ.
bool SameSignature(std::string_view expected, std::string_view given);

// The JSON text of an encrypted body: Base64 of IV || AES-128-CBC under the request key, or,
// when the keys hold a fallback key and IV, Base64 of AES-128-CBC under those. None when
// neither form yields a JSON text.
std::optional<std::string> DecryptBody(std::string_view body, const ServerKeys& keys);

// Base64 of the gzip of the answer text, the form clients decode ("H4sIA...").
std::string EncodeAnswer(std::string_view text);

}  // namespace kx::devserver
