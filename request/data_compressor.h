// The default body codec. Bodies go out as Base64(IV || AES-128-CBC(json)) under the application
// settings' "requestAesKey" and a fresh random IV; answers come back as Base64 of gzip.
#pragma once

#include <memory>

#include "request/i_crypto_parameters.h"
#include "request/i_request_data_compressor.h"

namespace KXCommon {

class DataCompressor : public IRequestDataCompressor {
public:
    DataCompressor() = default;
    // Optional per-operation settings; none means every operation encoded both ways.
    void Init(std::shared_ptr<ICryptoParameters> cryptoParameters = nullptr);

    // Throws kx::KeyNotFoundError without a "requestAesKey" setting, kx::CryptoError when it
    // is not 16 bytes.
    std::string Compress(const std::optional<std::string>& opType, std::string_view data) override;
    // The fallback answer decoding (ZipCompresser::DecompressRespText).
    std::string Decompress(const std::optional<std::string>& opType, std::string_view data) override;

private:
    std::shared_ptr<ICryptoParameters> m_cryptoParameters;
};

}  // namespace KXCommon
