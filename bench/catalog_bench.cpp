// Content catalog: downloading 200 bundles of 256 KB from a loopback server against libcurl's
// multi interface with the same parallelism and work per bundle, and loading catalogs of
// 10,000 and 100,000 assets against parsing the same JSON alone, with the peak heap of each.
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <httplib.h>

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <new>
#include <thread>

#include "platform/application.h"
#include "platform/catalog/content_catalog_service.h"
#include "platform/crypto.h"
#include "platform/engine.h"
#include "platform/file_util.h"

namespace {
namespace fs = std::filesystem;

// Heap bytes in use and their peak, counted by this program's operator new and delete.
std::atomic<int64_t> g_heapBytes{0};
// Only rises while work runs; ReportPeak sets it back to the current use before each measurement.
std::atomic<int64_t> g_heapPeak{0};

// Adds the block's usable size, which may exceed the size asked for, and raises the peak if the
// new total passes it. A null p becomes bad_alloc here, so operator new needs no check of its own.
void CountAllocation(void* p) {
    if (!p) throw std::bad_alloc();
    const int64_t now = g_heapBytes += int64_t(malloc_usable_size(p));
    int64_t peak = g_heapPeak.load(std::memory_order_relaxed);
    // A failed exchange reloads peak, so the loop ends once another thread has stored a higher
    // one: with now 120 and peak 100, a rival's 130 makes the exchange fail and the condition
    // false.
    while (now > peak && !g_heapPeak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
    }
}

}  // namespace

// malloc(0) may return null, which would look like exhaustion, so a zero size asks for one byte.
// Memory that C libraries take straight from malloc is not counted.
void* operator new(size_t size) {
    void* p = std::malloc(size ? size : 1);
    CountAllocation(p);
    return p;
}
void* operator new[](size_t size) { return operator new(size); }
void operator delete(void* p) noexcept {
    if (!p) return;
    // The size must be read before free, and by the same function that CountAllocation uses;
    // otherwise the total would drift.
    g_heapBytes -= int64_t(malloc_usable_size(p));
    std::free(p);
}
void operator delete[](void* p) noexcept { operator delete(p); }
void operator delete(void* p, size_t) noexcept { operator delete(p); }
void operator delete[](void* p, size_t) noexcept { operator delete(p); }

namespace {

constexpr int kBundles = 200;
constexpr size_t kBundleSize = 256 * 1024;

// Loopback server and scratch folder shared by the benchmarks. The constructor's order matters:
// the port has to be bound before Url can build the catalog's addresses, and the server has to be
// running before a download starts.
struct Site {
    fs::path dir = fs::temp_directory_path() / ("kx_catalog_bench_" + std::to_string(::getpid()));
    httplib::Server server;
    std::thread thread;
    int port = 0;
    std::string catalogPath;
    std::string bundle;

    Site() {
        fs::create_directories(dir);
        bundle.resize(kBundleSize);
        // 131 is odd, so the low byte takes all 256 values before repeating: 0, 131, 6 (262 -
        // 256), 137 and so on.
        for (size_t i = 0; i < bundle.size(); ++i) bundle[i] = static_cast<char>(i * 131);
        // Every bundle number gets the same body, which is why one SHA-256 serves all the catalog
        // entries.
        server.Get(R"(/b/(\d+)\.bundle)", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(bundle, "application/octet-stream");
        });
        port = server.bind_to_any_port("127.0.0.1");
        // listen_after_bind blocks until stop() is called, hence the thread of its own.
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::yield();
        kx::CatalogData data;
        data.name = "bench";
        std::string sha = kx::Crypto::Sha256Hex(bundle);
        for (int i = 0; i < kBundles; ++i) {
            std::string name = std::to_string(i) + ".bundle";
            data.bundles.push_back({name, Url(i), static_cast<std::int64_t>(kBundleSize), sha});
            data.assets.push_back({"asset/" + std::to_string(i), "bytes", name, {}});
        }
        catalogPath = (dir / "bench.json").string();
        kx::FileUtil::WriteAtomic(catalogPath, kx::Json::ToJson(data));
    }
    ~Site() {
        // stop() makes the listening call return; joining first would wait forever. The folder
        // goes last, with everything the benchmarks wrote below it.
        server.stop();
        thread.join();
        fs::remove_all(dir);
    }
    std::string Url(int i) const { return "http://127.0.0.1:" + std::to_string(port) + "/b/" + std::to_string(i) + ".bundle"; }
};

// Built on first use and destroyed at program exit, so a run that selects no benchmark needing it
// starts no server.
Site& TheSite() {
    static Site site;
    return site;
}

void BM_ServiceDownload(benchmark::State& state) {
    auto& site = TheSite();
    kx::Engine engine;
    engine.application().persistentDataPath = (site.dir / "persistent").string();
    kx::ContentCatalogService service;
    if (!service.LoadContentCatalog(site.catalogPath).Succeeded()) state.SkipWithError("catalog");
    std::vector<kx::LocationPtr> all;
    for (const auto& key : service.ResourceLocators().front()->Keys())
        for (const auto& loc : service.ResourceLocators().front()->Locate(key)) all.push_back(loc);
    for (auto _ : state) {
        state.PauseTiming();
        // Emptied outside the timed part, so that each iteration fetches the bundles again instead
        // of finding them cached.
        service.ClearCache();
        state.ResumeTiming();
        auto op = service.DownloadDependencies(all);
        while (!op.IsDone()) std::this_thread::yield();
        if (!op.Succeeded()) state.SkipWithError(op.OperationException().c_str());
    }
    // One iteration moves 200 * 262,144 = 52,428,800 bytes, or 50 MiB.
    state.SetBytesProcessed(state.iterations() * kBundles * static_cast<int64_t>(kBundleSize));
}
// Wall time is what counts here, as the transfers go on while this thread merely waits.
BENCHMARK(BM_ServiceDownload)->Unit(benchmark::kMillisecond)->UseRealTime();

// curl expects the number of bytes taken, while fwrite returns items; the two agree because curl
// passes a size of 1.
size_t WriteFile(char* data, size_t size, size_t n, void* file) { return std::fwrite(data, size, n, static_cast<FILE*>(file)); }

// Baseline: plain libcurl multi with the same parallelism and the same work per bundle (to a
// file, read back, SHA-256 checked, renamed). At most that many transfers are handed to curl;
// a finished one is taken off at once and the next one added. A failed bundle is counted and
// reported.
void BM_CurlDownload(benchmark::State& state) {
    auto& site = TheSite();
    const fs::path out = site.dir / "curl";
    fs::create_directories(out);
    const std::string sha = kx::Crypto::Sha256Hex(site.bundle);
    int64_t failed = 0;
    struct Transfer {
        FILE* file = nullptr;
        fs::path path;
    };
    for (auto _ : state) {
        CURLM* multi = curl_multi_init();
        // Sized in full at the start: curl holds pointers to the elements, which a growing vector
        // would move.
        std::vector<Transfer> transfers(kBundles);
        int next = 0, active = 0;
        // Starts the next bundle in order; callers check next < kBundles first.
        const auto add = [&] {
            const int i = next++;
            auto& t = transfers[size_t(i)];
            t.path = out / (std::to_string(i) + ".bundle");
            t.file = std::fopen((t.path.string() + ".download").c_str(), "wb");
            CURL* e = curl_easy_init();
            curl_easy_setopt(e, CURLOPT_URL, site.Url(i).c_str());
            curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, WriteFile);
            curl_easy_setopt(e, CURLOPT_WRITEDATA, t.file);
            curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
            // A connection per bundle, as the service's requests have: reused keep-alive
            // connections to this server left curl idle for most of its wall time.
            curl_easy_setopt(e, CURLOPT_FORBID_REUSE, 1L);
            curl_multi_add_handle(multi, e);
            ++active;
        };
        while (next < kBundles && active < kx::ContentCatalogService::kMaxParallelDownloads) add();
        while (active > 0) {
            int running = 0;
            curl_multi_perform(multi, &running);
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
                if (msg->msg != CURLMSG_DONE) continue;
                Transfer* t = nullptr;
                long status = 0;
                // Both values, and the result in msg, must be read before the handle is removed,
                // since that invalidates the message.
                curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
                curl_easy_getinfo(msg->easy_handle, CURLINFO_RESPONSE_CODE, &status);
                // Closing flushes the buffered tail, without which the read-back could see a short
                // file.
                std::fclose(t->file);
                const std::string tmp = t->path.string() + ".download";
                auto bytes = kx::FileUtil::ReadAll(tmp);
                std::error_code ec;
                // CURLE_OK only means the transfer completed; an HTTP error page arrives that way
                // too, so the status is tested as well.
                if (msg->data.result == CURLE_OK && status == 200 && bytes && kx::Crypto::Sha256Hex(*bytes) == sha)
                    fs::rename(tmp, t->path, ec);
                else
                    ++failed;
                curl_multi_remove_handle(multi, msg->easy_handle);
                curl_easy_cleanup(msg->easy_handle);
                --active;
                if (next < kBundles) add();
            }
            // Sleeps until a socket is ready or 100 ms have passed, rather than spinning on
            // curl_multi_perform.
            if (active > 0) curl_multi_poll(multi, nullptr, 0, 100, nullptr);
        }
        curl_multi_cleanup(multi);
    }
    state.counters["failed"] = static_cast<double>(failed);
    if (failed) std::fprintf(stderr, "BM_CurlDownload: %lld bundles failed\n", static_cast<long long>(failed));
    state.SetBytesProcessed(state.iterations() * kBundles * static_cast<int64_t>(kBundleSize));
}
BENCHMARK(BM_CurlDownload)->Unit(benchmark::kMillisecond)->UseRealTime();

// Spreads the assets over 100 bundles and 50 groups, each asset also depending on the bundle after
// its own: asset 199 is in Group49 and bundle 99, and depends on bundle 0.
std::string BigCatalog(int assets) {
    kx::CatalogData data;
    data.name = "big";
    std::string sha(64, 'a');
    for (int b = 0; b < 100; ++b) data.bundles.push_back({std::to_string(b) + ".bundle", "{RemotePath}/" + std::to_string(b), 1, sha});
    for (int i = 0; i < assets; ++i)
        data.assets.push_back({"Assets/Group" + std::to_string(i % 50) + "/Item" + std::to_string(i), "text",
                               std::to_string(i % 100) + ".bundle", {std::to_string((i + 1) % 100) + ".bundle"}});
    return kx::Json::ToJson(data);
}

// The catalog file of n assets, written once.
const std::string& CatalogFile(int assets) {
    static std::map<int, std::string> paths;
    // A new entry starts as an empty string, which marks the file as not yet written. The
    // benchmark library may call a benchmark function several times, and map references stay valid
    // as other sizes are added.
    auto& path = paths[assets];
    if (path.empty()) {
        path = (TheSite().dir / ("big" + std::to_string(assets) + ".json")).string();
        kx::FileUtil::WriteAtomic(path, BigCatalog(assets));
    }
    return path;
}

// Peak heap of one run of work above what was in use before, with the file's size beside it.
template <class F>
void ReportPeak(benchmark::State& state, const std::string& path, F&& work) {
    // Anything still held from earlier work belongs in this baseline, so callers free it first.
    // With 10 MB in use before and a peak of 34 MB, peak_MB is 24; for a 6 MB file peak_per_file
    // is 4.
    const int64_t before = g_heapBytes.load();
    g_heapPeak = before;
    work();
    const double mb = 1024.0 * 1024.0;
    const double peak = double(g_heapPeak.load() - before) / mb;
    const double file = double(std::filesystem::file_size(path)) / mb;
    state.counters["peak_MB"] = peak;
    state.counters["file_MB"] = file;
    state.counters["peak_per_file"] = peak / file;
}

void BM_LoadCatalog(benchmark::State& state) {
    const std::string& path = CatalogFile(int(state.range(0)));
    kx::Engine engine;
    kx::ContentCatalogService service;
    for (auto _ : state) {
        // Keeps catalogs from piling up across iterations; the removal is part of the measured
        // time.
        service.RemoveAllResourceLocators();
        if (!service.LoadContentCatalog(path).Succeeded()) state.SkipWithError("catalog");
    }
    // Drops the last iteration's catalog so that the peak is that of a single load, which runs
    // once more outside the timing.
    service.RemoveAllResourceLocators();
    ReportPeak(state, path, [&] { service.LoadContentCatalog(path); });
}
BENCHMARK(BM_LoadCatalog)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Baseline: reading the file and parsing it into a JSON document, nothing more.
void BM_ParseCatalogJsonOnly(benchmark::State& state) {
    const std::string& path = CatalogFile(int(state.range(0)));
    for (auto _ : state) {
        auto text = kx::FileUtil::ReadAll(path);
        benchmark::DoNotOptimize(nlohmann::json::parse(*text));
    }
    // The file's text lives until the end of the full expression, so the peak covers text and
    // document together.
    ReportPeak(state, path, [&] { benchmark::DoNotOptimize(nlohmann::json::parse(*kx::FileUtil::ReadAll(path))); });
}
BENCHMARK(BM_ParseCatalogJsonOnly)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
