// Test support for the content update: temporary app folders, content sources of a given
// version, built content, and running a routine to its end on the frame loop. Tests only.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "boot/aa_hot_update_manager.h"
#include "boot/aa_resources.h"
#include "foundation/coroutine_starter.h"
#include "platform/application.h"
#include "platform/catalog/content_builder.h"
#include "platform/engine.h"
#include "platform/file_util.h"

namespace Skarnel::testing {

namespace fs = std::filesystem;

inline kx::Routine SetWhenDone(kx::Routine routine, std::shared_ptr<bool> done) {
    co_await std::move(routine);
    *done = true;
}

// Steps frames until the routine ends (bounded by frames and by real time).
// Steps frames until the routine ends; bounded by real time, since the transfers are real.
inline bool RunToEnd(kx::Engine& engine, kx::Routine routine, int maxFrames = std::numeric_limits<int>::max()) {
    auto done = std::make_shared<bool>(false);
    KXCommon::CoroutineStarter::StartCoroutine(SetWhenDone(std::move(routine), done));
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (int i = 0; i < maxFrames && !*done && std::chrono::steady_clock::now() < deadline; ++i) engine.Step(1.0 / 60);
    return *done;
}

inline void WriteText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    ASSERT_TRUE(kx::FileUtil::WriteAtomic(path.string(), text));
}

inline std::string ReadText(const fs::path& path) { return kx::FileUtil::ReadAll(path.string()).value_or("<missing>"); }

// A temporary folder with the app's streaming, persistent and remote folders.
class CatalogFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        dir = fs::temp_directory_path() / ("kx_catalog_" + std::to_string(rd()) + std::to_string(rd()));
        streaming = dir / "streaming";
        persistent = dir / "persistent";
        remote = dir / "remote";
        fs::create_directories(persistent);
        fs::create_directories(remote);
        AAResources::Reset();
        AAHotUpdateManager::Reset();
        NewEngine();
    }
    void TearDown() override {
        engine.reset();
        AAResources::Reset();
        AAHotUpdateManager::Reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // A fresh process: new engine over the same folders, static state reset.
    void NewEngine() {
        engine.reset();
        AAResources::Reset();
        AAHotUpdateManager::Reset();
        engine = std::make_unique<kx::Engine>();
        engine->application().streamingAssetsPath = streaming.string();
        engine->application().persistentDataPath = persistent.string();
    }
    static std::string VersionInfo(int v) {
        return R"({"config_code":"c)" + std::to_string(v) + R"(","hot_res_version":")" + std::to_string(v) +
               R"(","content_version":"1.)" + std::to_string(v) + R"("})";
    }
    // Assets of content version v: the version record, a template and a blob of blobSize bytes.
    fs::path MakeSource(int v, size_t blobSize = 4096) { return MakeSource(v, blobSize, VersionInfo(v)); }
    // The same with the version record's text given; none leaves the record out.
    fs::path MakeSource(int v, size_t blobSize, const std::optional<std::string>& versionInfo) {
        fs::path src = dir / ("src" + std::to_string(v));
        fs::remove_all(src);
        if (versionInfo) WriteText(src / "AAInfo/_version_info.json", *versionInfo);
        WriteText(src / "Prefabs/AppLoadObjects.prefab.json", R"({"name":"AppLoadObjects"})");
        std::string blob(blobSize, '\0');
        for (size_t i = 0; i < blob.size(); ++i) blob[i] = static_cast<char>((i * 31 + static_cast<size_t>(v) * 7) & 0xff);
        WriteText(src / "Data/blob.bytes", blob);
        return src;
    }
    void Ship(int v = 0, size_t blobSize = 4096) {
        kx::ContentBuilder::Build(MakeSource(v, blobSize).string(), (streaming / "aa").string(),
                                  {"catalog_main", "{StreamingPath}/aa"});
    }
    // Builds version v under remote/v<v> and makes its catalog the current remote one.
    kx::ContentBuildResult Publish(int v, size_t blobSize = 4096) { return Publish(v, blobSize, VersionInfo(v)); }
    kx::ContentBuildResult Publish(int v, size_t blobSize, const std::optional<std::string>& versionInfo) {
        std::string sub = "v" + std::to_string(v);
        auto r = kx::ContentBuilder::Build(MakeSource(v, blobSize, versionInfo).string(), (remote / sub).string(),
                                           {"catalog_main", "{RemotePath}/" + sub});
        fs::copy_file(remote / sub / "catalog_main.json", remote / "catalog_main.json", fs::copy_options::overwrite_existing);
        fs::copy_file(remote / sub / "catalog_main.hash", remote / "catalog_main.hash", fs::copy_options::overwrite_existing);
        return r;
    }
    // The boot's content steps, as one process: history check, init, update.
    bool Boot(const std::string& remoteUrl, bool checkCatalogUpdates = true) {
        NewEngine();
        if (!RunToEnd(*engine, AAHotUpdateManager::CheckUpdateHistory())) { ADD_FAILURE() << "history"; return false; }
        if (!RunToEnd(*engine, AAHotUpdateManager::InitAsync(remoteUrl, nullptr, nullptr))) { ADD_FAILURE() << "init"; return false; }
        bool ok = RunToEnd(*engine, AAHotUpdateManager::CheckAndUpdateResources(checkCatalogUpdates));
        if (!ok) ADD_FAILURE() << "update did not end; log:\n" << AAResources::GetLog();
        return ok;
    }
    fs::path CatalogCache() const { return persistent / "ContentCatalogs"; }
    fs::path BundleCache() const { return persistent / "ContentBundles"; }

    fs::path dir, streaming, persistent, remote;
    std::unique_ptr<kx::Engine> engine;
};

}  // namespace Skarnel::testing
