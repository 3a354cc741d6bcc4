/*
 * Rebuilds the signed text by hand from expected literals and compares its HMAC with the "sig"
 * header, so a change in field order, separators or digest shows up as a failure. A manual clock
 * pins the timestamp, while the random "pn" has to be read back from the request. A second test
 * covers the missing key and the null parameters.
 */
#include "request/request_signer.h"

#include <gtest/gtest.h>

#include "platform/crypto.h"
#include "platform/engine.h"
#include "request/testing/test_client.h"

namespace KXCommon {
namespace {

using testing::TestSignParameters;

// Overrides one setting and inherits the other defaults, so the third case differs from the first
// by the session id alone.
struct NoSession : CryptoParameters {
    bool HasSsid(const std::optional<std::string>&) const override { return false; }
};

TEST(RequestSigner, SignsHeaderValuesAndBodyDigest) {
    kx::Engine engine;
    engine.SetWallClock(std::make_shared<kx::ManualWallClock>(testing::kWallClockMs));
    engine.settings().Set("requestSignKey", "k");
    // The cases cover a full signature, a request without an operation type, and one whose
    // settings leave out the session id.
    struct Case { std::optional<std::string> opType; std::shared_ptr<ICryptoParameters> crypto; const char* ot; const char* sid; } cases[] = {
        {"APP_INFO", nullptr, "APP_INFO", "sess-42"},
        {std::nullopt, nullptr, "", "sess-42"},
        {"APP_INFO", std::make_shared<NoSession>(), "APP_INFO", ""},
    };
    for (const auto& c : cases) {
        RequestSigner signer(std::make_shared<TestSignParameters>(), c.crypto);
        auto request = kx::WebRequest::Post("http://127.0.0.1:1/", "body bytes", "application/json");
        signer.Sign(c.opType, request);
        EXPECT_EQ(request.GetRequestHeader("ot"), c.ot);
        EXPECT_EQ(request.GetRequestHeader("sid"), c.sid);
        // All eight headers are set even when "ot" or "sid" is empty.
        EXPECT_EQ(request.RequestHeaders().size(), 8u);
        // Written out instead of calling SignedText, which would let a mistake there pass
        // unnoticed. The third case starts with "\nandroid\nAPP_INFO\n".
        std::string text = std::string(c.sid) + "\nandroid\n" + c.ot + "\n1700000000\n" + request.GetRequestHeader("pn") +
                           "\n1.4.2\n10\n" + kx::Crypto::Sha256Hex("body bytes");
        EXPECT_EQ(request.GetRequestHeader("sig"), kx::Crypto::HmacSha256Hex("k", text));
    }
}

TEST(RequestSigner, MissingKeyIsAnError) {
    kx::Engine engine;
    RequestSigner signer(std::make_shared<TestSignParameters>());
    auto request = kx::WebRequest::Post("http://127.0.0.1:1/", "{}", "application/json");
    // This engine has no "requestSignKey" setting, so the error comes from Sign; the constructor
    // above does not look for the key.
    EXPECT_THROW(signer.Sign("A", request), kx::KeyNotFoundError);
    EXPECT_THROW(RequestSigner(nullptr), kx::InvalidArgumentError);
}

}  // namespace
}  // namespace KXCommon
