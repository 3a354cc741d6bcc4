/*
 * Drives WebRequest against real servers inside the test process: an httplib server started afresh
 * for each fixture test, a bare socket for exact wire bytes, a TLS server with its own
 * certificate, and local files. Each test builds a request, configures it, calls Send and polls
 * IsDone through WaitDone, because the transfer runs on a worker thread. Handlers that must stay
 * unfinished park on a Gate, so a test can act at a known point of the transfer. The worker, the
 * in-flight count and the default CA file are process-wide, so tests compare against a baseline or
 * restore what they set.
 */
#include "platform/web_request.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/loopback_socket.h"

namespace kx {
namespace {

using namespace std::chrono_literals;

// Waits for the worker to finish a transfer, bounded in time.
bool WaitDone(const WebRequest& r, std::chrono::milliseconds limit = 10s) {
    // The steady clock keeps the limit right even if the wall clock is adjusted during the wait.
    auto end = std::chrono::steady_clock::now() + limit;
    while (!r.IsDone() && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(1ms);
    // Asks once more after the loop, so a request that finishes just as the limit expires still
    // counts as done.
    return r.IsDone();
}

// A handler can hold its answer until the test lets it go.
class Gate {
public:
    // Announces the caller before blocking, which is what WaitForWaiter looks for. The 20 s cap
    // lets a handler thread go even if a failed test never opens the gate.
    void Wait() {
        std::unique_lock lock(m_mutex);
        ++m_waiting;
        m_cv.notify_all();
        // The wait releases the mutex, so WaitForWaiter and Open can take it while handlers are
        // parked here.
        m_cv.wait_for(lock, 20s, [&] { return m_open; });
    }
    // Returns true once a handler has reached Wait, even if that happened before this call, and
    // false when the limit passes first.
    bool WaitForWaiter(std::chrono::milliseconds limit = 10s) {
        std::unique_lock lock(m_mutex);
        return m_cv.wait_for(lock, limit, [&] { return m_waiting > 0; });
    }
    // The gate stays open for good: later calls to Wait return at once, and opening it twice does
    // no harm.
    void Open() {
        std::lock_guard lock(m_mutex);
        m_open = true;
        m_cv.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    // Counts arrivals and is not lowered when a waiter leaves, so it tells that a handler got
    // here, not that one is still parked.
    int m_waiting = 0;
    bool m_open = false;
};

// A loopback socket on a free port: listening (answers one request and records its head) or closed.
class RawServer {
public:
    explicit RawServer(bool listen) {
        m_fd = BindLoopbackSocket(m_port);
        // Binding and then closing yields a port number with no listener behind it, so connecting
        // to it is refused at once rather than timing out.
        if (!listen) {
            ::close(m_fd);
            // Tells the destructor that there is no descriptor left to shut down or close.
            m_fd = -1;
            return;
        }
        ::listen(m_fd, 1);
        m_thread = std::thread([this] {
            int c = ::accept(m_fd, nullptr, nullptr);
            if (c < 0) return;
            char buf[4096];
            // The head may arrive in several pieces, so reading goes on until the blank line that
            // ends it. Body bytes arriving in the same read land in m_head too.
            while (m_head.find("\r\n\r\n") == std::string::npos) {
                ssize_t n = ::recv(c, buf, sizeof buf, 0);
                // Zero means the peer closed its side and a negative value is an error. Either way
                // reading ends and the reply is still attempted.
                if (n <= 0) break;
                m_head.append(buf, static_cast<size_t>(n));
            }
            // Content-Length is 2 for the body "ok". The array also holds a terminating zero,
            // which the send leaves out by passing sizeof reply - 1.
            const char reply[] = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
            ::send(c, reply, sizeof reply - 1, 0);
            ::close(c);
        });
    }
    // The order matters: shutdown wakes a thread still blocked in accept on Linux, join waits for
    // it, and only then is the descriptor closed, so the thread cannot use a number that has
    // already been reused.
    ~RawServer() {
        if (m_fd >= 0) ::shutdown(m_fd, SHUT_RDWR);
        if (m_thread.joinable()) m_thread.join();
        if (m_fd >= 0) ::close(m_fd);
    }
    int Port() const { return m_port; }
    // The request head; read only after the request is done.
    const std::string& Head() const { return m_head; }

private:
    int m_fd = -1;
    int m_port = 0;
    std::thread m_thread;
    std::string m_head;
};

// Gives each test its own server, port, gate and temporary directory, so an opened gate or a
// leftover file does not reach the next test.
class WebRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_server.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("X-Answer", "42");
            res.set_content("hello world", "text/plain");
        });
        m_server.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            std::string headers;
            for (const char* h : {"Content-Type", "X-One", "Expect"})
                headers += std::string(h) + "=" + (req.has_header(h) ? req.get_header_value(h) : "<none>") + ";";
            res.set_header("X-Headers", headers);
            res.set_content(req.body, "application/octet-stream");
        });
        m_server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such thing", "text/plain");
        });
        m_server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(300000, 'b'), "application/octet-stream");
        });
        m_server.Get("/redirect", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
        // Does not answer until the gate opens, so a request to it stays in flight as long as the
        // test needs.
        m_server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            m_gate.Wait();
            res.set_content("late", "text/plain");
        });
        // Half the body at once, the rest once the gate opens.
        m_server.Get("/partial", [this](const httplib::Request&, httplib::Response& res) {
            // httplib calls the provider again until the announced size is reached. The first call
            // has offset 0 and writes 100000 bytes; the second has offset 100000, waits at the
            // gate and writes the remaining 100000.
            res.set_content_provider(kPartialSize, "application/octet-stream",
                                     [this](size_t offset, size_t, httplib::DataSink& sink) {
                                         if (offset > 0) m_gate.Wait();
                                         std::string bytes(offset > 0 ? kPartialSize - offset : kPartialSize / 2, 'p');
                                         return sink.write(bytes.data(), bytes.size());
                                     });
        });
        m_server.Get("/file", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(kFileSize, 'f'), "application/octet-stream");
        });
        m_server.set_keep_alive_max_count(1);  // lets stop() return without waiting out idle connections
        // The system picks a free port, which has to be known before Url can build addresses.
        // Binding is separate from listening so that this happens before the thread starts.
        m_port = m_server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(m_port, 0);
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        // stop() before the accept loop runs would be lost; wait for it, bounded.
        for (int i = 0; i < 5000 && !m_server.is_running(); ++i) std::this_thread::sleep_for(1ms);
        ASSERT_TRUE(m_server.is_running());
        // Process id and test name together keep parallel runs and different tests out of each
        // other's directories.
        m_dir = std::filesystem::temp_directory_path() /
                ("kx_web_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_dir);
    }

    void TearDown() override {
        // Must come first: a handler still parked at the gate would otherwise hold up the server's
        // shutdown until its 20 s wait ran out.
        m_gate.Open();
        m_server.stop();
        // listen_after_bind returns after stop, so the join ends. A std::thread destroyed while
        // still joinable would terminate the process.
        m_thread.join();
        std::filesystem::remove_all(m_dir);
    }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }

    static constexpr size_t kPartialSize = 200000;
    static constexpr size_t kFileSize = 65536;
    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
    Gate m_gate;
    std::filesystem::path m_dir;
};

TEST_F(WebRequestTest, GetDownloadsBodyAndHeaders) {
    auto r = WebRequest::Get(Url("/hello"));
    // Creating a request does not start it: it reports InProgress before Send as well, so Result
    // alone does not tell whether it was sent.
    EXPECT_FALSE(r.IsDone());
    EXPECT_EQ(r.Result(), WebRequestResult::InProgress);
    r.Send();
    ASSERT_TRUE(WaitDone(r));
    EXPECT_EQ(r.Result(), WebRequestResult::Success);
    EXPECT_EQ(r.ResponseCode(), 200);
    EXPECT_EQ(r.DownloadedText(), "hello world");
    EXPECT_EQ(r.GetResponseHeader("x-answer"), "42");
    EXPECT_EQ(r.Error(), "");
    EXPECT_EQ(r.DownloadedByteCount(), 11u);
    EXPECT_EQ(r.TotalByteCount(), 11);
}

TEST_F(WebRequestTest, PostSendsRawBytesContentTypeAndHeaders) {
    // The explicit length keeps the bytes after the embedded zero: 7 characters of JSON, the zero
    // and 0xff make 9. Without it the string would end at the zero.
    std::string body("{\"a\":1}\0\xff", 9);
    auto r = WebRequest::Post(Url("/echo"), body, "application/json");
    r.SetRequestHeader("X-One", "first");
    r.SetRequestHeader("x-one", "1");  // replaces, case-insensitively
    EXPECT_EQ(r.GetRequestHeader("X-ONE"), "1");
    // The content type given to Post is visible as an ordinary request header too.
    EXPECT_EQ(r.GetRequestHeader("Content-Type"), "application/json");
    EXPECT_EQ(r.UploadBytes(), body);
    r.Send();
    ASSERT_TRUE(WaitDone(r));
    EXPECT_EQ(r.Result(), WebRequestResult::Success);
    EXPECT_EQ(r.DownloadedBytes(), body);
    EXPECT_EQ(r.GetResponseHeader("X-Headers"), "Content-Type=application/json;X-One=1;Expect=<none>;");
}

TEST_F(WebRequestTest, HeaderWithEmptyValueGoesOnTheWire) {
    // The raw server is used because the check concerns the exact bytes of the head, not headers
    // already parsed by a library.
    RawServer raw(true);
    auto r = WebRequest::Post("http://127.0.0.1:" + std::to_string(raw.Port()) + "/", "{}", "application/json");
    r.SetRequestHeader("sid", "");
    r.SetRequestHeader("ot", "APP_INFO");
    r.Send();
    ASSERT_TRUE(WaitDone(r));
    EXPECT_EQ(r.DownloadedText(), "ok");
    // The line breaks on both sides prove a complete header line with nothing after the colon.
    // libcurl drops a custom header given as "name:" without a value, so an empty one needs its
    // special form.
    EXPECT_NE(raw.Head().find("\r\nsid:\r\n"), std::string::npos) << raw.Head();
    EXPECT_NE(raw.Head().find("\r\not: APP_INFO\r\n"), std::string::npos) << raw.Head();
}

TEST_F(WebRequestTest, FollowsRedirects) {
    auto r = WebRequest::Get(Url("/redirect"));
    r.Send();
    ASSERT_TRUE(WaitDone(r));
    // The status and body are those of the final answer from /hello; the redirect's own 3xx status
    // does not show.
    EXPECT_EQ(r.ResponseCode(), 200);
    EXPECT_EQ(r.DownloadedText(), "hello world");
}

TEST_F(WebRequestTest, HttpErrorStatusIsProtocolError) {
    auto r = WebRequest::Get(Url("/missing"));
    r.Send();
    ASSERT_TRUE(WaitDone(r));
    EXPECT_EQ(r.Result(), WebRequestResult::ProtocolError);
    EXPECT_EQ(r.ResponseCode(), 404);
    EXPECT_NE(r.Error().find("404"), std::string::npos) << r.Error();
    // An HTTP error still delivers its body, so callers can read the server's explanation.
    EXPECT_EQ(r.DownloadedText(), "no such thing");
}

TEST_F(WebRequestTest, RefusedConnectionIsConnectionError) {
    RawServer closed(false);
    auto r = WebRequest::Get("http://127.0.0.1:" + std::to_string(closed.Port()) + "/x");
    r.Send();
    ASSERT_TRUE(WaitDone(r));
    EXPECT_EQ(r.Result(), WebRequestResult::ConnectionError);
    EXPECT_FALSE(r.Error().empty());
    // No HTTP answer arrived, so the status stays 0, which tells this case from a ProtocolError.
    EXPECT_EQ(r.ResponseCode(), 0);
}

TEST_F(WebRequestTest, UnsupportedSchemeIsConnectionError) {
    auto r = WebRequest::Get("ftp://127.0.0.1/x");
    r.Send();
    ASSERT_TRUE(WaitDone(r));
    // There is no separate result for a scheme that is not accepted: the request still reaches
    // IsDone and reports ConnectionError.
    EXPECT_EQ(r.Result(), WebRequestResult::ConnectionError);
}

TEST_F(WebRequestTest, TimeOutIsConnectionError) {
    auto r = WebRequest::Get(Url("/slow"));
    // The limits must keep this order: the request gives up after 1 s, WaitDone after 10 s and the
    // gate after 20 s. With a longer time-out here, the test would stop waiting first.
    r.SetTimeout(1);
    r.Send();
    ASSERT_TRUE(WaitDone(r));
    EXPECT_EQ(r.Result(), WebRequestResult::ConnectionError);
    EXPECT_NE(r.Error().find("timed out"), std::string::npos) << r.Error();
}

TEST_F(WebRequestTest, AbortEndsAtOnceAndTheWorkerGoesOn) {
    // The count covers the whole process, so the test compares with a baseline instead of assuming
    // zero.
    const int idle = WebRequest::InFlightCount();
    auto r = WebRequest::Get(Url("/slow"));
    r.Send();
    // Send itself raises the count, so this holds before the worker has touched the request.
    EXPECT_EQ(WebRequest::InFlightCount(), idle + 1);
    // Makes sure the server is already handling the request, so the abort hits a transfer under
    // way and not one still queued.
    ASSERT_TRUE(m_gate.WaitForWaiter());
    r.Abort();
    // Checked without WaitDone on purpose: the request has to be finished by the time Abort
    // returns.
    EXPECT_TRUE(r.IsDone());
    EXPECT_EQ(r.Result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(r.Error(), "Request aborted");
    EXPECT_EQ(WebRequest::InFlightCount(), idle);

    // The first handler is still parked at the gate, so this succeeds only if the worker has let
    // go of the aborted transfer.
    auto next = WebRequest::Get(Url("/hello"));
    next.Send();
    ASSERT_TRUE(WaitDone(next));
    EXPECT_EQ(next.DownloadedText(), "hello world");
    EXPECT_EQ(WebRequest::InFlightCount(), idle);
    auto unsent = WebRequest::Get(Url("/hello"));
    // Aborting a request that was not sent must not lower the count, or it would fall below the
    // baseline.
    unsent.Abort();
    EXPECT_EQ(WebRequest::InFlightCount(), idle);
}

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

TEST_F(WebRequestTest, AbortedDownloadToFileNeverLandsInPlace) {
    const auto target = m_dir / "keep.bin";
    const auto part = m_dir / "keep.bin.part";
    // An earlier file at the target shows whether an aborted download replaces or damages it.
    std::ofstream(target) << "old data";
    auto r = WebRequest::Get(Url("/partial"));
    r.SetDownloadFile(target.string());
    r.Send();
    ASSERT_TRUE(m_gate.WaitForWaiter());
    auto end = std::chrono::steady_clock::now() + 10s;
    // The gate reports the second provider call, which can come before the client has received the
    // first 100000 bytes, so the test also waits for the client's own counter.
    while (r.DownloadedByteCount() < kPartialSize / 2 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(1ms);
    ASSERT_EQ(r.DownloadedByteCount(), kPartialSize / 2);
    EXPECT_TRUE(std::filesystem::exists(part));  // the first half went to the side file
    r.Abort();
    EXPECT_EQ(r.Error(), "Request aborted");
    // The side file has to be gone when Abort returns, not at some later moment on the worker.
    EXPECT_FALSE(std::filesystem::exists(part));
    m_gate.Open();  // the rest of the body is sent to a transfer that no longer exists
    // A further request gives the worker time to go on, so a late write or rename by the aborted
    // download would show in the checks below.
    auto next = WebRequest::Get(Url("/hello"));
    next.Send();
    ASSERT_TRUE(WaitDone(next));
    EXPECT_EQ(ReadText(target), "old data");
    EXPECT_FALSE(std::filesystem::exists(part));

    // Aborts racing the end of the transfer: either the abort came first and nothing lands, or
    // the download was complete and Abort changes nothing.
    std::filesystem::remove(target);
    // Which side wins depends on timing, so the race is repeated. Both outcomes are accepted, but
    // each has to be consistent.
    for (int i = 0; i < 30; ++i) {
        SCOPED_TRACE(i);
        auto d = WebRequest::Get(Url("/file"));
        d.SetDownloadFile(target.string());
        d.Send();
        auto until = std::chrono::steady_clock::now() + 10s;
        // Leaves the loop when all 65536 bytes are counted, close to the moment of the final
        // rename. It yields instead of sleeping so that Abort follows as soon as possible.
        while (d.DownloadedByteCount() < kFileSize && !d.IsDone() && std::chrono::steady_clock::now() < until)
            std::this_thread::yield();
        d.Abort();
        // The error text tells which side won: it is set only if the abort came before the
        // download completed.
        const bool wasAborted = d.Error() == "Request aborted";
        if (wasAborted) {
            EXPECT_FALSE(std::filesystem::exists(target));
        }
        auto after = WebRequest::Get(Url("/hello"));  // the worker has moved on once this is done
        after.Send();
        ASSERT_TRUE(WaitDone(after));
        if (wasAborted) {
            // Checked a second time because a rename still pending on the worker could have put
            // the file there after the first check.
            EXPECT_FALSE(std::filesystem::exists(target));
        } else {
            EXPECT_EQ(d.Result(), WebRequestResult::Success) << d.Error();
            EXPECT_EQ(std::filesystem::file_size(target), kFileSize);
        }
        EXPECT_FALSE(std::filesystem::exists(part));
        // The next round has to start without the target, otherwise its abort checks would find
        // this round's file.
        std::filesystem::remove(target);
    }
}

// Locals are destroyed in reverse order: g goes first while its handler is parked at the gate,
// then r, which was sent just before and still has its large body to upload. The worker must cope
// with both and then serve new requests.
TEST_F(WebRequestTest, DestroyingARequestInFlightIsSafe) {
    {
        auto r = WebRequest::Post(Url("/slow"), std::string(100000, 'p'), "text/plain");
        auto g = WebRequest::Get(Url("/slow"));
        g.Send();
        ASSERT_TRUE(m_gate.WaitForWaiter());
        r.Send();
    }
    m_gate.Open();
    // The vector moves its elements as it grows, so this also covers moving requests that are
    // already in flight.
    std::vector<WebRequest> many;
    for (int i = 0; i < 20; ++i) {
        many.push_back(WebRequest::Get(Url("/hello")));
        many.back().Send();
    }
    for (auto& r : many) {
        ASSERT_TRUE(WaitDone(r));
        EXPECT_EQ(r.DownloadedText(), "hello world");
    }
}

TEST_F(WebRequestTest, DownloadsToFileWithProgress) {
    auto target = (m_dir / "big.bin").string();
    auto r = WebRequest::Get(Url("/big"));
    r.SetDownloadFile(target);
    r.Send();
    ASSERT_TRUE(WaitDone(r));
    ASSERT_EQ(r.Result(), WebRequestResult::Success) << r.Error();
    // With a download file set, the body goes to disk and the in-memory text stays empty, while
    // the byte counters still advance.
    EXPECT_EQ(r.DownloadedText(), "");
    EXPECT_EQ(std::filesystem::file_size(target), 300000u);
    EXPECT_FALSE(std::filesystem::exists(target + ".part"));
    EXPECT_EQ(r.DownloadedByteCount(), 300000u);
    EXPECT_EQ(r.TotalByteCount(), 300000);
}

TEST_F(WebRequestTest, FailedDownloadLeavesTheExistingFileAlone) {
    auto target = (m_dir / "keep.bin").string();
    std::ofstream(target) << "good data";
    auto r = WebRequest::Get(Url("/missing"));
    r.SetDownloadFile(target);
    r.Send();
    ASSERT_TRUE(WaitDone(r));
    // A 404 answer does not count as the download: its body is kept in memory and the file already
    // at the target is not touched.
    EXPECT_EQ(r.Result(), WebRequestResult::ProtocolError);
    EXPECT_EQ(r.DownloadedText(), "no such thing");
    std::ifstream in(target);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::string kept((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(kept, "good data");
    EXPECT_FALSE(std::filesystem::exists(target + ".part"));
}

TEST_F(WebRequestTest, UnwritableDownloadFileIsDataProcessingError) {
    // Runs once over HTTP and once from a local file, since both must report an output file that
    // cannot be created in the same way. The parent directory of the output does not exist.
    for (const std::string& url : {Url("/hello"), (m_dir / "src.txt").string()}) {
        std::ofstream(m_dir / "src.txt") << "x";
        auto r = WebRequest::Get(url);
        r.SetDownloadFile((m_dir / "no such dir" / "out.bin").string());
        r.Send();
        ASSERT_TRUE(WaitDone(r));
        EXPECT_EQ(r.Result(), WebRequestResult::DataProcessingError) << url;
        EXPECT_NE(r.Error().find("download file"), std::string::npos) << r.Error();
    }
}

TEST_F(WebRequestTest, ReadsLocalFiles) {
    auto file = m_dir / "local file.txt";
    std::ofstream(file) << "local bytes";
    for (const std::string& url : {file.string(), "file://" + file.string(), "file://" +
                                                       (m_dir / "local%20file.txt").string()}) {
        SCOPED_TRACE(url);
        auto r = WebRequest::Get(url);
        r.Send();
        ASSERT_TRUE(WaitDone(r));
        EXPECT_EQ(r.Result(), WebRequestResult::Success) << r.Error();
        EXPECT_EQ(r.DownloadedText(), "local bytes");
    }
    auto copy = (m_dir / "copy.txt").string();
    auto c = WebRequest::Get("file://" + file.string());
    c.SetDownloadFile(copy);
    c.Send();
    ASSERT_TRUE(WaitDone(c));
    // "local bytes" is 11 bytes long, so the download file works for local sources too.
    EXPECT_EQ(std::filesystem::file_size(copy), 11u);

    for (const std::string& url : {(m_dir / "absent").string(), "file://" + (m_dir / "absent").string(),
                                   m_dir.string()}) {
        auto r = WebRequest::Get(url);
        r.Send();
        ASSERT_TRUE(WaitDone(r));
        // A missing file, given as path or URL, and a directory all end like a failed connection,
        // not as an empty success.
        EXPECT_EQ(r.Result(), WebRequestResult::ConnectionError) << url;
    }
}

TEST_F(WebRequestTest, RejectsUnsafeHeadersAndLateChanges) {
    auto r = WebRequest::Get(Url("/hello"));
    // A line break in the value would end the header early and add "Injected: 1" as a header of
    // its own.
    EXPECT_THROW(r.SetRequestHeader("X-Bad", "a\r\nInjected: 1"), InvalidArgumentError);
    EXPECT_THROW(r.SetRequestHeader("X Bad", "a"), InvalidArgumentError);
    EXPECT_THROW(r.SetRequestHeader("", "a"), InvalidArgumentError);
    r.Send();
    EXPECT_THROW(r.SetRequestHeader("X-Late", "a"), InvalidArgumentError);
    EXPECT_THROW(r.SetTimeout(3), InvalidArgumentError);
    // The calls after Send throw whether or not the transfer has finished by now, because what
    // counts is that the request was sent.
    EXPECT_THROW(r.Send(), InvalidArgumentError);
    ASSERT_TRUE(WaitDone(r));
    // The rejected calls leave no trace: the request still completes normally.
    EXPECT_EQ(r.Result(), WebRequestResult::Success);
}

// A self-signed certificate for 127.0.0.1, made fresh for the test.
struct TestCertificate {
    TestCertificate() {
        key = EVP_EC_gen("P-256");
        cert = X509_new();
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        // Valid from one minute ago until an hour from now, so a freshly made certificate is not
        // seen as not yet valid.
        X509_gmtime_adj(X509_getm_notBefore(cert), -60);
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        // Issuer and subject are the same name, which makes the certificate self-signed once its
        // own key signs it.
        X509_set_issuer_name(cert, name);
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        // The certificate is passed as both issuer and subject, matching the self-signed setup for
        // the extensions built below.
        X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
        // The URL names the host by address, so the certificate needs an IP entry among its
        // alternative names. CA:TRUE lets the same certificate serve as the CA bundle.
        for (auto [nid, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1"}, std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
            X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
            X509_add_ext(cert, ext, -1);
            // X509_add_ext stores a copy, so the extension made here still has to be freed.
            X509_EXTENSION_free(ext);
        }
        // Signing comes last because the signature covers all the fields above; a later change
        // would invalidate it.
        X509_sign(cert, key, EVP_sha256());
    }
    ~TestCertificate() {
        X509_free(cert);
        EVP_PKEY_free(key);
    }
    void WritePem(const std::string& path) const {
        std::FILE* f = std::fopen(path.c_str(), "w");
        PEM_write_X509(f, cert);
        std::fclose(f);
    }
    EVP_PKEY* key = nullptr;
    X509* cert = nullptr;
};

// Makes the same HTTPS request three times: with the system's CAs it must fail, with its own CA
// file it must succeed, and with the process-wide default it must succeed again. The first case
// shows that the later successes come from the supplied CA.
TEST(WebRequestTls, CertificatesAreAlwaysVerified) {
    TestCertificate certificate;
    httplib::SSLServer server(certificate.cert, certificate.key);
    server.set_keep_alive_max_count(1);
    server.Get("/secure", [](const httplib::Request&, httplib::Response& res) { res.set_content("secret", "text/plain"); });
    int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });
    for (int i = 0; i < 5000 && !server.is_running(); ++i) std::this_thread::sleep_for(1ms);
    auto ca = (std::filesystem::temp_directory_path() / ("kx_web_ca_" + std::to_string(::getpid()) + ".pem")).string();
    certificate.WritePem(ca);
    std::string url = "https://127.0.0.1:" + std::to_string(port) + "/secure";

    auto unknown = WebRequest::Get(url);
    unknown.Send();
    ASSERT_TRUE(WaitDone(unknown));
    EXPECT_EQ(unknown.Result(), WebRequestResult::ConnectionError);
    // The error has to name the certificate, so that a refused connection or another network
    // failure does not pass for a verification failure.
    EXPECT_NE(unknown.Error().find("certificate"), std::string::npos) << unknown.Error();

    auto trusted = WebRequest::Get(url);
    trusted.SetCaFile(ca);
    trusted.Send();
    ASSERT_TRUE(WaitDone(trusted));
    EXPECT_EQ(trusted.Result(), WebRequestResult::Success) << trusted.Error();
    EXPECT_EQ(trusted.DownloadedText(), "secret");

    // This setting outlives the request, so it is cleared again as soon as the transfer is done,
    // before the result is checked.
    WebRequest::SetDefaultCaFile(ca);
    auto byDefault = WebRequest::Get(url);
    byDefault.Send();
    ASSERT_TRUE(WaitDone(byDefault));
    WebRequest::SetDefaultCaFile("");
    EXPECT_EQ(byDefault.Result(), WebRequestResult::Success) << byDefault.Error();

    // The thread uses the local server by reference, so it has to be stopped and joined before the
    // server is destroyed.
    server.stop();
    thread.join();
    std::filesystem::remove(ca);
}

}  // namespace
}  // namespace kx
