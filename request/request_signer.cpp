/*
 * Signs a request by computing an HMAC over its identifying values and body digest, then sending
 * those same values as headers so that the receiver can rebuild the text. Sign collects the
 * values, SignedText fixes their order, and the headers are written last. The body must be final
 * before signing, since its bytes are hashed; a later change would invalidate the signature.
 */
#include "platform/clock.h"
#include "request/request_signer.h"

#include "platform/app_settings.h"
#include "platform/crypto.h"
#include "platform/engine.h"
#include "platform/errors.h"

namespace KXCommon {

RequestSigner::RequestSigner(std::shared_ptr<IRequestSignParameters> signParameters,
                             std::shared_ptr<ICryptoParameters> cryptoParameters)
    : m_signParameters(std::move(signParameters)), m_cryptoParameters(std::move(cryptoParameters)) {
    // The crypto parameters may be null, which Sign reads as "include the session id"; the sign
    // parameters are dereferenced unchecked there, so null is refused here.
    if (!m_signParameters) throw kx::InvalidArgumentError("RequestSigner needs sign parameters");
}

std::string RequestSigner::SignedText(const std::string& sid, const std::string& os, const std::string& ot,
                                      const std::string& ts, const std::string& pn, const std::string& ver,
                                      const std::string& dcid, std::string_view body) {
    std::string text;
    // 72 covers the seven line feeds and the 64 hex digits of the digest, with one byte to spare.
    text.reserve(sid.size() + os.size() + ot.size() + ts.size() + pn.size() + ver.size() + dcid.size() + 72);
    // The order is part of the signature, so both sides must agree on it. An empty value still
    // adds its line feed: without a session id the text starts with an empty line and the other
    // values keep their positions.
    for (const std::string* part : {&sid, &os, &ot, &ts, &pn, &ver, &dcid}) {
        text += *part;
        text += '\n';
    }
    text += kx::Crypto::Sha256Hex(body);
    return text;
}

void RequestSigner::Sign(const std::optional<std::string>& opType, kx::WebRequest& request) {
    // Read first, so a missing key throws before any header is set.
    const std::string key = kx::AppSettings::Current().Require("requestSignKey");
    bool withSid = !m_cryptoParameters || m_cryptoParameters->HasSsid(opType);
    std::string sid = withSid ? m_signParameters->sessionId() : std::string();
    std::string os = m_signParameters->operatingSystem();
    std::string ot = opType.value_or("");
    // Integer division drops the milliseconds: 1700000000999 becomes "1700000000".
    std::string ts = std::to_string(kx::Engine::Current().wallClock().UtcNowMilliseconds() / 1000);
    // Eight random bytes give 16 hex digits, so equal requests within the same second still get
    // different signatures.
    std::string pn = kx::Crypto::HexEncode(kx::Crypto::RandomBytes(8));
    std::string ver = m_signParameters->clientVersion();
    std::string dcid = std::to_string(m_signParameters->distChannelId());
    std::string sig = kx::Crypto::HmacSha256Hex(key, SignedText(sid, os, ot, ts, pn, ver, dcid, request.UploadBytes()));

    // The headers reuse the very strings that were signed; asking the parameters again could
    // return a newer session id that no longer matches "sig".
    request.SetRequestHeader("sid", sid);
    request.SetRequestHeader("sig", sig);
    request.SetRequestHeader("os", os);
    request.SetRequestHeader("ot", ot);
    request.SetRequestHeader("ts", ts);
    request.SetRequestHeader("pn", pn);
    request.SetRequestHeader("ver", ver);
    request.SetRequestHeader("dcid", dcid);
}

}  // namespace KXCommon
