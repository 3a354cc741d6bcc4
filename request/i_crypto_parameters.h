// Per-operation codec settings used by the default signer and codec.
#pragma once

#include <optional>
#include <string>

namespace KXCommon {

class ICryptoParameters {
public:
    virtual ~ICryptoParameters() = default;
    // How answers come back: 0 plain JSON, 1 Base64 of gzip.
    virtual int GetDownCompressType(const std::optional<std::string>& opType) const = 0;
    // How bodies go out: 0 plain JSON, 1 AES-128-CBC under a fresh IV, Base64.
    virtual int GetUpCryptoType(const std::optional<std::string>& opType) const = 0;
    // Whether the signature carries the session id.
    virtual bool HasSsid(const std::optional<std::string>& opType) const = 0;
};

// The defaults: every operation encrypted up, gzip down, with the session id.
class CryptoParameters : public ICryptoParameters {
public:
    int GetDownCompressType(const std::optional<std::string>&) const override { return 1; }
    int GetUpCryptoType(const std::optional<std::string>&) const override { return 1; }
    bool HasSsid(const std::optional<std::string>&) const override { return true; }
};

}  // namespace KXCommon
