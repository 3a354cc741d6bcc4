/*
 * Turns request bodies into their sent form and answers back into text, with the settings object
 * stored by Init choosing per operation between pass-through and the encoded form. The key is
 * looked up on each encrypting call, so a changed setting applies from the next body on.
 */
#include "request/data_compressor.h"

#include "platform/app_settings.h"
#include "platform/base64.h"
#include "platform/crypto.h"
#include "request/zip_compresser.h"

namespace KXCommon {

void DataCompressor::Init(std::shared_ptr<ICryptoParameters> cryptoParameters) {
    m_cryptoParameters = std::move(cryptoParameters);
}

std::string DataCompressor::Compress(const std::optional<std::string>& opType, std::string_view data) {
    // Just 0 means plain; another value, or no settings object, encrypts. Returning before the key
    // lookup lets plain operations work without a key.
    if (m_cryptoParameters && m_cryptoParameters->GetUpCryptoType(opType) == 0) return std::string(data);
    const std::string key = kx::AppSettings::Current().Require("requestAesKey");
    std::string iv = kx::Crypto::RandomBytes(16);
    // The IV goes in front unencrypted, so the receiver can split off the first 16 bytes and
    // decrypt the rest.
    return kx::Base64::Encode(iv + kx::Crypto::Aes128CbcEncrypt(data, key, iv));
}

std::string DataCompressor::Decompress(const std::optional<std::string>& opType, std::string_view data) {
    if (m_cryptoParameters && m_cryptoParameters->GetDownCompressType(opType) == 0) return std::string(data);
    return ZipCompresser::DecompressRespText(data);
}

}  // namespace KXCommon
