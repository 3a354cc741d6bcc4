#include "request/service_request.h"

#include <gtest/gtest.h>

#include <regex>

#include "platform/crypto.h"
#include "platform/log.h"
#include "request/aes_crypt.h"
#include "request/testing/test_client.h"

namespace KXCommon {

struct AppInfo {
    std::string version;
    int level = 0;
    std::vector<std::string> hosts;
};
KX_JSON_RECORD(AppInfo, version, level, hosts)

namespace {

using namespace KXCommon::testing;
using Type = ServiceError::Type;

// Every callback a request got, with the frame it came in.
struct Outcome {
    int successes = 0;
    int errors = 0;
    int sendId = 0;
    int64_t frame = -1;
    AppInfo result;
    ServiceError error;
    int Calls() const { return successes + errors; }
};

ServiceRequest::SuccessCallback<AppInfo> OnSuccess(Outcome& o) {
    return [&o](int id, const AppInfo& r) {
        ++o.successes;
        o.sendId = id;
        o.frame = kx::Time::frameCount();
        o.result = r;
    };
}

ServiceRequest::ErrorCallback OnError(Outcome& o) {
    return [&o](int id, const ServiceError& e) {
        ++o.errors;
        o.sendId = id;
        o.frame = kx::Time::frameCount();
        o.error = e;
    };
}

constexpr const char* kAppInfoBody = R"({"opType":"APP_INFO","uid":7})";
constexpr const char* kAppInfoAnswer = R"({"result":{"version":"2.0.1","level":3,"hosts":["a.example"]},"response":"","desc":""})";

std::string Envelope(const std::string& result) { return R"({"result":)" + result + R"(,"response":"","desc":""})"; }

class ServiceRequestTest : public ClientTest {
protected:
    int Send(Outcome& o, const std::string& body = kAppInfoBody) {
        return ServiceRequest::Send<AppInfo>(body, OnSuccess(o), OnError(o));
    }
};

TEST_F(ServiceRequestTest, SignedEncryptedRequestTravelsAsTheBackendExpects) {
    backend.SetAnswer("APP_INFO", Answer{200, kAppInfoAnswer});
    Outcome a, b;
    EXPECT_EQ(Send(a), 1);
    EXPECT_EQ(Send(b), 2);
    ASSERT_TRUE(StepUntil([&] { return a.Calls() && b.Calls(); }));
    ASSERT_EQ(a.successes, 1) << a.error.message;
    EXPECT_EQ(a.sendId, 1);
    EXPECT_EQ(a.result.version, "2.0.1");
    EXPECT_EQ(a.result.level, 3);
    EXPECT_EQ(a.result.hosts, std::vector<std::string>{"a.example"});

    auto exchanges = backend.Exchanges();
    ASSERT_EQ(exchanges.size(), 2u);
    for (const auto& ex : exchanges) {
        auto h = ex.headers;
        EXPECT_EQ(h["content-type"], "application/json");
        EXPECT_EQ(h["encry"], "true");
        EXPECT_EQ(h["sid"], "sess-42");
        EXPECT_EQ(h["os"], "android");
        EXPECT_EQ(h["ot"], "APP_INFO");
        EXPECT_EQ(h["ts"], "1700000000");
        EXPECT_TRUE(std::regex_match(h["pn"], std::regex("[0-9a-f]{16}"))) << h["pn"];
        EXPECT_EQ(h["ver"], "1.4.2");
        EXPECT_EQ(h["dcid"], "10");
        std::string signedText = "sess-42\nandroid\nAPP_INFO\n1700000000\n" + h["pn"] + "\n1.4.2\n10\n" +
                                 kx::Crypto::Sha256Hex(ex.rawBody);
        EXPECT_EQ(h["sig"], kx::Crypto::HmacSha256Hex(TestKeys{}.signKey, signedText));
        EXPECT_TRUE(ex.signatureValid);
        EXPECT_EQ(ex.json, kAppInfoBody);
    }
    // Fresh nonce and IV for every request.
    EXPECT_NE(exchanges[0].headers["pn"], exchanges[1].headers["pn"]);
    EXPECT_NE(exchanges[0].rawBody, exchanges[1].rawBody);
}

TEST_F(ServiceRequestTest, FallbackCodecAndPlainBodies) {
    ServiceRequest::defaultCompressor = nullptr;
    backend.SetFallbackCodec(true);
    std::string answer = EncodeAnswer(kAppInfoAnswer);
    backend.SetAnswer("APP_INFO", Answer{200, "%%%%%" + answer.substr(5), false});  // first five are replaced
    backend.SetAnswer("PLAIN", Answer{200, kAppInfoAnswer, false});
    Outcome enc, plain;
    Send(enc);
    std::string plainBody = R"({"opType":"PLAIN"})";
    int id = Send(plain, plainBody);
    ServiceRequest::SetEncrypted(id, false);
    ASSERT_TRUE(StepUntil([&] { return enc.Calls() && plain.Calls(); }));
    EXPECT_EQ(enc.successes, 1) << enc.error.message;
    EXPECT_EQ(enc.result.version, "2.0.1");
    EXPECT_EQ(plain.successes, 1) << plain.error.message;

    auto exchanges = backend.Exchanges();
    ASSERT_EQ(exchanges.size(), 2u);
    if (exchanges[0].headers["ot"] != "APP_INFO") std::swap(exchanges[0], exchanges[1]);
    TestKeys keys;
    EXPECT_EQ(exchanges[0].rawBody, kx::Base64::Encode(kx::Crypto::Aes128CbcEncrypt(kAppInfoBody, keys.fallbackKey,
                                                                                    keys.fallbackIV)));
    EXPECT_EQ(exchanges[0].json, kAppInfoBody);
    EXPECT_EQ(exchanges[1].rawBody, plainBody);
    EXPECT_EQ(exchanges[1].headers.count("encry"), 0u);
    EXPECT_TRUE(exchanges[1].signatureValid);
}

TEST_F(ServiceRequestTest, IdsCountFromOneAndABusyRequesterRefuses) {
    Outcome first, second;
    auto requester = std::make_shared<ServiceRequester<AppInfo>>();
    EXPECT_EQ(requester->Send(backend.Url(), kAppInfoBody, OnSuccess(first), OnError(first)), 1);
    EXPECT_EQ(requester->Send(backend.Url(), kAppInfoBody, OnSuccess(second), OnError(second)), -1);
    EXPECT_EQ(requester->sendId, 1);
    EXPECT_TRUE(ServiceRequest::isSending());
    Outcome other;
    EXPECT_EQ(Send(other), 2);

    ASSERT_TRUE(StepUntil([&] { return first.Calls() && other.Calls(); }));
    for (int i = 0; i < 3; ++i) engine.Step(0.1);
    EXPECT_EQ(first.successes, 1);
    EXPECT_EQ(second.Calls(), 0);
    EXPECT_EQ(requester->sendId, -1);
    EXPECT_FALSE(requester->sending);
    EXPECT_EQ(ServiceRequest::Instance().requesterDic.count(1), 0u);
    EXPECT_FALSE(ServiceRequest::isSending());
    EXPECT_EQ(backend.Exchanges().size(), 2u);
}

TEST_F(ServiceRequestTest, RequestsThatFinishTogetherAreDeliveredOnConsecutiveFrames) {
    backend.SetAnswer("APP_INFO", Answer{200, kAppInfoAnswer, true, true});
    Outcome o[3];
    for (auto& one : o) Send(one);
    ASSERT_TRUE(StepUntil([&] { return backend.Held() == 3; }));
    backend.Release();
    // No frame runs until the worker has read all three answers.
    for (int i = 0; i < 10000 && kx::WebRequest::InFlightCount() > 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(kx::WebRequest::InFlightCount(), 0);
    ASSERT_TRUE(StepUntil([&] { return o[0].Calls() && o[1].Calls() && o[2].Calls(); }));
    for (auto& one : o) EXPECT_EQ(one.successes, 1);
    EXPECT_EQ(o[1].frame, o[0].frame + 1);
    EXPECT_EQ(o[2].frame, o[1].frame + 1);
}

TEST_F(ServiceRequestTest, TimeOutSetRightAfterTheSendGovernsIt) {
    backend.SetAnswer("APP_INFO", Answer{200, kAppInfoAnswer, true, true});
    std::vector<std::tuple<float, int, std::string, std::string>> reports;
    ServiceRequest::trackResponseTimeAction = [&](float t, int kind, const std::string& op, const std::string& msg) {
        reports.emplace_back(t, kind, op, msg);
    };
    Outcome o;
    int id = Send(o);
    ServiceRequest::SetTimeout(id, 1);
    auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(StepUntil([&] { return o.Calls() > 0; }));
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(8));
    EXPECT_EQ(o.errors, 1);
    EXPECT_EQ(o.error.code, static_cast<int>(Type::ConnectionError));
    EXPECT_NE(o.error.message.find("timed out"), std::string::npos) << o.error.message;
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(std::get<1>(reports[0]), -1);
    EXPECT_EQ(std::get<2>(reports[0]), "APP_INFO");
    EXPECT_EQ(std::get<3>(reports[0]), o.error.message);
}

// Records what the signer is handed.
struct RecordingSigner : IRequestSigner {
    std::vector<std::optional<std::string>> opTypes;
    std::vector<int> timeouts;
    std::vector<std::string> encryHeaders;
    void Sign(const std::optional<std::string>& opType, kx::WebRequest& request) override {
        opTypes.push_back(opType);
        timeouts.push_back(request.Timeout());
        encryHeaders.push_back(request.GetRequestHeader("encry"));
        EXPECT_EQ(request.ContentType(), "application/json");
    }
};

TEST_F(ServiceRequestTest, SignerSeesOpTypeAndTimeOut) {
    auto signer = std::make_shared<RecordingSigner>();
    ServiceRequest::defaultSigner = signer;
    backend.SetRequireSignature(false);
    struct Case { const char* body; int timeout; std::optional<std::string> opType; int want; } cases[] = {
        {R"({"opType":"A"})", 0, "A", 15},
        {R"({"opType":"B"})", -3, "B", 15},
        {R"({"opType":"C"})", 30, "C", 30},
        {R"({"x":1})", 0, std::nullopt, 15},
        {R"({"opType":null})", 0, std::nullopt, 15},
        {"not json", 0, std::nullopt, 15},
    };
    std::vector<Outcome> outcomes(std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        int id = Send(outcomes[i], cases[i].body);
        ServiceRequest::SetTimeout(id, cases[i].timeout);
    }
    ASSERT_TRUE(StepUntil([&] {
        for (auto& o : outcomes)
            if (!o.Calls()) return false;
        return true;
    }));
    ASSERT_EQ(signer->opTypes.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].body);
        EXPECT_EQ(signer->opTypes[i], cases[i].opType);
        EXPECT_EQ(signer->timeouts[i], cases[i].want);
        EXPECT_EQ(signer->encryHeaders[i], "");  // "encry" comes after the signature
        EXPECT_EQ(outcomes[i].Calls(), 1);
    }
    EXPECT_EQ(backend.Exchanges().size(), std::size(cases));  // bodies without an opType are sent too
}

// The error model over the wire: each answer reaches exactly one callback with the right values.
TEST_F(ServiceRequestTest, AnswersMapToResultsAndErrors) {
    const std::string plainFail = Envelope(R"({"STATE":"fail","code":1001,"Error":"e","param":2,"sign":"p"})");
    const std::string okAnswer = EncodeAnswer(kAppInfoAnswer);
    struct Case {
        std::string name;
        Answer answer;
        int code;  // 0: success
        std::string message = "";     // expected message; "~x" means it contains x
        std::string resultStr = "";  // "=" means the whole answer text
        int param = 0;
        std::string sign = "";
        bool encrypted = true;
        std::string url = "";
    };
    std::vector<Case> cases = {
        {"fail upper case", {200, Envelope(R"({"STATE":"FAIL","code":42,"param":3,"sign":"s1","Error":"x"})")},
         -1, "FAIL", "=", 3, "s1"},
        {"fail code 1001", {200, Envelope(R"({"STATE":"fail","code":1001})")}, 1001, "fail", "="},
        {"fail code 100", {200, Envelope(R"({"STATE":"Fail","code":100})")}, 100, "Fail", "="},
        {"fail code 99", {200, Envelope(R"({"STATE":"fail","code":99})")}, -1, "fail", "="},
        {"fail wins over dispatchtype", {200, Envelope(R"({"STATE":"fail","code":7,"Error":"dispatchtype"})")},
         -1, "fail", "="},
        {"dispatchtype any case", {200, Envelope(R"({"Error":"no DispatchTYPE for op"})")}, -108,
         "no DispatchTYPE for op"},
        {"error text", {200, Envelope(R"({"Error":"bad input","code":500})")}, -101, "bad input"},
        {"error text with ok state", {200, Envelope(R"({"STATE":"ok","Error":"late"})")}, -101, "late"},
        {"not JSON", {200, "<html>oops</html>"}, -100, "~JSON parse error"},
        {"empty answer", {200, ""}, -100, "~JSON parse error"},
        {"null answer", {200, "null"}, -100, "~not a JSON object"},
        {"array answer", {200, "[1,2]"}, -100, "~not a JSON object"},
        {"number answer", {200, "5"}, -100, "~not a JSON object"},
        {"HTTP 500 with an envelope", {500, kAppInfoAnswer}, -103, "~500"},
        {"HTTP 503", {503, plainFail}, -103, "~503"},
        {"refused connection", {}, -102, "~", "", 0, "", true, "http://127.0.0.1:1/plexoFB/option.do"},
        {"plain answer to an encrypted request", {200, kAppInfoAnswer, false}, 0},
        {"plain failure to an encrypted request", {200, plainFail, false}, 1001, "fail", "=", 2, "p"},
        {"garbage in the first five characters", {200, "?!?!?" + okAnswer.substr(5), false}, 0},
        {"garbage prefix", {200, "xx" + okAnswer, false}, -100, "~JSON parse error"},
        {"encoded answer to a plain request", {200, kAppInfoAnswer}, -100, "~JSON parse error", "", 0, "", false},
        {"success without result", {200, R"({"desc":"d"})"}, 0},
        {"success with null result", {200, R"({"result":null})"}, 0},
        {"record with its own code and Error fields", {200, Envelope(R"({"version":"9","code":"A7","Error":5})")}, 0},
        {"wrongly typed result field", {200, Envelope(R"({"level":"high"})")}, -100, "~level"},
        // Answers are bounded where they enter: the raw body, then what it inflates to.
        {"body one byte above the limit", {200, std::string(ServiceRequest::kMaxAnswerBytes + 1, ' '), false}, -100,
         "~larger than"},
        {"answer inflating above the limit", {200, "[" + std::string(ServiceRequest::kMaxAnswerTextBytes, '0') + "]"},
         -100, "~JSON parse error"},
    };
    std::vector<Outcome> outcomes(cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        std::string op = "CASE_" + std::to_string(i);
        backend.SetAnswer(op, cases[i].answer);
        std::string body = R"({"opType":")" + op + R"("})";
        std::string url = cases[i].url.empty() ? backend.Url() : cases[i].url;
        int id = ServiceRequest::Send<AppInfo>(url, body, OnSuccess(outcomes[i]), OnError(outcomes[i]));
        ServiceRequest::SetEncrypted(id, cases[i].encrypted);
    }
    ASSERT_TRUE(StepUntil([&] {
        for (auto& o : outcomes)
            if (!o.Calls()) return false;
        return true;
    }));
    for (int i = 0; i < 5; ++i) engine.Step(0.1);
    for (size_t i = 0; i < cases.size(); ++i) {
        const auto& c = cases[i];
        const auto& o = outcomes[i];
        SCOPED_TRACE(c.name);
        ASSERT_EQ(o.Calls(), 1);
        if (c.code == 0) {
            EXPECT_EQ(o.successes, 1) << o.error.code << " " << o.error.message;
            continue;
        }
        ASSERT_EQ(o.errors, 1);
        EXPECT_EQ(o.error.code, c.code);
        if (!c.message.empty() && c.message[0] == '~')
            EXPECT_NE(o.error.message.find(c.message.substr(1)), std::string::npos) << o.error.message;
        else
            EXPECT_EQ(o.error.message, c.message);
        std::string decoded = c.answer.body;
        EXPECT_EQ(o.error.resultStr, c.resultStr == "=" ? decoded : c.resultStr);
        EXPECT_EQ(o.error.param, c.param);
        EXPECT_EQ(o.error.sign, c.sign);
    }
    EXPECT_EQ(outcomes[0].error.IsNetError(), false);
    EXPECT_FALSE(ServiceRequest::isSending());
}

TEST_F(ServiceRequestTest, RawAnswerRequestsGetTheWholeText) {
    const std::string answer = R"({"result":{"id":5},"desc":"thanks"})";
    backend.SetAnswer("USER_FEEDBACK", Answer{200, answer});
    std::string got;
    int calls = 0;
    ServiceRequest::SendWithRawResp(R"({"opType":"USER_FEEDBACK","text":"hi"})",
                                    [&](int, const std::string& text) { got = text, ++calls; },
                                    [&](int, const ServiceError&) { ++calls; });
    ASSERT_TRUE(StepUntil([&] { return calls > 0; }));
    EXPECT_EQ(got, answer);
}

TEST_F(ServiceRequestTest, BadSignatureIsRefusedByTheBackend) {
    engine.settings().Set("requestSignKey", "another-key");
    Outcome o;
    Send(o);
    ASSERT_TRUE(StepUntil([&] { return o.Calls() > 0; }));
    EXPECT_EQ(o.error.code, static_cast<int>(Type::ProtocolError));
    EXPECT_NE(o.error.message.find("401"), std::string::npos);
}

TEST_F(ServiceRequestTest, FailureToBuildIsDeliveredAsUnknownResponseOnALaterFrame) {
    // Throws from the signer or the codec: a standard exception or anything else.
    struct Throwing : IRequestSigner, IRequestDataCompressor {
        bool signer;
        bool standard;
        Throwing(bool s, bool std) : signer(s), standard(std) {}
        void Fail(const char* what) const {
            if (standard) throw std::runtime_error(what);
            throw 42;
        }
        void Sign(const std::optional<std::string>&, kx::WebRequest&) override {
            if (signer) Fail("signer broke");
        }
        std::string Compress(const std::optional<std::string>&, std::string_view) override {
            Fail("codec broke");
            return {};
        }
        std::string Decompress(const std::optional<std::string>&, std::string_view d) override { return std::string(d); }
    };
    struct Case { const char* name; std::function<void()> setup; const char* fragment; } cases[] = {
        {"signer throws", [] { ServiceRequest::defaultSigner = std::make_shared<Throwing>(true, true); },
         "signer broke"},
        {"signer throws something else", [] { ServiceRequest::defaultSigner = std::make_shared<Throwing>(true, false); },
         "unknown exception"},
        {"codec throws", [] { ServiceRequest::defaultCompressor = std::make_shared<Throwing>(false, true); },
         "codec broke"},
        {"codec throws something else",
         [] { ServiceRequest::defaultCompressor = std::make_shared<Throwing>(false, false); }, "unknown exception"},
        {"fallback key of a wrong size", [] {
             ServiceRequest::defaultCompressor = nullptr;
             ServiceRequest::defaultAesKey = "short-key";
         }, "16 bytes"},
        {"codec key missing", [this] { engine.settings().Set("requestAesKey", ""); }, "16 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.setup();
        Outcome o;
        int id = Send(o);
        int64_t sentIn = kx::Time::frameCount();
        ASSERT_TRUE(StepUntil([&] { return o.Calls() > 0; }, std::chrono::seconds(3)));
        EXPECT_EQ(o.errors, 1);
        EXPECT_EQ(o.sendId, id);
        EXPECT_GT(o.frame, sentIn + 1);
        EXPECT_EQ(o.error.code, static_cast<int>(Type::UnknownResponse));
        EXPECT_NE(o.error.message.find(c.fragment), std::string::npos) << o.error.message;
        EXPECT_EQ(o.error.message.find("short-key"), std::string::npos);
        EXPECT_FALSE(ServiceRequest::isSending());
        engine.Step(0.1);
        EXPECT_EQ(o.Calls(), 1);
        ResetClient();
        engine.settings().Set("requestAesKey", TestKeys{}.aesKey);
        ServiceRequest::currSendId = id;
        std::string url = backend.Url();
        ServiceRequest::defaultUrlFunc = [url] { return url; };
        ServiceRequest::defaultSigner = std::make_shared<RequestSigner>(std::make_shared<TestSignParameters>());
        ServiceRequest::defaultCompressor = std::make_shared<DataCompressor>();
    }
    EXPECT_TRUE(backend.Exchanges().empty());
}

TEST_F(ServiceRequestTest, SendRefusedByTheInactiveQueueObjectIsDeliveredAsAFailure) {
    kx::LogCapture log;
    auto& queue = ServiceRequest::Instance();
    queue.gameObject().SetActive(false);
    Outcome o;
    int id = Send(o);
    EXPECT_EQ(id, 1);
    const int64_t sentIn = kx::Time::frameCount();
    EXPECT_TRUE(log.Contains(kx::LogLevel::Error, "inactive"));
    for (int i = 0; i < 3; ++i) engine.Step(0.1);
    EXPECT_EQ(o.Calls(), 0);  // nothing is delivered while the queue's object is inactive

    queue.gameObject().SetActive(true);
    engine.Step(0.1);
    ASSERT_EQ(o.errors, 1);
    EXPECT_EQ(o.sendId, id);
    EXPECT_GT(o.frame, sentIn);
    EXPECT_EQ(o.error.code, static_cast<int>(Type::UnknownResponse));
    EXPECT_NE(o.error.message.find("could not be started"), std::string::npos) << o.error.message;
    EXPECT_FALSE(ServiceRequest::isSending());
    EXPECT_TRUE(queue.requesterDic.empty());
    engine.Step(0.1);
    EXPECT_EQ(o.Calls(), 1);
    EXPECT_TRUE(backend.Exchanges().empty());

    Outcome next;  // the queue goes on as before
    EXPECT_EQ(Send(next), 2);
    ASSERT_TRUE(StepUntil([&] { return next.Calls() > 0; }));
    EXPECT_EQ(next.successes, 1) << next.error.message;
}

TEST_F(ServiceRequestTest, DecoderThrowingAnythingLeavesTheAnswerAsItCame) {
    struct BrokenDecoder : IRequestDataCompressor {
        std::shared_ptr<IRequestDataCompressor> codec;
        bool standard;
        BrokenDecoder(std::shared_ptr<IRequestDataCompressor> c, bool s) : codec(std::move(c)), standard(s) {}
        std::string Compress(const std::optional<std::string>& op, std::string_view d) override {
            return codec->Compress(op, d);
        }
        std::string Decompress(const std::optional<std::string>&, std::string_view) override {
            if (standard) throw std::runtime_error("decoder broke");
            throw 42;
        }
    };
    backend.SetAnswer("ENCODED", Answer{200, kAppInfoAnswer});
    backend.SetAnswer("PLAIN", Answer{200, kAppInfoAnswer, false});
    struct Case { const char* name; bool standard; const char* opType; int code; } cases[] = {
        {"standard exception, encoded answer", true, "ENCODED", -100},
        {"something else, encoded answer", false, "ENCODED", -100},
        {"standard exception, plain answer", true, "PLAIN", 0},
        {"something else, plain answer", false, "PLAIN", 0},
    };
    const auto codec = ServiceRequest::defaultCompressor;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ServiceRequest::defaultCompressor = std::make_shared<BrokenDecoder>(codec, c.standard);
        Outcome o;
        Send(o, std::string(R"({"opType":")") + c.opType + R"("})");
        ASSERT_TRUE(StepUntil([&] { return o.Calls() > 0; }));
        EXPECT_EQ(o.error.code, c.code) << o.error.message;
        if (c.code) {
            EXPECT_NE(o.error.message.find("JSON parse error"), std::string::npos) << o.error.message;
        } else {
            EXPECT_EQ(o.result.version, "2.0.1");
        }
        EXPECT_FALSE(ServiceRequest::isSending());
    }
}

TEST_F(ServiceRequestTest, ThrowingCallbackOrHookLeavesTheQueueWorking) {
    kx::LogCapture log;
    kx::Log::SetConsoleEnabled(false);
    // The second answer is held until the first callback has thrown, so it is still in flight then.
    backend.SetAnswer("HELD", Answer{200, kAppInfoAnswer, true, true});
    Outcome second;
    int firstCalls = 0;
    int first = ServiceRequest::Send<AppInfo>(
        kAppInfoBody, [&](int, const AppInfo&) { ++firstCalls, throw std::runtime_error("callback broke"); }, nullptr);
    Send(second, R"({"opType":"HELD"})");
    ASSERT_TRUE(StepUntil([&] { return firstCalls > 0; }));
    EXPECT_EQ(second.Calls(), 0);
    backend.Release();
    ASSERT_TRUE(StepUntil([&] { return second.Calls() > 0; }));
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(second.successes, 1);
    EXPECT_TRUE(log.Contains(kx::LogLevel::Error, "callback broke"));
    EXPECT_EQ(ServiceRequest::Instance().requesterDic.count(first), 0u);

    // A throwing hook does not keep the callback or the reset from happening.
    ServiceRequest::Sec3 = 0;  // every answer counts as slow
    ServiceRequest::trackResponseTimeAction = [](float, int, const std::string&, const std::string&) {
        throw std::runtime_error("hook broke");
    };
    Outcome third;
    auto requester = std::make_shared<ServiceRequester<AppInfo>>();
    requester->Send(backend.Url(), kAppInfoBody, OnSuccess(third), OnError(third));
    ASSERT_TRUE(StepUntil([&] { return third.Calls() > 0; }));
    EXPECT_EQ(third.successes, 1);
    EXPECT_EQ(requester->sendId, -1);
    EXPECT_TRUE(log.Contains(kx::LogLevel::Error, "hook broke"));
    EXPECT_FALSE(ServiceRequest::isSending());
    kx::Log::SetConsoleEnabled(true);
}

TEST_F(ServiceRequestTest, SlowAnswerIsMeasuredOnRealTime) {
    kx::LogCapture log;
    ServiceRequest::debugOn = true;
    kx::Time::SetTimeScale(0);  // a paused game: game time stands still
    backend.SetAnswer("APP_INFO", Answer{200, kAppInfoAnswer, true, true});
    std::vector<std::tuple<float, int, std::string, std::string>> reports;
    ServiceRequest::trackResponseTimeAction = [&](float t, int kind, const std::string& op, const std::string& msg) {
        reports.emplace_back(t, kind, op, msg);
    };
    Outcome slow, off;
    Send(slow);
    int offId = Send(off);
    ServiceRequest::SetRequiredExceptionReport(offId, false);
    ASSERT_TRUE(StepUntil([&] { return backend.Held() == 2; }));
    for (int i = 0; i < 31; ++i) engine.Step(0.1);
    backend.Release();
    ASSERT_TRUE(StepUntil([&] { return slow.Calls() && off.Calls(); }));
    EXPECT_EQ(slow.successes, 1);
    EXPECT_EQ(kx::Time::time(), 0);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_GE(std::get<0>(reports[0]), 3000.0f);
    EXPECT_EQ(std::get<1>(reports[0]), 1);
    EXPECT_EQ(std::get<2>(reports[0]), "APP_INFO");
    EXPECT_EQ(std::get<3>(reports[0]), "");
    EXPECT_EQ(log.Lines(kx::LogLevel::Info).size(), 5u);  // two requests, two answers, one report
    EXPECT_TRUE(log.Contains(kx::LogLevel::Info, "ResponseTime:"));
    kx::Time::SetTimeScale(1);
}

TEST_F(ServiceRequestTest, DebugLinesMaskTheSignatureAndPersonalFields) {
    kx::LogCapture log;
    const std::string body =
        R"({"opType":"ANTI_INDULGENCE","verifyName":"Li Lei","verifyID":"110101199003077777","emailAddr":"a@b.cn","n":1})";
    backend.SetAnswer("ANTI_INDULGENCE", Answer{200, Envelope(R"({"verifyName":"Li Lei","age":20})")});
    Outcome quiet;
    ServiceRequest::Send<AppInfo>(body, OnSuccess(quiet), OnError(quiet));
    ASSERT_TRUE(StepUntil([&] { return quiet.Calls() > 0; }));
    EXPECT_EQ(log.Count(kx::LogLevel::Info), 0u);

    ServiceRequest::debugOn = true;
    Outcome o;
    ServiceRequest::Send<AppInfo>(body, OnSuccess(o), OnError(o));
    ASSERT_TRUE(StepUntil([&] { return o.Calls() > 0; }));
    auto ex = backend.Exchanges().back();
    auto lines = log.Lines(kx::LogLevel::Info);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Request url:" + backend.Url() + "\nheaders:[ts=1700000000,sig=***,pn=" + ex.headers["pn"] +
                            ",ot=ANTI_INDULGENCE,sid=sess-42,ver=1.4.2,os=android,dcid=10]\npostData:"
                            R"({"opType":"ANTI_INDULGENCE","verifyName":"***","verifyID":"***","emailAddr":"***","n":1})");
    EXPECT_EQ(lines[1], Envelope(R"({"verifyName":"***","age":20})"));
    for (const auto& line : lines) {
        for (const std::string& secret : {ex.headers["sig"], std::string("Li Lei"), std::string("110101199003077777"),
                                          std::string("a@b.cn"), TestKeys{}.aesKey, TestKeys{}.signKey})
            EXPECT_EQ(line.find(secret), std::string::npos) << secret;
    }
}

TEST_F(ServiceRequestTest, InsideItsCallbackARequestIsStillInFlight) {
    bool sendingInside = false;
    int timeoutInside = 0;
    int id = 0;
    id = ServiceRequest::Send<AppInfo>(
        kAppInfoBody,
        [&](int sendId, const AppInfo&) {
            sendingInside = ServiceRequest::isSending();
            ServiceRequest::SetTimeout(sendId, 5);
            timeoutInside = ServiceRequest::Instance().requesterDic.at(sendId)->timeout;
        },
        nullptr);
    ASSERT_TRUE(StepUntil([&] { return sendingInside; }));
    EXPECT_EQ(timeoutInside, 5);
    EXPECT_FALSE(ServiceRequest::isSending());
    ServiceRequest::SetTimeout(id, 9);
    ServiceRequest::SetEncrypted(id, false);
    ServiceRequest::SetRequiredExceptionReport(id, false);
    EXPECT_TRUE(ServiceRequest::Instance().requesterDic.empty());
}

TEST_F(ServiceRequestTest, SendWithoutADefaultUrlFailsInTheCaller) {
    ServiceRequest::defaultUrlFunc = nullptr;
    Outcome o;
    EXPECT_THROW(Send(o), kx::InvalidArgumentError);
    EXPECT_EQ(ServiceRequest::currSendId, 0);
    EXPECT_FALSE(ServiceRequest::isSending());
}

TEST_F(ServiceRequestTest, QueueKeepsItsObjectAcrossSceneLoads) {
    Outcome o;
    Send(o);
    auto& queue = ServiceRequest::Instance();
    EXPECT_EQ(queue.name(), "[ServiceRequest]");
    engine.Step(0.1);
    engine.LoadScene("next");
    EXPECT_EQ(&ServiceRequest::Instance(), &queue);
    ASSERT_TRUE(StepUntil([&] { return o.Calls() > 0; }));
    EXPECT_EQ(o.successes, 1);
}

TEST(ServiceRequestCodec, ParseOpTypeReadsTheBody) {
    struct Case { const char* body; std::optional<std::string> want; } cases[] = {
        {R"({"opType":"APP_INFO","x":1})", "APP_INFO"}, {R"({"opType":""})", ""}, {R"({"x":1})", std::nullopt},
        {R"({"opType":null})", std::nullopt},      {R"({"opType":5})", std::nullopt}, {"[1]", std::nullopt},
        {"not json", std::nullopt},                 {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ServiceRequest::ParseOpType(c.body), c.want) << c.body;
}

// The personal fields of a body or answer, masked in one pass: values of any length (a regular
// expression recursing once per character overflowed the stack at about 20,000 characters).
TEST(ServiceRequestCodec, MaskingPersonalFields) {
    const std::string longValue(1 << 20, 'a');
    struct Case { std::string text, want; } cases[] = {
        {R"({"verifyName":"Li \"Lei\"","n":1})", R"({"verifyName":"***","n":1})"},
        {R"({"verifyID" : 12345,"emailAddr":null})", R"({"verifyID" : "***","emailAddr":"***"})"},
        {R"({"user":{"a":[{"emailAddr":"x@y"}]}})", R"({"user":{"a":[{"emailAddr":"***"}]}})"},
        {R"({"verifyName":"unterminated)", R"({"verifyName":"***")"},
        {R"({"verifyName": ,"verifyNameX":"a","xverifyID":"b"})", R"({"verifyName": ,"verifyNameX":"a","xverifyID":"b"})"},
        {R"("verifyName")", R"("verifyName")"},
        {R"({"verifyName":"a\)", R"({"verifyName":"***")"},
        {R"({"verifyName":")" + longValue + R"("})", R"({"verifyName":"***"})"},
        {R"({"verifyID":)" + longValue + "}", R"({"verifyID":"***"})"},
        {R"({"emailAddr":"\)" + std::string(1 << 20, '"') , R"({"emailAddr":"***")" + std::string((1 << 20) - 2, '"')},
    };
    for (const auto& c : cases) EXPECT_EQ(ServiceRequest::MaskPersonalFields(c.text), c.want) << c.text.substr(0, 60);
}

TEST(ServiceRequestCodec, FallbackDecodingIgnoresTheFirstFiveCharacters) {
    std::string json = R"({"result":{"a":1}})";
    std::string encoded = EncodeAnswer(json);
    EXPECT_EQ(encoded.substr(0, 5), "H4sIA");
    EXPECT_EQ(ServiceRequest::DecompressRespText(encoded), json);
    EXPECT_EQ(ServiceRequest::DecompressRespText("12345" + encoded.substr(5)), json);
    for (const std::string& bad : {std::string("H4sI"), std::string(""), std::string("H4sIA!!!"), json,
                                   encoded.substr(0, encoded.size() - 8),
                                   EncodeAnswer(std::string(ServiceRequest::kMaxAnswerTextBytes + 1, ' '))}) {
        EXPECT_ANY_THROW(ServiceRequest::DecompressRespText(bad)) << bad;
    }
}

}  // namespace
}  // namespace KXCommon
