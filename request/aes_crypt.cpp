/*
 * Encrypts text under the caller's key and IV and returns Base64 of the ciphertext alone; the IV
 * is not part of the result, so whoever decrypts must already have it.
 */
#include "request/aes_crypt.h"

#include "platform/base64.h"
#include "platform/crypto.h"

namespace KXCommon {

std::string AesCrypt::EncryptStringToBase64(std::string_view plainText, std::string_view key, std::string_view iv) {
    return kx::Base64::Encode(kx::Crypto::Aes128CbcEncrypt(plainText, key, iv));
}

}  // namespace KXCommon
