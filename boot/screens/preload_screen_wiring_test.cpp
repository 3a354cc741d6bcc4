/*
 * Sends requests through the real client to a test backend and checks what reaches the screens'
 * callbacks, then checks the default services against the settings. Each request test sets the
 * answer, sends, and steps until a callback has counted itself.
 */
#include "boot/screens/preload_screen_wiring.h"

#include "platform/app_settings.h"
#include "platform/clock.h"
#include "request/testing/test_client.h"

namespace Skarnel::UI {
namespace {

class PreloadScreenWiringTest : public KXCommon::testing::ClientTest {
protected:
    // Counts the calls instead of setting a flag, so a success and an error for one request can be
    // told apart.
    struct Got {
        int successes = 0, errors = 0;
        std::string text;
        ScreenRequestError error;
    };
    // The callback writes into g by reference, so g must outlive the request. The tests wait for
    // the answer before they return.
    std::function<void(int, const std::string&)> OnSuccess(Got& g) {
        return [&g](int, const std::string& t) { ++g.successes; g.text = t; };
    }
    std::function<void(int, const ScreenRequestError&)> OnError(Got& g) {
        return [&g](int, const ScreenRequestError& e) { ++g.errors; g.error = e; };
    }
    std::shared_ptr<IPreloadRequests> client = MakeServiceRequestClient();
};

TEST_F(PreloadScreenWiringTest, ResultsArriveAsJsonTextAndRawAnswersWhole) {
    // The inner "result" object is what the typed send must deliver; the raw send must deliver
    // this whole string.
    const std::string answer = R"({"result":{"result":0,"age":20},"response":"","desc":""})";
    backend.SetAnswer("ANTI_INDULGENCE", {200, answer});
    Got typed, raw;
    int id = client->Send(backend.Url(), R"({"opType":"ANTI_INDULGENCE","verifyName":"x"})", OnSuccess(typed),
                          OnError(typed), 30);
    ASSERT_GT(id, 0);
    // Read before any step, while the requester is still listed under its id.
    EXPECT_EQ(KXCommon::ServiceRequest::Instance().requesterDic.at(id)->timeout, 30);
    int rawId = client->SendWithRawResp(backend.Url(), R"({"opType":"ANTI_INDULGENCE"})", OnSuccess(raw), OnError(raw));
    EXPECT_EQ(KXCommon::ServiceRequest::Instance().requesterDic.at(rawId)->timeout, 0);
    // Waits for either outcome, so an unexpected error ends the wait at once and shows in the
    // counts below.
    ASSERT_TRUE(StepUntil([&] { return typed.successes + typed.errors > 0 && raw.successes + raw.errors > 0; }));
    EXPECT_EQ(typed.successes, 1);
    // Compared as parsed JSON because writing the result back may change its key order or spacing.
    // The raw answer is compared as text.
    EXPECT_EQ(nlohmann::json::parse(typed.text), nlohmann::json::parse(R"({"result":0,"age":20})"));
    EXPECT_EQ(raw.successes, 1);
    EXPECT_EQ(raw.text, answer);
}

TEST_F(PreloadScreenWiringTest, FailuresArriveWithTheirCode) {
    // The 200 is the same as in the successful case, so it is the "fail" state inside the result
    // that makes this an error. Its code and state become the error's code and message.
    backend.SetAnswer("USER_FEEDBACK", {200, R"({"result":{"STATE":"fail","code":503},"response":"","desc":""})"});
    Got got;
    client->SendWithRawResp(backend.Url(), R"({"opType":"USER_FEEDBACK"})", OnSuccess(got), OnError(got));
    ASSERT_TRUE(StepUntil([&] { return got.successes + got.errors > 0; }));
    EXPECT_EQ(got.successes, 0);
    EXPECT_EQ(got.errors, 1);
    EXPECT_EQ(got.error.code, 503);
    EXPECT_EQ(got.error.message, "fail");
}

// The settings go in before the services are built, since the legal addresses are copied at that
// point. The privacy address is left unset to show that it comes out empty.
TEST_F(PreloadScreenWiringTest, DefaultsComeFromTheSettings) {
    engine.settings().Set("backend_host", "api.example.test");
    engine.settings().Set("realname_host", "verify.example.test");
    engine.settings().Set("realname_host_test", "verify-test.example.test");
    engine.settings().Set("user_agreement_url", "https://legal.example.test/agreement");
    auto s = DefaultPreloadScreenServices();
    ASSERT_TRUE(s.requests && s.defaultUrl && s.realNameAuthUrl);
    EXPECT_EQ(s.defaultUrl(), "https://api.example.test/plexoFB/option.do");
    EXPECT_EQ(s.realNameAuthUrl(false), "https://verify.example.test/plexoFB/option.do");
    EXPECT_EQ(s.realNameAuthUrl(true), "https://verify-test.example.test/plexoFB/option.do");
    EXPECT_EQ(s.userAgreementUrl, "https://legal.example.test/agreement");
    EXPECT_EQ(s.privacyPolicyUrl, "");
}

}  // namespace
}  // namespace Skarnel::UI
