/*
 * Runs a real DevServer on a loopback port and checks it from the client side. The helpers sign,
 * encrypt and decode with the same keys the server gets; the fixture sets up a temporary content
 * folder, starts a server from scenario JSON and connects a client to its port. Most tests then
 * send a request and compare two views of it: the answer on the wire and the exchange the server
 * recorded. Requests that an HTTP client library would not produce, such as unfinished, oversized
 * or oddly addressed ones, go through plain sockets. The server clock is pinned, so signed
 * timestamps do not depend on the day of the run.
 */
#include "apps/devserver/dev_server.h"

#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>

#include "platform/base64.h"
#include "platform/crypto.h"
#include "platform/errors.h"
#include "platform/gzip.h"
#include "platform/log.h"

namespace kx::devserver {
namespace {

namespace fs = std::filesystem;

// The tests sign with this key and TestKeys hands it to the server, so both sides agree by
// construction.
constexpr const char* kSignKey = "test-sign-key-for-devserver";
// AES-128 takes a key and a CBC initialisation vector of exactly 16 bytes, hence 16 characters
// here and in the two fallback values.
constexpr const char* kAesKey = "0123456789abcdef";
constexpr const char* kFallbackKey = "fedcba9876543210";
constexpr const char* kFallbackIv = "iv0123456789abcd";

// Filled by position, so this order has to follow the order of the fields in ServerKeys.
ServerKeys TestKeys() { return ServerKeys{kSignKey, kAesKey, kFallbackKey, kFallbackIv}; }

// A backend request as the client sends it: JSON or encrypted body, eight signed headers.
struct BackendRequest {
    // The bytes exactly as sent. An encrypted body is already Base64 text here, since the
    // signature covers the wire form.
    std::string body;
    httplib::Headers headers;
    // SignedAt initialises the first two fields only and leaves this default in place; it is not
    // part of the signed text, so a test may change it afterwards.
    std::string contentType = "application/json";
};

// The server clock of the tests, in Unix seconds.
constexpr std::int64_t kServerNow = 1700000000;

// Puts ts into both the header and the signed text, so a request with an odd timestamp still
// carries a valid signature and can be refused for its time alone. The body has to be encrypted
// before it comes here.
BackendRequest SignedAt(const std::string& body, bool encryptedHeader, const std::string& ts) {
    BackendRequest request{body, {}};
    request.headers = {{"sid", "session-7"}, {"os", "android"}, {"ot", "APP_INFO"}, {"ts", ts},
                       {"pn", "nonce-42"},   {"ver", "1.2.3"},  {"dcid", "10"}};
    // Seven header values in a fixed order, then the hex SHA-256 of the body, joined by newlines.
    // The literals repeat the header values above: changing one without the other turns each
    // request into a badly signed one.
    std::string signedText = "session-7\nandroid\nAPP_INFO\n" + ts + "\nnonce-42\n1.2.3\n10\n" + Crypto::Sha256Hex(body);
    request.headers.emplace("sig", Crypto::HmacSha256Hex(kSignKey, signedText));
    // The flag is not in the signed text, so it can be added after signing.
    if (encryptedHeader) request.headers.emplace("encry", "true");
    return request;
}

// Uses the pinned server time, so the request has an age of 0 seconds on a server started by the
// fixture.
BackendRequest Signed(const std::string& body, bool encryptedHeader) {
    return SignedAt(body, encryptedHeader, std::to_string(kServerNow));
}

// The random IV travels in front of the ciphertext, inside the Base64. Two calls give different
// text for the same JSON, so a body must be built once and then signed as it is.
std::string EncryptWithIv(const std::string& json) {
    std::string iv = Crypto::RandomBytes(16);
    return Base64::Encode(iv + Crypto::Aes128CbcEncrypt(json, kAesKey, iv));
}

// Nothing on the wire tells the IV in this form; both sides must already hold the same fixed key
// and IV.
std::string EncryptFallback(const std::string& json) {
    return Base64::Encode(Crypto::Aes128CbcEncrypt(json, kFallbackKey, kFallbackIv));
}

// Encoded answers are compressed first and Base64-coded second, so decoding runs the other way
// round. They are not encrypted, even when the request was.
std::string DecodeAnswer(const std::string& wire) { return Gzip::Decompress(Base64::Decode(wire)); }

// Headers is a multimap: emplace alone would leave the old value beside the new one, and both
// would be sent.
void SetHeader(httplib::Headers& headers, const std::string& name, const std::string& value) {
    headers.erase(name);
    headers.emplace(name, value);
}

// A loopback TCP connection whose reads give up after the limit; -1 when it cannot connect.
int ConnectLoopback(int port, time_t readLimitSeconds) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    timeval limit{readLimitSeconds, 0};
    // Without this limit a server that never answers would block recv for good; with it recv
    // returns -1 and the test can fail.
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // On success the caller owns the descriptor and has to close it; on failure it is closed here.
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// Reads until the peer closes or the read limit passes.
std::string ReadToEnd(int fd) {
    std::string answer;
    char buffer[4096];
    // recv gives 0 when the peer closes and -1 on an error or the time limit. Both end the loop,
    // so the result may be a partial answer and does not tell which happened.
    for (ssize_t n; (n = recv(fd, buffer, sizeof buffer, 0)) > 0;) answer.append(buffer, static_cast<size_t>(n));
    return answer;
}

// Sends a request as raw text and reads the answer until the server closes (5 s at most). A
// server that answers before all is sent may cut the sending short.
std::string RawExchange(int port, const std::string& request) {
    int fd = ConnectLoopback(port, 5);
    // An empty answer stands for no connection; the callers' checks on the status line then fail.
    if (fd < 0) return {};
    timeval limit{5, 0};
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    // send may take only part of the text, so the loop goes on from what was accepted.
    // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE that
    // would end the test process. A failed send still goes on to read, because the answer may
    // already be there.
    for (size_t sent = 0; sent < request.size();) {
        ssize_t n = send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<size_t>(n);
    }
    std::string answer = ReadToEnd(fd);
    close(fd);
    return answer;
}

// The server compares this header with its own address and port, so each raw request has to carry
// it. It ends in a single line break: callers add further headers and then the blank line.
std::string HostHeader(int port) { return "Host: 127.0.0.1:" + std::to_string(port) + "\r\n"; }

// Each test gets its own directory, server and client. The server and client pointers are null
// until Start, so the helpers that send, connect or read exchanges may be called only after it.
class DevServerTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep tests that run at the same time out of each other's
        // files.
        m_dir = fs::temp_directory_path() /
                ("kx_devserver_" + std::to_string(::getpid()) + "_" +
                 testing::UnitTest::GetInstance()->current_test_info()->name());
        // A directory of that name may be left from a run that ended before TearDown.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "content" / "bundles");
    }
    void TearDown() override {
        // The directory goes last, because the server reads content from it and may keep its
        // record file there.
        m_client.reset();
        m_server.reset();
        fs::remove_all(m_dir);
    }

    // Sets up only what the test left open, apart from the scenario, which always comes from the
    // JSON. Files and options have to be ready before the call.
    void Start(const std::string& scenarioJson, DevServerOptions options = {}) {
        options.scenario = Scenario::Parse(scenarioJson);
        // Signed stamps its requests with kServerNow; against the system clock they would fall
        // outside the 300 s window.
        if (!options.unixNow) options.unixNow = [] { return kServerNow; };
        // The test keys go in only when both of these are empty. A test that wants no signing key
        // sets aesKey alone and so keeps its empty signKey.
        if (options.keys.signKey.empty() && options.keys.aesKey.empty()) options.keys = TestKeys();
        if (options.contentDir.empty()) options.contentDir = m_dir / "content";
        m_server = std::make_unique<DevServer>(std::move(options));
        m_server->Start();
        // Made after the server has started, since the port is known only then. A second Start in
        // the same test also moves the client to the new port.
        m_client = NewClient();
    }

    std::unique_ptr<httplib::Client> NewClient(time_t readTimeoutMs = 10000) const {
        auto client = std::make_unique<httplib::Client>("127.0.0.1", m_server->port());
        client->set_connection_timeout(5, 0);
        // httplib takes whole seconds and the remaining microseconds: 200 ms becomes 0 and 200000,
        // 10000 ms becomes 10 and 0.
        client->set_read_timeout(readTimeoutMs / 1000, (readTimeoutMs % 1000) * 1000);
        return client;
    }

    // The result is empty when no complete answer arrived, as with a dropped connection or a
    // time-out, so tests check it before they read the status.
    httplib::Result Send(const BackendRequest& request) {
        return m_client->Post(DevServer::kBackendPath, request.headers, request.body, request.contentType);
    }

    httplib::Result SendPlain(const std::string& json) { return Send(Signed(json, false)); }

    void WriteContent(const std::string& relative, const std::string& bytes) {
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before a request asks for it. Of the subfolders, only "bundles" exists.
        std::ofstream(m_dir / "content" / relative, std::ios::binary) << bytes;
    }

    Exchange LastExchange() const {
        auto exchanges = m_server->Exchanges();
        // ASSERT cannot be used in a function that returns a value. The failure is noted here and
        // an empty Exchange is returned, because back() on an empty vector is undefined.
        EXPECT_FALSE(exchanges.empty());
        return exchanges.empty() ? Exchange{} : exchanges.back();
    }

    fs::path m_dir;
    std::unique_ptr<DevServer> m_server;
    std::unique_ptr<httplib::Client> m_client;
};

// ---- backend: checks before the answer

TEST_F(DevServerTest, SignatureIsCheckedOverHeadersAndBodyBytes) {
    Start(R"({"backend": {"APP_INFO": {"result": {"ok": 1}}}})");
    const std::string body = R"({"opType":"APP_INFO","clientVersion":"1.2.3"})";
    // Each change is applied to a correctly signed request, so a row shows the effect of that one
    // difference. The signature column is the verdict the server records, which tells apart three
    // kinds of 401.
    struct Case {
        const char* name;
        std::function<void(BackendRequest&)> change;
        int status;
        const char* signature;
    } cases[] = {
        {"as signed", [](BackendRequest&) {}, 200, "ok"},
        {"other signature", [](BackendRequest& r) { SetHeader(r.headers, "sig", std::string(64, 'a')); }, 401, "bad"},
        {"upper-case hex", [](BackendRequest& r) {
             // The same digest in capitals is refused: the comparison is by character, not by
             // value.
             std::string sig = r.headers.find("sig")->second;
             for (char& c : sig) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
             SetHeader(r.headers, "sig", sig);
         }, 401, "bad"},
        {"signed header changed", [](BackendRequest& r) { SetHeader(r.headers, "ts", "1700000001"); }, 401, "bad"},
        {"body changed", [](BackendRequest& r) { r.body += " "; }, 401, "bad"},
        {"no signature", [](BackendRequest& r) { r.headers.erase("sig"); }, 401, "missing"},
        {"no dcid", [](BackendRequest& r) { r.headers.erase("dcid"); }, 401, "missing"},
        {"signed with an empty sid, which travels as no header", [](BackendRequest& r) {
             // The signed text then starts with an empty line. An absent sid counts as an empty
             // value, whereas an absent dcid makes the signature "missing".
             r.headers.erase("sid");
             SetHeader(r.headers, "sig", Crypto::HmacSha256Hex(kSignKey, "\nandroid\nAPP_INFO\n1700000000\nnonce-42\n1.2.3\n10\n" +
                                                                              Crypto::Sha256Hex(r.body)));
         }, 200, "ok"},
        {"sid dropped after signing", [](BackendRequest& r) { r.headers.erase("sid"); }, 401, "bad"},
        // Signed, but sent outside the 300 s window around the server clock (stale or replayed).
        {"ts 300 s ahead", [&](BackendRequest& r) { r = SignedAt(body, false, std::to_string(kServerNow + 300)); }, 200, "ok"},
        {"ts 301 s ahead", [&](BackendRequest& r) { r = SignedAt(body, false, std::to_string(kServerNow + 301)); }, 401,
         "stale"},
        {"ts 301 s behind", [&](BackendRequest& r) { r = SignedAt(body, false, std::to_string(kServerNow - 301)); }, 401,
         "stale"},
        {"ts not a number", [&](BackendRequest& r) { r = SignedAt(body, false, "soon"); }, 401, "stale"},
    };
    // The window includes its edge: with the clock at 1700000000, ts 1700000300 passes and
    // 1700000301 is stale. A ts that is no number is stale too, not bad, because its signature
    // matches.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, so a warning from an earlier one cannot satisfy the checks
        // below.
        LogCapture log;
        BackendRequest request = Signed(body, false);
        c.change(request);
        auto result = Send(request);
        ASSERT_TRUE(result) << httplib::to_string(result.error());
        EXPECT_EQ(result->status, c.status);
        Exchange exchange = LastExchange();
        EXPECT_EQ(exchange.status, c.status);
        EXPECT_EQ(exchange.signature, c.signature);
        // Refused requests are recorded with their opType as well, which means that the body is
        // read even when the signature fails.
        EXPECT_EQ(exchange.opType, "APP_INFO");
        // Comparing the two truth values checks both directions: a 401 must leave a warning and a
        // 200 must not.
        EXPECT_EQ(log.Contains(LogLevel::Warning, "-> 401"), c.status == 401);
        EXPECT_EQ(log.Contains(LogLevel::Warning, "outside the 300 s window"), exchange.signature == "stale");
    }
}

TEST_F(DevServerTest, RefusesOtherContentTypesAndUndecryptableBodies) {
    // The "*" entry would answer any opType, so a refusal below can only come from the checks
    // before it. The requests are all correctly signed, which rules out a 401 as well.
    Start(R"({"backend": {"*": {}}})");
    struct Case {
        const char* name;
        BackendRequest request;
        int status;
    } cases[] = {
        {"text/plain", [] {
             BackendRequest r = Signed(R"({"opType":"A"})", false);
             r.contentType = "text/plain";
             return r;
         }(), 415},
        {"not Base64", Signed("%%%not base64%%%", true), 400},
        {"wrong key", Signed(Base64::Encode(Crypto::RandomBytes(16) +
                                            Crypto::Aes128CbcEncrypt("{}", "ffffffffffffffff", std::string(16, 'i'))),
                             true),
         400},
        {"plain JSON marked encrypted", Signed(R"({"opType":"A"})", true), 400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto result = Send(c.request);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, c.status);
        EXPECT_EQ(LastExchange().status, c.status);
        // The note has to give a reason for the refusal; its wording is left open.
        EXPECT_FALSE(LastExchange().note.empty());
    }
}

TEST_F(DevServerTest, EncryptedBodiesAreDecodedAndRecorded) {
    Start(R"({"backend": {"APP_INFO": {"result": {"c_latest_ver": "2.0.0"}}}})");
    const std::string json = R"({"opType":"APP_INFO","clientVersion":"1.2.3"})";
    // Each body is encrypted once, when the list is built. The signature check at the end of the
    // loop signs the same text again and would fail with a newly encrypted one.
    for (const auto& [name, body] : {std::pair{"IV form", EncryptWithIv(json)}, {"fallback form", EncryptFallback(json)}}) {
        SCOPED_TRACE(name);
        auto result = Send(Signed(body, true));
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 200);
        // Encoded answers are Base64 of a gzip stream and so share this opening whatever their
        // JSON. The check comes before DecodeAnswer, which could not unpack anything else.
        ASSERT_TRUE(result->body.starts_with("H4sIA")) << result->body;
        EXPECT_EQ(DecodeAnswer(result->body), R"({"result":{"c_latest_ver":"2.0.0"}})");
        Exchange exchange = LastExchange();
        // The record holds the decrypted JSON, not the Base64 text that was sent.
        EXPECT_EQ(exchange.body, json);
        EXPECT_TRUE(exchange.encrypted);
        EXPECT_EQ(exchange.opType, "APP_INFO");
        EXPECT_EQ(exchange.signature, "ok");
        EXPECT_TRUE(exchange.encoded);
        // The answer is recorded before compression; the encoded flag alone tells that the wire
        // form was different.
        EXPECT_EQ(exchange.answer, R"({"result":{"c_latest_ver":"2.0.0"}})");
        // HMAC gives the same result for the same text, so signing again yields the header that
        // was sent. The capitals show that the lookup ignores case, as header names require.
        EXPECT_EQ(exchange.Header("SIG"), Signed(body, true).headers.find("sig")->second);
    }
}

TEST_F(DevServerTest, WithoutSignKeySignaturesAreNotChecked) {
    DevServerOptions options;
    // Setting just this key keeps Start from filling in the test keys, which would bring the
    // signing key back.
    options.keys.aesKey = kAesKey;
    Start(R"({"backend": {"*": {}}})", std::move(options));
    // Sent without any of the signed headers. With a signing key this would be a 401 recorded as
    // "missing".
    auto result = m_client->Post(DevServer::kBackendPath, R"({"opType":"X"})", "application/json");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(LastExchange().signature, "unchecked");
}

// ---- backend: answers by opType

TEST_F(DevServerTest, AnswersByOpType) {
    // A "fail" entry is still HTTP 200 unless it sets a status; the failure is inside the JSON.
    // Fields left out are sent with defaults, so E503 carries an empty Error and sign and param 0.
    // An empty state removes the STATE member altogether, and a prefix is put in front of the JSON
    // text as it is.
    Start(R"({"backend": {
        "OK":       {"result": {"a": 1}},
        "FAIL":     {"kind": "fail", "code": 1001, "error": "bad player", "param": 3, "sign": "s1"},
        "TEXT":     {"kind": "text", "body": "<html>oops</html>"},
        "E500":     {"kind": "text", "status": 500, "body": "boom"},
        "E503":     {"kind": "fail", "status": 503, "code": 7},
        "ENCODED":  {"result": "r", "encoded": true},
        "PREFIXED": {"result": 1, "prefix": "xx"},
        "*":        {"kind": "fail", "state": "", "error": "unknown op"}
    }})");
    struct Case {
        const char* opType;
        int status;
        const char* body;  // as received; encoded answers are decoded first
        bool encoded;
    } cases[] = {
        {"OK", 200, R"({"result":{"a":1}})", false},
        {"FAIL", 200, R"({"result":{"STATE":"fail","code":1001,"Error":"bad player","param":3,"sign":"s1"}})", false},
        {"TEXT", 200, "<html>oops</html>", false},
        {"E500", 500, "boom", false},
        {"E503", 503, R"({"result":{"STATE":"fail","code":7,"Error":"","param":0,"sign":""}})", false},
        {"ENCODED", 200, R"({"result":"r"})", true},
        {"PREFIXED", 200, R"(xx{"result":1})", false},
        {"OTHER", 200, R"({"result":{"code":0,"Error":"unknown op","param":0,"sign":""}})", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opType);
        auto result = SendPlain(std::string(R"({"opType":")") + c.opType + "\"}");
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, c.status);
        EXPECT_EQ(c.encoded ? DecodeAnswer(result->body) : result->body, c.body);
        // The "ot" header says APP_INFO in each of these requests, so the name recorded here can
        // only come from the body.
        EXPECT_EQ(LastExchange().opType, c.opType);
    }
}

TEST_F(DevServerTest, EncryptedRequestsGetEncodedAnswersUnlessSaidOtherwise) {
    // Without an "encoded" setting the answer follows the request: encrypted in, encoded out. An
    // explicit false overrides that, and a "text" entry goes out as written.
    Start(R"({"backend": {"AUTO": {"result": 1}, "PLAIN": {"result": 2, "encoded": false},
                          "TEXT": {"kind": "text", "body": "plain text"}}})");
    struct Case {
        const char* opType;
        bool encoded;
        const char* answer;
    } cases[] = {{"AUTO", true, R"({"result":1})"}, {"PLAIN", false, R"({"result":2})"}, {"TEXT", false, "plain text"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opType);
        auto result = Send(Signed(EncryptWithIv(std::string(R"({"opType":")") + c.opType + "\"}"), true));
        ASSERT_TRUE(result);
        EXPECT_EQ(c.encoded ? DecodeAnswer(result->body) : result->body, c.answer);
    }
}

TEST_F(DevServerTest, SequencesLetARetrySucceed) {
    // A list moves on by one entry per request and then stays on its last: the first request is
    // dropped, the second gets 503, the third and fourth both get n = 3.
    Start(R"({"backend": {"APP_INFO": [{"kind": "drop"}, {"kind": "text", "status": 503, "body": "busy"},
                                       {"result": {"n": 3}}]}})");
    const std::string json = R"({"opType":"APP_INFO"})";
    EXPECT_FALSE(SendPlain(json));
    // Starts the next step on a new connection after the dropped one.
    m_client = NewClient();
    auto second = SendPlain(json);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->status, 503);
    for (int i = 0; i < 2; ++i) {
        auto later = SendPlain(json);
        ASSERT_TRUE(later);
        EXPECT_EQ(later->status, 200);
        EXPECT_EQ(later->body, R"({"result":{"n":3}})");
    }
    auto exchanges = m_server->Exchanges();
    // Exactly four: a hidden retry by the client would add an exchange and also use up an entry of
    // the list.
    ASSERT_EQ(exchanges.size(), 4u);
    // Status 0 marks an exchange that ended without an answer.
    EXPECT_EQ(exchanges[0].status, 0);
}

TEST_F(DevServerTest, PlainEndpointsAnswerByPathWithoutSignatures) {
    Start(R"({"plain": {
        "/wx/login": {"result": {"openid": "o-1"}},
        "/pay.do": [{"kind": "text", "status": 500, "body": "busy"}, {"kind": "text", "body": "<html>"},
                    {"kind": "drop"}, {"result": {"status": 0}, "desc": "ok"}]
    }})");
    struct Case {
        const char* path;
        const char* contentType;
        int status;  // 0: the connection dropped
        const char* answer;
    } cases[] = {
        {"/wx/login", "application/json", 200, R"({"result":{"openid":"o-1"}})"},
        {"/pay.do", "application/json", 500, "busy"},
        {"/pay.do", "application/json", 200, "<html>"},
        {"/pay.do", "application/json", 0, ""},
        {"/pay.do", "application/json", 200, R"({"result":{"status":0},"desc":"ok"})"},
        {"/pay.do", "application/json", 200, R"({"result":{"status":0},"desc":"ok"})"},
        {"/pay.do", "text/plain", 415, "content type is not application/json\n"},
        {"/other.do", "application/json", 404, "no such endpoint\n"},
    };
    // The order of the rows matters, because each accepted "/pay.do" request moves its list on:
    // 500, then "<html>", then the drop, then the last entry twice.
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(std::to_string(i) + " " + c.path);
        m_client = NewClient();
        auto result = m_client->Post(c.path, R"({"sid":2001})", c.contentType);
        // A drop must give no result at all; an answer with an error status still counts as a
        // result.
        ASSERT_EQ(bool(result), c.status != 0);
        if (result) {
            EXPECT_EQ(result->status, c.status);
            EXPECT_EQ(result->body, c.answer);
        }
        Exchange last = LastExchange();
        EXPECT_EQ(last.path, c.path);
        EXPECT_EQ(last.body, R"({"sid":2001})");
        EXPECT_EQ(last.status, c.status);
        // A known path is recorded as "plain" even when the request is dropped or refused with
        // 415; an unknown one gets no verdict.
        EXPECT_EQ(last.signature, c.status == 404 ? "" : "plain");
    }
}

TEST_F(DevServerTest, UnknownOpTypeWithoutDefaultIs404) {
    Start(R"({"backend": {"APP_INFO": {}}})");
    // An unknown name, a missing opType and a body that is not JSON end the same way. The last is
    // not a 400, since an unencrypted body needs no decoding and its signature is valid.
    for (const char* body : {R"({"opType":"NOPE"})", R"({"no":"opType"})", "not json"}) {
        SCOPED_TRACE(body);
        auto result = SendPlain(body);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 404);
    }
}

TEST_F(DevServerTest, ADelayedAnswerRunsIntoTheClientTimeOutAndStopEndsTheDelay) {
    // The delay is in seconds, so 600 is ten minutes, far beyond both the client's 200 ms and the
    // wait below.
    Start(R"({"backend": {"SLOW": {"delay": 600, "result": 1}}})");
    LogCapture log;
    m_client = NewClient(200);
    auto result = SendPlain(R"({"opType":"SLOW"})");
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error(), httplib::Error::Read);
    // However slowly the server took the request up, it is inside the delay before Stop.
    auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Calling Stop before the server has reached the delay would not test that a delay can be
    // ended, so the log line is awaited first. The limit keeps a server that never logs it from
    // hanging the test.
    while (!log.Contains("SLOW: answer delayed") && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(log.Contains("SLOW: answer delayed"));
    m_server->Stop();  // returns although the answer would wait ten minutes
    // The exchange is recorded although the client has long gone, and the records can still be
    // read after Stop.
    EXPECT_EQ(LastExchange().note, "server stopping");
}

// ---- record file, stop, port

TEST_F(DevServerTest, RecordFileHoldsOneMaskedJsonLinePerExchange) {
    DevServerOptions options;
    options.recordFile = m_dir / "record.jsonl";
    Start(R"({"backend": {"*": {"result": {"users": [{"emailAddr": "x@y.z", "age": 20}]}}}})", std::move(options));
    const std::string json =
        R"({"opType":"ANTI_INDULGENCE","verifyName":"Li Lei","who":{"verifyID":"110101199003077777"}})";
    ASSERT_TRUE(Send(Signed(EncryptWithIv(json), true)));
    BackendRequest badlySigned = Signed(R"({"opType":"USER_FEEDBACK","emailAddr":"a@b.c","content":"hi"})", false);
    // Spoils the signature only: the refused request must still be recorded, with its body masked
    // like the others.
    SetHeader(badlySigned.headers, "sig", "0");
    ASSERT_TRUE(Send(badlySigned));
    ASSERT_TRUE(m_client->Get("/content/none.bin"));

    // The server is still running, so each line has to reach the file without waiting for Stop.
    std::ifstream file(m_dir / "record.jsonl");
    std::vector<nlohmann::json> lines;
    // parse throws on a broken line, which fails the test, so each line must be a complete JSON
    // value.
    for (std::string line; std::getline(file, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["opType"], "ANTI_INDULGENCE");
    EXPECT_EQ(lines[0]["status"], 200);
    EXPECT_EQ(lines[0]["encrypted"], true);
    EXPECT_EQ(lines[0]["headers"]["sig"], "***");
    // Body and answer are JSON text stored as strings inside the JSON line, so they need a second
    // parse.
    auto body = nlohmann::json::parse(lines[0]["body"].get<std::string>());
    EXPECT_EQ(body["verifyName"], "***");
    // Masking has to reach into nested objects, and for the answer below into arrays, while other
    // fields such as age and content stay readable.
    EXPECT_EQ(body["who"]["verifyID"], "***");
    auto answer = nlohmann::json::parse(lines[0]["answer"].get<std::string>());
    EXPECT_EQ(answer["result"]["users"][0]["emailAddr"], "***");
    EXPECT_EQ(answer["result"]["users"][0]["age"], 20);
    EXPECT_EQ(lines[1]["status"], 401);
    EXPECT_EQ(lines[1]["signature"], "bad");
    EXPECT_EQ(nlohmann::json::parse(lines[1]["body"].get<std::string>())["emailAddr"], "***");
    EXPECT_EQ(nlohmann::json::parse(lines[1]["body"].get<std::string>())["content"], "hi");
    EXPECT_EQ(lines[2]["method"], "GET");
    EXPECT_EQ(lines[2]["status"], 404);
    // In memory the exchange keeps what was received.
    EXPECT_EQ(m_server->Exchanges()[0].body, json);
}

TEST_F(DevServerTest, PostWithoutLengthIsAnsweredAtOnce) {
    Start(R"({"backend": {"*": {}}})");
    // With neither a length nor chunked coding the server cannot know whether a body follows, so
    // it has to refuse rather than wait. The request has no signature either: 411 instead of 401
    // shows that the length is checked first.
    std::string answer = RawExchange(m_server->port(), "POST /plexoFB/option.do HTTP/1.1\r\n" + HostHeader(m_server->port()) + "\r\n");
    EXPECT_TRUE(answer.starts_with("HTTP/1.1 411")) << answer;
    EXPECT_EQ(LastExchange().status, 411);
}

TEST_F(DevServerTest, PostStopStopsTheServer) {
    Start("{}");
    // A timeout of zero only asks for the present state and does not wait.
    EXPECT_FALSE(m_server->WaitForStopRequest(std::chrono::milliseconds(0)));
    // Left without the closing blank line, so that each variant can add its own token header.
    const std::string stop = "POST /__stop HTTP/1.1\r\n" + HostHeader(m_server->port());
    // Without the token, with another one, or from a page under another host name: refused.
    for (const std::string& refused : {stop + "\r\n", stop + "X-Stop-Token: 00\r\n\r\n",
                                       "POST /__stop HTTP/1.1\r\nHost: rebound.example:" + std::to_string(m_server->port()) +
                                           "\r\nX-Stop-Token: " + m_server->stopToken() + "\r\n\r\n"}) {
        std::string answer = RawExchange(m_server->port(), refused);
        EXPECT_TRUE(answer.starts_with("HTTP/1.1 403")) << answer;
    }
    // Refused requests must not count as stop requests, or anyone waiting for one would wake up.
    EXPECT_FALSE(m_server->WaitForStopRequest(std::chrono::milliseconds(0)));
    // No token was set in the options, so this is the random one made by Start.
    EXPECT_EQ(m_server->stopToken().size(), 32u);
    std::string answer = RawExchange(m_server->port(), stop + "X-Stop-Token: " + m_server->stopToken() + "\r\n\r\n");
    EXPECT_TRUE(answer.starts_with("HTTP/1.1 200")) << answer;
    EXPECT_TRUE(m_server->WaitForStopRequest(std::chrono::seconds(10)));
    // The server must have stopped taking connections by the time the wait returns, so even a new
    // client gets nothing.
    auto after = NewClient()->Get("/content/x");
    EXPECT_FALSE(after);
}

TEST_F(DevServerTest, StopReturnsWhileClientsKeepTheirConnectionsOpen) {
    Start("{}");
    // Opened and never used; accepted before the next one is served.
    int silent = ConnectLoopback(m_server->port(), 30);
    ASSERT_GE(silent, 0);
    // Used once and kept open: the server says it closes, and does, without waiting for Stop.
    int used = ConnectLoopback(m_server->port(), 30);
    ASSERT_GE(used, 0);
    const std::string request =
        "GET /content/none.bin HTTP/1.1\r\n" + HostHeader(m_server->port()) + "Connection: keep-alive\r\n\r\n";
    ASSERT_EQ(send(used, request.data(), request.size(), 0), static_cast<ssize_t>(request.size()));
    std::string answer = ReadToEnd(used);
    EXPECT_TRUE(answer.starts_with("HTTP/1.1 404")) << answer;
    EXPECT_NE(answer.find("Connection: close\r\n"), std::string::npos) << answer;
    char byte;
    // A result of 0 means the peer closed the connection. Running into the read limit would give
    // -1, so this also proves that ReadToEnd ended for the right reason.
    EXPECT_EQ(recv(used, &byte, 1, 0), 0);  // closed by the server

    m_server->Stop();  // returns with both sockets still open on this side
    EXPECT_EQ(recv(silent, &byte, 1, 0), 0);  // the server ended the silent one
    // port() keeps its value after Stop, which makes it possible to check that nothing listens
    // there any more.
    EXPECT_LT(ConnectLoopback(m_server->port(), 1), 0);
    close(used);
    close(silent);
}

TEST_F(DevServerTest, ATakenPortIsAnError) {
    Start("{}");
    DevServerOptions options;
    options.port = m_server->port();
    // Construction does not bind the port, so the error is expected from Start alone.
    DevServer second(std::move(options));
    // Caught by hand because the message is checked too. An exception of another type leaves the
    // test body and fails it.
    try {
        second.Start();
        ADD_FAILURE() << "a second server started on a taken port";
    } catch (const IoError& e) {
        EXPECT_NE(std::string(e.what()).find("the port is in use"), std::string::npos) << e.what();
    }
}

// ---- abuse

TEST_F(DevServerTest, OnlyRequestsForThisHostAreServed) {
    // With an empty scenario and no such file, a request that passes the host check ends in 404.
    // Here 404 therefore means accepted and 403 refused.
    Start("{}");
    const std::string port = std::to_string(m_server->port());
    // The port is part of the comparison: the bare address is refused, and so is one with an extra
    // digit, such as 140000 for a server on 40000.
    struct Case { std::string host; int status; } cases[] = {
        {"127.0.0.1:" + port, 404}, {"localhost:" + port, 404}, {"attacker.example:" + port, 403},
        {"127.0.0.1", 403}, {"127.0.0.1:1" + port, 403},
    };
    for (const auto& c : cases) {
        std::string answer = RawExchange(m_server->port(), "GET /content/x HTTP/1.1\r\nHost: " + c.host + "\r\n\r\n");
        EXPECT_TRUE(answer.starts_with("HTTP/1.1 " + std::to_string(c.status))) << c.host << ": " << answer;
    }
    // HTTP/1.0 allows a request without a Host header; this server refuses it all the same.
    std::string answer = RawExchange(m_server->port(), "GET /content/x HTTP/1.0\r\n\r\n");
    EXPECT_TRUE(answer.starts_with("HTTP/1.1 403")) << answer;
}

TEST_F(DevServerTest, OversizedBodiesAndHeadersAreRefused) {
    DevServerOptions options;
    options.readTimeout = std::chrono::milliseconds(500);  // the sized body below never comes whole
    Start(R"({"backend": {"*": {}}})", std::move(options));
    const std::string head = "POST /plexoFB/option.do HTTP/1.1\r\n" + HostHeader(m_server->port()) +
                             "Content-Type: application/json\r\n";
    // 17 chunks of 1 MiB: above the 16 MiB limit without a length announced.
    const std::string piece(1 << 20, ' ');
    std::string chunked = head + "Transfer-Encoding: chunked\r\n\r\n";
    // Chunk sizes are hexadecimal: 100000 is 1048576, the length of piece. 17 of them make 17 MiB.
    for (int i = 0; i < 17; ++i) chunked += "100000\r\n" + piece + "\r\n";
    chunked += "0\r\n\r\n";
    std::string headers = head + "Content-Length: 2\r\n";
    // 40 values of 1000 characters are 40000 bytes before the names are counted, above the limit
    // of 32768.
    for (int i = 0; i < 40; ++i) headers += "X-Pad-" + std::to_string(i) + ": " + std::string(1000, 'p') + "\r\n";
    // The sized case announces one byte more than the limit but sends only 1 MiB, so it has to be
    // refused by the announced length.
    struct Case { const char* name; std::string request; int status; } cases[] = {
        {"chunked body above the limit", chunked, 413},
        {"sized body above the limit",
         head + "Content-Length: " + std::to_string(DevServer::kMaxBodyBytes + 1) + "\r\n\r\n" + piece, 413},
        // Read whole and taken to the signature check.
        {"small chunked body", head + "Transfer-Encoding: chunked\r\n\r\n2\r\n{}\r\n0\r\n\r\n", 401},
        {"40 KB of headers", headers + "\r\n{}", 431},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The answer is not used: the server may close while the body is still being sent, and the
        // answer can then be lost on the way. The recorded status does not depend on that.
        RawExchange(m_server->port(), c.request);
        EXPECT_EQ(LastExchange().status, c.status) << LastExchange().note;
    }
}

TEST_F(DevServerTest, StalledClientsNeitherStarveOthersNorStayForever) {
    DevServerOptions options;
    // Longer than the 20 s the client below waits, so that client cannot be served merely because
    // the stalled connections timed out.
    options.readTimeout = std::chrono::seconds(60);
    Start("{}", std::move(options));
    // More stalled connections than a fixed pool of workers would have, each in the middle of a request.
    std::vector<int> stalled;
    for (int i = 0; i < 100; ++i) {
        int fd = ConnectLoopback(m_server->port(), 5);
        ASSERT_GE(fd, 0);
        // 25 bytes are the whole request line with its line break. The blank line that ends the
        // headers never comes, so the server keeps waiting for more.
        send(fd, "GET /content/x HTTP/1.1\r\n", 25, MSG_NOSIGNAL);
        stalled.push_back(fd);
    }
    auto served = NewClient(20000)->Get("/content/none.bin");
    ASSERT_TRUE(served) << httplib::to_string(served.error());
    EXPECT_EQ(served->status, 404);
    for (int fd : stalled) close(fd);
    // Ends the first server before Start makes the next one with the short time-out.
    m_server.reset();

    // A client that stops sending is cut after the read time-out.
    DevServerOptions quick;
    quick.readTimeout = std::chrono::milliseconds(100);
    Start("{}", std::move(quick));
    int slow = ConnectLoopback(m_server->port(), 30);
    ASSERT_GE(slow, 0);
    send(slow, "GET /content/x HTTP/1.1\r\n", 25, MSG_NOSIGNAL);
    char buffer[256];
    ssize_t n;
    // The server may send an answer before it closes; this reads past it so that n holds the final
    // result.
    while ((n = recv(slow, buffer, sizeof buffer, 0)) > 0) {
    }
    EXPECT_EQ(n, 0);  // closed by the server, not ended by the 30 s read limit here
    close(slow);
}

// ---- content side

TEST_F(DevServerTest, ContentFaultsByPath) {
    std::string bundle(8000, '\0');
    // Neighbouring bytes differ (3, 10, 17 and so on, wrapping at 256), so a piece shifted by one
    // byte would show up as many differences.
    for (size_t i = 0; i < bundle.size(); ++i) bundle[i] = static_cast<char>(i * 7 + 3);
    WriteContent("bundles/a.bundle", bundle);
    const std::string catalog = R"({"catalog":1})";
    WriteContent("catalog.json", catalog);
    // Faults are keyed by the full request path, prefix included, while files are found below the
    // content folder without it: "/cdn/v1/catalog.json" is content/catalog.json. With a prefix
    // set, the usual "/content" paths are no longer served.
    Start(R"({"content": {"prefix": "/cdn/v1", "faults": {
        "/cdn/v1/missing-too.bundle": {"status": 500},
        "/cdn/v1/gone.bundle": {"status": 404},
        "/cdn/v1/bundles/truncated.bundle": {"truncate": 1000},
        "/cdn/v1/bundles/corrupt.bundle": {"corrupt": true},
        "/cdn/v1/bundles/dropped.bundle": {"drop": true},
        "/cdn/v1/bundles/once.bundle": {"status": 503, "times": 1},
        "/cdn/v1/bundles/late.bundle": {"delay": 0.25}
    }}})");
    // The faults change how an existing file is sent, so each of these names needs one.
    for (const char* name : {"truncated", "corrupt", "dropped", "once", "late"}) WriteContent(std::string("bundles/") + name + ".bundle", bundle);

    struct Case {
        const char* path;
        bool answered;  // false: the connection ended before a complete answer
        int status;
        size_t bytes;          // bytes received
        size_t differentBytes;  // against the file
        double atLeastSeconds = 0;  // the answer's earliest arrival after the request
    } cases[] = {
        {"/cdn/v1/bundles/a.bundle", true, 200, 8000, 0},
        {"/cdn/v1/catalog.json", true, 200, 13, 0},
        {"/cdn/v1/nothing.bundle", true, 404, 10, 0},
        {"/cdn/v1/../cdn/v1/catalog.json", true, 404, 10, 0},
        {"/cdn/v1/%2e%2e/v1/catalog.json", true, 404, 10, 0},
        {"/content/catalog.json", true, 404, 10, 0},
        {"/cdn/v1/gone.bundle", true, 404, 0, 0},
        {"/cdn/v1/bundles/truncated.bundle", false, 200, 1000, 0},
        {"/cdn/v1/bundles/corrupt.bundle", true, 200, 8000, 1},
        {"/cdn/v1/bundles/dropped.bundle", false, 0, 0, 0},
        {"/cdn/v1/bundles/once.bundle", true, 503, 0, 0},
        {"/cdn/v1/bundles/once.bundle", true, 200, 8000, 0},
        {"/cdn/v1/bundles/late.bundle", true, 200, 8000, 0, 0.25},
    };
    // Rows run in order: once.bundle gets its single 503 first and the file afterwards. The two
    // dotted paths lead to an existing catalog when resolved, yet must give 404, in plain and in
    // percent-coded form.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto client = NewClient();
        std::string received;
        int status = 0;
        auto sent = std::chrono::steady_clock::now();
        // An answer cut short leaves an empty result, so status and bytes are collected by
        // callbacks while they arrive. That is how the truncated case can show status 200 and 1000
        // bytes and still count as unanswered.
        auto result = client->Get(
            c.path,
            [&](const httplib::Response& response) {
                status = response.status;
                return true;
            },
            [&](const char* data, size_t length) {
                received.append(data, length);
                return true;
            });
        std::chrono::duration<double> took = std::chrono::steady_clock::now() - sent;
        EXPECT_EQ(static_cast<bool>(result), c.answered) << httplib::to_string(result.error());
        EXPECT_EQ(status, c.status);
        // Only a lower bound is checked, so a slow machine cannot fail the test.
        EXPECT_GE(took.count(), c.atLeastSeconds);
        if (c.status == 200) {
            // Has to stop the test on a mismatch, because the loop below uses the received length
            // to index the file.
            ASSERT_EQ(received.size(), c.bytes);
            const std::string& file = std::string_view(c.path).ends_with(".json") ? catalog : bundle;
            size_t different = 0;
            // Each comparison adds 0 or 1. The corrupt fault keeps the size and changes exactly
            // one byte.
            for (size_t i = 0; i < received.size(); ++i) different += received[i] != file[i];
            EXPECT_EQ(different, c.differentBytes);
        }
        Exchange exchange = LastExchange();
        EXPECT_EQ(exchange.method, "GET");
        EXPECT_EQ(exchange.status, c.status);
    }
}

TEST_F(DevServerTest, ThrottledContentArrivesInManySmallPieces) {
    std::string bundle(1000, 'x');
    WriteContent("bundles/slow.bundle", bundle);
    WriteContent("bundles/fast.bundle", bundle);
    // 2000 bytes per second go out as 100-byte pieces.
    Start(R"({"content": {"faults": {"/content/bundles/slow.bundle": {"throttle": 2000}}}})");
    // Returns the size of each piece as the client's callback received it, after checking that
    // together they give the whole file.
    auto pieces = [&](const char* path) {
        std::vector<size_t> sizes;
        std::string received;
        auto result = NewClient()->Get(path, [&](const char* data, size_t length) {
            sizes.push_back(length);
            received.append(data, length);
            return true;
        });
        EXPECT_TRUE(result);
        EXPECT_EQ(received, bundle);
        return sizes;
    };
    std::vector<size_t> fast = pieces("/content/bundles/fast.bundle");
    std::vector<size_t> slow = pieces("/content/bundles/slow.bundle");
    EXPECT_LE(fast.size(), 2u);
    // 1000 bytes make ten pieces over about half a second. The network may join some of them, so
    // half that number is enough, and up to five may arrive as one.
    EXPECT_GE(slow.size(), 5u);
    EXPECT_LE(*std::max_element(slow.begin(), slow.end()), 500u);
}

TEST_F(DevServerTest, ServesTheNoticeWithItsFaults) {
    const std::string notice = "end,notice,url\n4102444800,\"Back soon, really\",\n";
    // In the raw string, \n and \" are JSON escapes. Parsing turns them into a line break and a
    // quote, so the served text has to equal notice byte for byte. The fault stands under
    // "content" but applies to the notice path as well.
    Start(R"({"notice": {"text": "end,notice,url\n4102444800,\"Back soon, really\",\n"},
              "content": {"faults": {"/SkarnFile/stop/MaintenanceNotice.csv": {"status": 500, "times": 1}}}})");
    // The fault names the path in full, so this 500 also shows that it matches the default notice
    // path. It is good for one request, and the next one gets the text.
    auto first = m_client->Get(Scenario::kDefaultNoticePath);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->status, 500);
    auto second = m_client->Get(Scenario::kDefaultNoticePath);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->status, 200);
    EXPECT_EQ(second->body, notice);
}

}  // namespace
}  // namespace kx::devserver
