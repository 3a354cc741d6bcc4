// AES-128-CBC (PKCS7) to Base64: the fallback encoding of request bodies.
#pragma once

#include <string>
#include <string_view>

namespace KXCommon {

class AesCrypt {
public:
    // Key and IV are 16 bytes each; throws kx::CryptoError otherwise.
    static std::string EncryptStringToBase64(std::string_view plainText, std::string_view key, std::string_view iv);
};

}  // namespace KXCommon
