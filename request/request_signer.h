// The default signer: sets the eight signature headers, with "sig" the hex HMAC-SHA256 under the
// application settings' "requestSignKey" of the other header values and the body's SHA-256.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "request/i_crypto_parameters.h"
#include "request/i_request_sign_parameters.h"
#include "request/i_request_signer.h"

namespace KXCommon {

class RequestSigner : public IRequestSigner {
public:
    explicit RequestSigner(std::shared_ptr<IRequestSignParameters> signParameters,
                           std::shared_ptr<ICryptoParameters> cryptoParameters = nullptr);

    // Throws kx::KeyNotFoundError without a "requestSignKey" setting.
    void Sign(const std::optional<std::string>& opType, kx::WebRequest& request) override;

    // The text that "sig" signs: the header values and the body digest, one per line.
    static std::string SignedText(const std::string& sid, const std::string& os, const std::string& ot,
                                  const std::string& ts, const std::string& pn, const std::string& ver,
                                  const std::string& dcid, std::string_view body);

private:
    std::shared_ptr<IRequestSignParameters> m_signParameters;
    std::shared_ptr<ICryptoParameters> m_cryptoParameters;
};

}  // namespace KXCommon
