// Request client costs. Codec: CPU per request through sign + encode + decode + parse against the
// same crypto, gzip and JSON calls made directly. Loopback: 1,000 requests in flight with frames
// stepped on real time against the same posts made with plain libcurl.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/app_settings.h"
#include "platform/base64.h"
#include "platform/crypto.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/gzip.h"
#include "platform/loopback_socket.h"
#include "request/data_compressor.h"
#include "request/request_signer.h"
#include "request/service_request.h"

namespace {

using namespace KXCommon;

struct BenchRecord {
    std::string version;
    int level = 0;
    std::vector<std::string> items;
};
KX_JSON_RECORD(BenchRecord, version, level, items)

const std::string kSignKey = "bench-sign-key";
const std::string kAesKey = "BenchAesKey01234";

class Params : public IRequestSignParameters {
public:
    std::string clientVersion() const override { return "1.4.2"; }
    int distChannelId() const override { return 10; }
    std::string operatingSystem() const override { return "android"; }
    std::string sessionId() const override { return "bench-session"; }
};

// A body and an answer whose record is about n bytes of JSON.
std::string Body(size_t n) {
    std::string body = R"({"opType":"BENCH","pad":")";
    body.append(n > body.size() + 2 ? n - body.size() - 2 : 0, 'x');
    return body + "\"}";
}

std::string AnswerJson(size_t n) {
    BenchRecord r{"2.0.1", 3, {}};
    size_t size = 0;
    for (int i = 0; size < n; ++i) {
        r.items.push_back("item-" + std::to_string(i * 7919));
        size += r.items.back().size() + 3;
    }
    return R"({"result":)" + kx::Json::ToJson(r) + R"(,"response":"","desc":""})";
}

void Configure(kx::Engine& engine) {
    engine.settings().Set("requestSignKey", kSignKey);
    engine.settings().Set("requestAesKey", kAesKey);
    ServiceRequest::defaultSigner = std::make_shared<RequestSigner>(std::make_shared<Params>());
    auto codec = std::make_shared<DataCompressor>();
    codec->Init();
    ServiceRequest::defaultCompressor = codec;
}

void BM_ClientCodec(benchmark::State& state) {
    kx::Engine engine;
    Configure(engine);
    std::string body = Body(static_cast<size_t>(state.range(0)));
    std::string answer = kx::Base64::Encode(kx::Gzip::Compress(AnswerJson(static_cast<size_t>(state.range(0)))));
    ServiceRequester<BenchRecord> requester;
    requester.postOpType = ServiceRequest::ParseOpType(body);
    for (auto _ : state) {
        auto request = requester.CreateWebRequest("http://127.0.0.1:1/plexoFB/option.do", body);
        auto parsed = ServiceRequest::ParseResponse<BenchRecord>(
            requester.DecompressData(requester.postOpType, answer, true));
        benchmark::DoNotOptimize(request.UploadBytes().data());
        benchmark::DoNotOptimize(parsed.result.items.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_ClientCodec)->Arg(1 << 10)->Arg(64 << 10);

void BM_DirectCodec(benchmark::State& state) {
    std::string body = Body(static_cast<size_t>(state.range(0)));
    std::string answer = kx::Base64::Encode(kx::Gzip::Compress(AnswerJson(static_cast<size_t>(state.range(0)))));
    for (auto _ : state) {
        std::string iv = kx::Crypto::RandomBytes(16);
        std::string wire = kx::Base64::Encode(iv + kx::Crypto::Aes128CbcEncrypt(body, kAesKey, iv));
        std::string pn = kx::Crypto::HexEncode(kx::Crypto::RandomBytes(8));
        std::string sig = kx::Crypto::HmacSha256Hex(
            kSignKey, "bench-session\nandroid\nBENCH\n1700000000\n" + pn + "\n1.4.2\n10\n" + kx::Crypto::Sha256Hex(wire));
        std::string json = kx::Gzip::Decompress(kx::Base64::Decode(answer));
        auto value = kx::Json::Parse(json);
        auto record = kx::Json::FromValue<BenchRecord>(value["result"]);
        benchmark::DoNotOptimize(sig.data());
        benchmark::DoNotOptimize(record.items.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_DirectCodec)->Arg(1 << 10)->Arg(64 << 10);

// A loopback server with a deep accept queue: reads one request, answers a fixed text, closes.
class FixedServer {
public:
    explicit FixedServer(std::string answer) : m_answer(std::move(answer)) {
        m_fd = kx::BindLoopbackSocket(m_port);
        ::listen(m_fd, 2048);
        for (int i = 0; i < 4; ++i) m_threads.emplace_back([this] { Serve(); });
    }
    ~FixedServer() {
        m_stop = true;
        ::shutdown(m_fd, SHUT_RDWR);
        for (auto& t : m_threads) t.join();
        ::close(m_fd);
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/plexoFB/option.do"; }

private:
    void Serve() {
        std::string reply = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(m_answer.size()) +
                            "\r\nConnection: close\r\n\r\n" + m_answer;
        char buf[16384];
        while (!m_stop) {
            int c = ::accept(m_fd, nullptr, nullptr);
            if (c < 0) return;
            std::string in;
            size_t need = std::string::npos;
            while (in.size() < need) {
                ssize_t n = ::recv(c, buf, sizeof buf, 0);
                if (n <= 0) break;
                in.append(buf, static_cast<size_t>(n));
                auto end = in.find("\r\n\r\n");
                if (need == std::string::npos && end != std::string::npos) {
                    size_t length = 0;
                    auto at = in.find("Content-Length: ");
                    if (at == std::string::npos) at = in.find("content-length: ");
                    if (at != std::string::npos && at < end) length = std::stoul(in.substr(at + 16));
                    need = end + 4 + length;
                }
            }
            ::send(c, reply.data(), reply.size(), MSG_NOSIGNAL);
            ::close(c);
        }
    }
    std::string m_answer;
    int m_fd = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::vector<std::thread> m_threads;
};

constexpr int kInFlight = 1000;

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void BM_ClientInFlight(benchmark::State& state) {
    FixedServer server(kx::Base64::Encode(kx::Gzip::Compress(AnswerJson(256))));
    kx::Engine engine;
    Configure(engine);
    auto origin = std::chrono::steady_clock::now();
    engine.SetRealtimeSource([origin] { return Seconds(origin); });
    std::string body = Body(1024);
    std::string url = server.Url();
    int64_t done = 0, failed = 0;
    for (auto _ : state) {
        int delivered = 0;
        for (int i = 0; i < kInFlight; ++i)
            ServiceRequest::Send<BenchRecord>(
                url, body, [&](int, const BenchRecord&) { ++delivered; },
                [&](int, const ServiceError&) { ++delivered, ++failed; });
        auto last = std::chrono::steady_clock::now();
        auto limit = last + std::chrono::seconds(60);
        while (delivered < kInFlight && std::chrono::steady_clock::now() < limit) {
            auto now = std::chrono::steady_clock::now();
            engine.Step(std::chrono::duration<double>(now - last).count());
            last = now;
        }
        done += delivered;
    }
    state.counters["requests_per_s"] = benchmark::Counter(static_cast<double>(done), benchmark::Counter::kIsRate);
    state.counters["failed"] = static_cast<double>(failed);
    ServiceRequest::defaultSigner = nullptr;
    ServiceRequest::defaultCompressor = nullptr;
}
BENCHMARK(BM_ClientInFlight)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_PlainCurlInFlight(benchmark::State& state) {
    FixedServer server(kx::Base64::Encode(kx::Gzip::Compress(AnswerJson(256))));
    std::string body = Body(1024);
    std::string wire = kx::Base64::Encode(kx::Crypto::RandomBytes(16) + kx::Crypto::Aes128CbcEncrypt(body, kAesKey, std::string(16, 'i')));
    curl_slist* headers = nullptr;
    for (const char* h : {"Content-Type: application/json", "Expect:", "encry: true", "sid: bench-session", "os: android",
                          "ot: BENCH", "ts: 1700000000", "pn: 0123456789abcdef", "ver: 1.4.2", "dcid: 10",
                          "sig: 00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff"})
        headers = curl_slist_append(headers, h);
    std::string url = server.Url();
    auto sink = +[](char*, size_t size, size_t n, void* out) {
        static_cast<std::string*>(out)->append(size * n, ' ');
        return size * n;
    };
    int64_t done = 0;
    for (auto _ : state) {
        CURLM* multi = curl_multi_init();
        std::vector<CURL*> easies;
        std::vector<std::string> answers(kInFlight);
        for (int i = 0; i < kInFlight; ++i) {
            CURL* e = curl_easy_init();
            curl_easy_setopt(e, CURLOPT_URL, url.c_str());
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, wire.data());
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(wire.size()));
            curl_easy_setopt(e, CURLOPT_HTTPHEADER, headers);
            curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, sink);
            curl_easy_setopt(e, CURLOPT_WRITEDATA, &answers[static_cast<size_t>(i)]);
            curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, 15000L);
            curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
            curl_multi_add_handle(multi, e);
            easies.push_back(e);
        }
        int running = 1;
        while (running) {
            curl_multi_perform(multi, &running);
            if (running) curl_multi_poll(multi, nullptr, 0, 100, nullptr);
        }
        for (CURL* e : easies) {
            curl_multi_remove_handle(multi, e);
            curl_easy_cleanup(e);
        }
        curl_multi_cleanup(multi);
        done += kInFlight;
    }
    curl_slist_free_all(headers);
    state.counters["requests_per_s"] = benchmark::Counter(static_cast<double>(done), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlainCurlInFlight)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
