// Content catalog: downloading 200 bundles of 256 KB from a loopback server against libcurl's
// multi interface with the same parallelism, and loading a catalog of 10,000 assets against
// parsing the same JSON alone.
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <httplib.h>

#include <cstdio>
#include <filesystem>
#include <thread>

#include "platform/application.h"
#include "platform/catalog/content_catalog_service.h"
#include "platform/crypto.h"
#include "platform/engine.h"
#include "platform/file_util.h"

namespace {
namespace fs = std::filesystem;

constexpr int kBundles = 200;
constexpr size_t kBundleSize = 256 * 1024;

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
        for (size_t i = 0; i < bundle.size(); ++i) bundle[i] = static_cast<char>(i * 131);
        server.Get(R"(/b/(\d+)\.bundle)", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(bundle, "application/octet-stream");
        });
        port = server.bind_to_any_port("127.0.0.1");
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
        server.stop();
        thread.join();
        fs::remove_all(dir);
    }
    std::string Url(int i) const { return "http://127.0.0.1:" + std::to_string(port) + "/b/" + std::to_string(i) + ".bundle"; }
};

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
        service.ClearCache();
        state.ResumeTiming();
        auto op = service.DownloadDependencies(all);
        while (!op.IsDone()) std::this_thread::yield();
        if (!op.Succeeded()) state.SkipWithError(op.OperationException().c_str());
    }
    state.SetBytesProcessed(state.iterations() * kBundles * static_cast<int64_t>(kBundleSize));
}
BENCHMARK(BM_ServiceDownload)->Unit(benchmark::kMillisecond)->UseRealTime();

size_t WriteFile(char* data, size_t size, size_t n, void* file) { return std::fwrite(data, size, n, static_cast<FILE*>(file)); }

void BM_CurlDownload(benchmark::State& state) {
    auto& site = TheSite();
    fs::path out = site.dir / "curl";
    fs::create_directories(out);
    for (auto _ : state) {
        CURLM* multi = curl_multi_init();
        curl_multi_setopt(multi, CURLMOPT_MAX_TOTAL_CONNECTIONS, static_cast<long>(kx::ContentCatalogService::kMaxParallelDownloads));
        std::vector<FILE*> files;
        for (int i = 0; i < kBundles; ++i) {
            CURL* e = curl_easy_init();
            FILE* f = std::fopen((out / (std::to_string(i) + ".bundle")).c_str(), "wb");
            files.push_back(f);
            curl_easy_setopt(e, CURLOPT_URL, site.Url(i).c_str());
            curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, WriteFile);
            curl_easy_setopt(e, CURLOPT_WRITEDATA, f);
            curl_multi_add_handle(multi, e);
        }
        int running = 1;
        while (running) {
            curl_multi_perform(multi, &running);
            if (running) curl_multi_poll(multi, nullptr, 0, 100, nullptr);
        }
        CURLMsg* msg;
        int left;
        while ((msg = curl_multi_info_read(multi, &left))) {
            curl_multi_remove_handle(multi, msg->easy_handle);
            curl_easy_cleanup(msg->easy_handle);
        }
        curl_multi_cleanup(multi);
        for (FILE* f : files) std::fclose(f);
    }
    state.SetBytesProcessed(state.iterations() * kBundles * static_cast<int64_t>(kBundleSize));
}
BENCHMARK(BM_CurlDownload)->Unit(benchmark::kMillisecond)->UseRealTime();

std::string BigCatalog() {
    kx::CatalogData data;
    data.name = "big";
    std::string sha(64, 'a');
    for (int b = 0; b < 100; ++b) data.bundles.push_back({std::to_string(b) + ".bundle", "{RemotePath}/" + std::to_string(b), 1, sha});
    for (int i = 0; i < 10000; ++i)
        data.assets.push_back({"Assets/Group" + std::to_string(i % 50) + "/Item" + std::to_string(i), "text",
                               std::to_string(i % 100) + ".bundle", {std::to_string((i + 1) % 100) + ".bundle"}});
    return kx::Json::ToJson(data);
}

void BM_LoadCatalog10k(benchmark::State& state) {
    auto& site = TheSite();
    std::string path = (site.dir / "big.json").string();
    kx::FileUtil::WriteAtomic(path, BigCatalog());
    kx::Engine engine;
    kx::ContentCatalogService service;
    for (auto _ : state) {
        service.RemoveAllResourceLocators();
        if (!service.LoadContentCatalog(path).Succeeded()) state.SkipWithError("catalog");
    }
}
BENCHMARK(BM_LoadCatalog10k)->Unit(benchmark::kMillisecond);

void BM_ParseCatalog10kJsonOnly(benchmark::State& state) {
    auto& site = TheSite();
    std::string path = (site.dir / "big.json").string();
    kx::FileUtil::WriteAtomic(path, BigCatalog());
    for (auto _ : state) {
        auto text = kx::FileUtil::ReadAll(path);
        benchmark::DoNotOptimize(nlohmann::json::parse(*text));
    }
}
BENCHMARK(BM_ParseCatalog10kJsonOnly)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
