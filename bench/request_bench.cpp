// Request client costs. Codec: CPU per request through sign + encode + decode + parse against the
// same crypto, gzip and JSON calls made directly. Loopback: 1,000 requests in flight with frames
// stepped on real time against the same posts made with plain libcurl and the same work per
// request; the client's prescribed waits are reported apart.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <thread>

#include "platform/app_settings.h"
#include "platform/base64.h"
#include "platform/crypto.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/gzip.h"
#include "platform/loopback_socket.h"
#include "platform/web_request.h"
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
    double waits = 0, network = 0;
    for (auto _ : state) {
        int delivered = 0;
        for (int i = 0; i < kInFlight; ++i)
            ServiceRequest::Send<BenchRecord>(
                url, body, [&](int, const BenchRecord&) { ++delivered; },
                [&](int, const ServiceError&) { ++delivered, ++failed; });
        const auto start = std::chrono::steady_clock::now();
        auto last = start;
        auto limit = last + std::chrono::seconds(60);
        // The prescribed waits: until the first transfer starts (the first-send delay), and from
        // the end of the last transfer to the last delivery (the poll interval, one delivery a frame).
        double sentAt = -1, transfersEndedAt = -1;
        while (delivered < kInFlight && std::chrono::steady_clock::now() < limit) {
            auto now = std::chrono::steady_clock::now();
            engine.Step(std::chrono::duration<double>(now - last).count());
            last = now;
            const int inFlight = kx::WebRequest::InFlightCount();
            if (sentAt < 0 && inFlight > 0) sentAt = Seconds(start);
            if (sentAt >= 0 && transfersEndedAt < 0 && inFlight == 0) transfersEndedAt = Seconds(start);
        }
        const double total = Seconds(start);
        if (transfersEndedAt < 0) transfersEndedAt = total;
        waits += std::max(sentAt, 0.0) + (total - transfersEndedAt);
        network += transfersEndedAt - std::max(sentAt, 0.0);
        done += delivered;
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["requests_per_s"] = benchmark::Counter(static_cast<double>(done), benchmark::Counter::kIsRate);
    state.counters["failed"] = static_cast<double>(failed);
    state.counters["prescribed_wait_ms"] = waits / runs * 1000;
    state.counters["transfers_ms"] = network / runs * 1000;
    if (failed) std::fprintf(stderr, "BM_ClientInFlight: %lld of %lld requests failed\n", static_cast<long long>(failed), static_cast<long long>(done));
    ServiceRequest::defaultSigner = nullptr;
    ServiceRequest::defaultCompressor = nullptr;
}
BENCHMARK(BM_ClientInFlight)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// Baseline: the same posts with plain libcurl and the same work per request: a fresh IV and
// nonce, the body encrypted and signed, each answer decoded and parsed as it arrives. A
// request that fails is counted and reported.
void BM_PlainCurlInFlight(benchmark::State& state) {
    FixedServer server(kx::Base64::Encode(kx::Gzip::Compress(AnswerJson(256))));
    const std::string body = Body(1024);
    const std::string url = server.Url();
    auto sink = +[](char* data, size_t size, size_t n, void* out) {
        static_cast<std::string*>(out)->append(data, size * n);
        return size * n;
    };
    int64_t done = 0, failed = 0;
    for (auto _ : state) {
        CURLM* multi = curl_multi_init();
        std::vector<std::string> answers(kInFlight);
        std::vector<curl_slist*> headers(kInFlight, nullptr);
        std::vector<std::string> wires(kInFlight);
        for (int i = 0; i < kInFlight; ++i) {
            const size_t k = static_cast<size_t>(i);
            const std::string iv = kx::Crypto::RandomBytes(16);
            wires[k] = kx::Base64::Encode(iv + kx::Crypto::Aes128CbcEncrypt(body, kAesKey, iv));
            const std::string pn = kx::Crypto::HexEncode(kx::Crypto::RandomBytes(8));
            const std::string ts = std::to_string(std::time(nullptr));
            const std::string sig = kx::Crypto::HmacSha256Hex(
                kSignKey, "bench-session\nandroid\nBENCH\n" + ts + "\n" + pn + "\n1.4.2\n10\n" + kx::Crypto::Sha256Hex(wires[k]));
            for (const std::string& h : {std::string("Content-Type: application/json"), std::string("Expect:"),
                                         std::string("encry: true"), std::string("sid: bench-session"), std::string("os: android"),
                                         std::string("ot: BENCH"), "ts: " + ts, "pn: " + pn, std::string("ver: 1.4.2"),
                                         std::string("dcid: 10"), "sig: " + sig})
                headers[k] = curl_slist_append(headers[k], h.c_str());
            CURL* e = curl_easy_init();
            curl_easy_setopt(e, CURLOPT_URL, url.c_str());
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, wires[k].data());
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(wires[k].size()));
            curl_easy_setopt(e, CURLOPT_HTTPHEADER, headers[k]);
            curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, sink);
            curl_easy_setopt(e, CURLOPT_WRITEDATA, &answers[k]);
            curl_easy_setopt(e, CURLOPT_PRIVATE, &answers[k]);
            curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, 15000L);
            curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
            curl_multi_add_handle(multi, e);
        }
        int running = 1, finished = 0;
        while (finished < kInFlight) {
            curl_multi_perform(multi, &running);
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
                if (msg->msg != CURLMSG_DONE) continue;
                ++finished;
                long status = 0;
                std::string* answer = nullptr;
                curl_easy_getinfo(msg->easy_handle, CURLINFO_RESPONSE_CODE, &status);
                curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &answer);
                bool ok = msg->data.result == CURLE_OK && status == 200;
                if (ok) {
                    try {
                        auto value = kx::Json::Parse(kx::Gzip::Decompress(kx::Base64::Decode(*answer)));
                        auto record = kx::Json::FromValue<BenchRecord>(value["result"]);
                        benchmark::DoNotOptimize(record.items.data());
                    } catch (const std::exception&) {
                        ok = false;
                    }
                }
                failed += !ok;
                curl_multi_remove_handle(multi, msg->easy_handle);
                curl_easy_cleanup(msg->easy_handle);
            }
            if (finished < kInFlight) curl_multi_poll(multi, nullptr, 0, 100, nullptr);
        }
        curl_multi_cleanup(multi);
        for (auto* h : headers) curl_slist_free_all(h);
        done += kInFlight;
    }
    state.counters["requests_per_s"] = benchmark::Counter(static_cast<double>(done), benchmark::Counter::kIsRate);
    state.counters["failed"] = static_cast<double>(failed);
    if (failed) std::fprintf(stderr, "BM_PlainCurlInFlight: %lld of %lld requests failed\n", (long long)failed, (long long)done);
}
BENCHMARK(BM_PlainCurlInFlight)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
