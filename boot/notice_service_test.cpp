#include "boot/notice_service.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "boot/testing/boot_test_support.h"
#include "boot/preload_const.h"
#include "boot/preload_user_attribute.h"
#include "platform/app_settings.h"
#include "platform/log.h"
#include "platform/web_request.h"

namespace Skarnel {
namespace {

constexpr std::int64_t kNow = 1'700'000'000;  // 2023-11-14 22:13:20 UTC

// What the callbacks received: {code, notice, time text}; code 0 while none was called.
struct Outcome {
    int code = 0;
    std::string notice;
    std::string time;
    int calls = 0;
    NoticeService::SuccessCallback Success() {
        return [this](int c, const std::string& n, const std::string& t) { code = c, notice = n, time = t, ++calls; };
    }
    NoticeService::ErrorCallback Error() {
        return [this](int c) { code = c, ++calls; };
    }
};

class NoticeTest : public ::testing::Test {
protected:
    void SetUp() override {
        run.clock->SetOffset(480);  // UTC+8
        PreloadUserAttribute::Reload();
        PreloadConst::rollbackUrl.clear();
    }
    void TearDown() override {
        PreloadUserAttribute::Reload();
        PreloadConst::rollbackUrl.clear();
    }
    Outcome Evaluate(bool success, const std::string& csv) {
        Outcome out;
        NoticeService::EvaluateNotice(success, csv, out.Success(), out.Error());
        EXPECT_EQ(out.calls, 1);
        return out;
    }
    testing::AppRun run{{}, kNow * 1000 + 400};
};

TEST_F(NoticeTest, Evaluation) {
    const std::string future = std::to_string(kNow + 3600);  // 11-15 07:13 at UTC+8
    struct Case {
        const char* name;
        bool testDevice;
        bool downloaded;
        std::string csv;
        int code;
        std::string notice;
        std::string time;
        std::string rollbackUrl;
    } cases[] = {
        {"future end, empty notice", false, true, "end,notice,url\n" + future + ",,\n", 1, "服务器维护中，请稍后再试",
         "预计开服时间：11-15 07:13", ""},
        {"future end with notice", false, true, "h\n" + future + ",Back soon\n", 1, "Back soon", "预计开服时间：11-15 07:13", ""},
        {"end equal to now", false, true, "h\n" + std::to_string(kNow) + ",x,\n", 1, "x", "预计开服时间：11-15 06:13", ""},
        {"end one second ago", false, true, "h\n" + std::to_string(kNow - 1) + ",x,\n", -2, "", "", ""},
        {"quoted notice with a comma", false, true, "h\n" + future + ",\"Down, sorry \"\"all\"\"\",\n", 1,
         "Down, sorry \"all\"", "预计开服时间：11-15 07:13", ""},
        {"CR LF file", false, true, "h\r\n" + future + ",Back soon,\r\n", 1, "Back soon", "预计开服时间：11-15 07:13", ""},
        {"only a header line", false, true, "end,notice,url", -2, "", "", ""},
        {"empty file", false, true, "", -2, "", "", ""},
        {"override on a test device", true, true, "h\n" + future + ",x,https://test.example.test/plexoFB/option.do\n", 2,
         "", "", "https://test.example.test/plexoFB/option.do"},
        {"override on a test device, end time not read", true, true, "h\nsoon,x,https://test.example.test/o.do\n", 2, "", "",
         "https://test.example.test/o.do"},
        {"override on an ordinary device", false, true, "h\n" + future + ",x,https://test.example.test/o.do\n", 1, "x",
         "预计开服时间：11-15 07:13", ""},
        {"override that is not https", true, true, "h\n" + future + ",x,http://test.example.test/o.do\n", 1, "x",
         "预计开服时间：11-15 07:13", ""},
        {"non-numeric end time", false, true, "h\nsoon,x,\n", -2, "", "", ""},
        {"end time beyond year 9999", false, true, "h\n999999999999999999,x,\n", -2, "", "", ""},
        {"end time out of range", false, true, "h\n99999999999999999999999,x,\n", -2, "", "", ""},
        {"download failure", false, false, "", -1, "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PreloadUserAttribute::isTestDevice = c.testDevice;
        PreloadConst::rollbackUrl.clear();
        auto out = Evaluate(c.downloaded, c.csv);
        EXPECT_EQ(out.code, c.code);
        EXPECT_EQ(out.notice, c.notice);
        EXPECT_EQ(out.time, c.time);
        EXPECT_EQ(PreloadConst::rollbackUrl, c.rollbackUrl);
    }
}

TEST_F(NoticeTest, BadNoticesAreLogged) {
    struct Case { std::string csv; const char* logged; } cases[] = {
        {"h\nsoon,x,\n", "end time \"soon\" is not a usable Unix time"},
        {"h\n\"" + std::to_string(kNow + 60) + ",x,\n", "stray double quote"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.csv);
        kx::LogCapture log;
        EXPECT_EQ(Evaluate(true, c.csv).code, -2);
        EXPECT_TRUE(log.Contains(kx::LogLevel::Warning, c.logged));
    }
}

// An in-process HTTPS server on 127.0.0.1 serving the notice path.
class NoticeServer {
public:
    NoticeServer() : m_server(Fixture("loopback_test.crt").c_str(), Fixture("loopback_test.key").c_str()) {
        m_server.Get("/SkarnFile/stop/MaintenanceNotice.csv", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(m_mutex);
            ++requests;
            if (silent) m_released.wait_for(lock, std::chrono::seconds(20), [&] { return m_stop; });
            res.status = status;
            res.set_header("Connection", "close");
            res.set_content(body, "text/csv");
        });
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        // stop() only ends a server that is already running
        auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!m_server.is_running() && std::chrono::steady_clock::now() < limit) std::this_thread::yield();
    }
    ~NoticeServer() {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_released.notify_all();
        m_server.stop();
        m_thread.join();
    }
    static std::string Fixture(const char* name) { return std::string(KX_SOURCE_DIR) + "/boot/testdata/" + name; }
    std::string Host() const { return "127.0.0.1:" + std::to_string(m_port); }
    int Requests() {
        std::lock_guard lock(m_mutex);
        return requests;
    }

    std::string body;
    int status = 200;
    bool silent = false;

private:
    int requests = 0;
    httplib::SSLServer m_server;
    std::mutex m_mutex;
    std::condition_variable m_released;
    bool m_stop = false;
    int m_port = 0;
    std::thread m_thread;
};

class NoticeFetchTest : public NoticeTest {
protected:
    void SetUp() override {
        NoticeTest::SetUp();
        kx::WebRequest::SetDefaultCaFile(NoticeServer::Fixture("loopback_test.crt"));
        kx::AppSettings::Current().Set("notice_host", server.Host());
    }
    void TearDown() override {
        kx::WebRequest::SetDefaultCaFile("");
        NoticeTest::TearDown();
    }
    // Frames without game time until an answer arrives over the loopback (bounded in real time).
    void StepUntilAnswered(const Outcome& out) {
        auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (out.calls == 0 && std::chrono::steady_clock::now() < limit) {
            run.engine.Step(0);
            std::this_thread::yield();
        }
    }
    NoticeServer server;
};

TEST_F(NoticeFetchTest, DownloadsAndEvaluates) {
    server.body = "end,notice,url\n" + std::to_string(kNow + 60) + ",Maintenance,\n";
    Outcome out;
    NoticeService::FetchNoticeConfig(out.Success(), out.Error());
    StepUntilAnswered(out);
    EXPECT_EQ(out.calls, 1);
    EXPECT_EQ(out.code, 1);
    EXPECT_EQ(out.notice, "Maintenance");
    EXPECT_EQ(out.time, "预计开服时间：11-15 06:14");
}

TEST_F(NoticeFetchTest, HttpErrorIsADownloadFailure) {
    server.status = 404;
    server.body = "h\n" + std::to_string(kNow + 60) + ",x,\n";
    Outcome out;
    NoticeService::FetchNoticeConfig(out.Success(), out.Error());
    StepUntilAnswered(out);
    EXPECT_EQ(out.calls, 1);
    EXPECT_EQ(out.code, -1);
}

// A notice just above 64 KB is not read: the file counts as holding no notice.
TEST_F(NoticeFetchTest, OversizedNoticeIsANoticeThatCannotBeRead) {
    const std::string valid = "h\n" + std::to_string(kNow + 60) + ",x,\n";
    for (size_t size : {size_t{64 * 1024}, size_t{64 * 1024 + 1}}) {
        SCOPED_TRACE(size);
        server.body = valid + std::string(size - valid.size(), '\n');
        kx::LogCapture log;
        Outcome out;
        NoticeService::FetchNoticeConfig(out.Success(), out.Error());
        StepUntilAnswered(out);
        EXPECT_EQ(out.calls, 1);
        EXPECT_EQ(out.code, size > 64 * 1024 ? -2 : 1);
        EXPECT_EQ(log.Contains(kx::LogLevel::Warning, "notice not read"), size > 64 * 1024);
    }
}

TEST_F(NoticeFetchTest, SilentServerFailsAfterFifteenSeconds) {
    server.silent = true;
    Outcome out;
    NoticeService::FetchNoticeConfig(out.Success(), out.Error());
    auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (server.Requests() == 0 && std::chrono::steady_clock::now() < limit) {
        run.engine.Step(0);
        std::this_thread::yield();
    }
    ASSERT_EQ(server.Requests(), 1);  // the server holds the request from here on
    for (int frame = 0; frame < 149; ++frame) run.engine.Step(0.1);  // 14.9 s
    EXPECT_EQ(out.calls, 0);
    run.engine.Step(0.1);
    run.engine.Step(0.1);
    EXPECT_EQ(out.calls, 1);
    EXPECT_EQ(out.code, -1);
}

TEST_F(NoticeFetchTest, NoNetworkFailsAtOnce) {
    run.engine.application().reachability = kx::NetworkReachability::NotReachable;
    Outcome out;
    NoticeService::FetchNoticeConfig(out.Success(), out.Error());
    EXPECT_EQ(out.calls, 1);
    EXPECT_EQ(out.code, -1);
    EXPECT_EQ(server.Requests(), 0);
}

TEST_F(NoticeTest, MissingHostSettingFailsAsADownloadFailure) {
    kx::LogCapture log;
    Outcome out;
    NoticeService::FetchNoticeConfig(out.Success(), out.Error());
    EXPECT_EQ(out.calls, 1);
    EXPECT_EQ(out.code, -1);
    EXPECT_TRUE(log.Contains(kx::LogLevel::Error, "notice request not sent"));
}

}  // namespace
}  // namespace Skarnel
