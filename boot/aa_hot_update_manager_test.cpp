#include "boot/aa_hot_update_manager.h"

#include <gtest/gtest.h>

#include "boot/aa_resources.h"
#include "boot/catalog_test_support.h"
#include "boot/content_test_server.h"
#include "boot/repair_util.h"
#include "platform/crypto.h"
#include "platform/log.h"
#include "platform/preferences.h"

namespace Skarnel::testing {
namespace {

class ContentUpdateTest : public CatalogFixture {
protected:
    void SetUp() override {
        CatalogFixture::SetUp();
        Ship(0);
        server = std::make_unique<ContentTestServer>(remote.string());
    }
    void TearDown() override {
        server.reset();
        CatalogFixture::TearDown();
    }
    bool BootOnline(bool check = true) { return Boot(server->Url(), check); }
    std::string ShippedCatalog() const { return (streaming / "aa/catalog_main.json").string(); }
    std::string CopyOf(const std::string& hash) const { return (CatalogCache() / ("catalog_main_" + hash + ".json")).string(); }
    std::vector<std::string> Tries() const {
        std::vector<std::string> out;
        std::string log = AAResources::GetLog();
        for (size_t pos = 0; (pos = log.find("CheckAndUpdateRes ", pos)) != std::string::npos; ++pos) {
            auto end = log.find('\n', pos);
            std::string line = log.substr(pos, end - pos);
            if (line.find("rollback") == std::string::npos) out.push_back(line.substr(18));
        }
        return out;
    }
    // Two recorded catalogs (v1 older, v2 newer) and an empty bundle cache.
    std::pair<kx::ContentBuildResult, kx::ContentBuildResult> TwoRecords() {
        auto v1 = Publish(1);
        EXPECT_TRUE(BootOnline());
        auto v2 = Publish(2);
        EXPECT_TRUE(BootOnline());
        EXPECT_EQ(AAHotUpdateManager::updateHistory.records.size(), 2u);
        KXCommon::RepairUtil::TryClearAABundleCache(true);
        return {v1, v2};
    }

    std::unique_ptr<ContentTestServer> server;
};

TEST_F(ContentUpdateTest, NewCatalogIsDownloadedAndRecordedOnce) {
    auto v1 = Publish(1);
    ASSERT_TRUE(BootOnline());
    EXPECT_TRUE(AAHotUpdateManager::downloadDepSucceeded);
    EXPECT_EQ(AAHotUpdateManager::contentVersion, "1.1");
    EXPECT_EQ(AAHotUpdateManager::validHotResVersion, "1");
    EXPECT_EQ(AAHotUpdateManager::currCatalogCachePath, (CatalogCache() / "catalog_main.json").string());
    // The copies are byte-identical to what the server published, the preference exact.
    EXPECT_EQ(ReadText(CopyOf(v1.hash)), ReadText(remote / "catalog_main.json"));
    EXPECT_EQ(ReadText(CatalogCache() / ("catalog_main_" + v1.hash + ".hash")), v1.hash);
    EXPECT_EQ(kx::Preferences::GetString("kx_hot_update_history"),
              R"({"records":[{"hotResId":"catalog_main_1","catalogHashPathCache":"catalog_main_)" + v1.hash + R"(.hash"}]})");

    // Downloading the same catalog again (after a cache clear) adds no second record.
    KXCommon::RepairUtil::TryClearAABundleCache(true);
    ASSERT_TRUE(BootOnline());
    EXPECT_TRUE(AAHotUpdateManager::downloadDepSucceeded);
    EXPECT_NE(AAResources::GetLog().find("DownloadAllDeps Succeeded"), std::string::npos);
    EXPECT_EQ(AAHotUpdateManager::updateHistory.records.size(), 1u);

    // Nothing left to download: succeeded without a download, history unchanged.
    ASSERT_TRUE(BootOnline());
    EXPECT_TRUE(AAHotUpdateManager::downloadDepSucceeded);
    EXPECT_EQ(AAResources::GetLog().find("DownloadAllDeps"), std::string::npos);
    EXPECT_EQ(AAHotUpdateManager::updateHistory.records.size(), 1u);
}

TEST_F(ContentUpdateTest, RollsBackToTheOlderRecordWhenNewerOnesFail) {
    auto [v1, v2] = TwoRecords();
    std::string v1Copy = ReadText(CopyOf(v1.hash)), v2Copy = ReadText(CopyOf(v2.hash));
    Publish(3);
    server->SetFault("/v3/bundles/Data.bundle", Fault::NotFound);
    server->SetFault("/v2/bundles/Data.bundle", Fault::Corrupt);
    ASSERT_TRUE(BootOnline());
    EXPECT_EQ(Tries(), (std::vector<std::string>{"0", "1", "2"}));
    EXPECT_TRUE(AAHotUpdateManager::downloadDepSucceeded);
    EXPECT_EQ(AAHotUpdateManager::contentVersion, "1.1");
    EXPECT_EQ(AAHotUpdateManager::currCatalogCachePath, CopyOf(v1.hash));
    // The good copies are untouched and no half-downloaded file is left in the cache.
    EXPECT_EQ(ReadText(CopyOf(v1.hash)), v1Copy);
    EXPECT_EQ(ReadText(CopyOf(v2.hash)), v2Copy);
    for (const auto& e : fs::directory_iterator(BundleCache()))
        EXPECT_EQ(e.path().string().find(".download"), std::string::npos) << e.path();
    EXPECT_EQ(AAHotUpdateManager::updateHistory.records.size(), 2u);
}

TEST_F(ContentUpdateTest, EverythingFailingFallsBackToTheShippedCatalog) {
    auto [v1, v2] = TwoRecords();
    Publish(3);
    server->SetFault("/v3/bundles/Data.bundle", Fault::Drop);
    server->SetFault("/v2/bundles/Data.bundle", Fault::ShortBody);
    server->SetFault("/v1/bundles/Data.bundle", Fault::NotFound);
    ASSERT_TRUE(BootOnline());
    EXPECT_EQ(Tries(), (std::vector<std::string>{"0", "1", "2", "3"}));
    EXPECT_TRUE(AAHotUpdateManager::downloadDepSucceeded);
    EXPECT_EQ(AAHotUpdateManager::contentVersion, "1.0");
    EXPECT_EQ(AAHotUpdateManager::currCatalogCachePath, ShippedCatalog());

    // A broken shipped catalog too: the update fails and the result fields keep their values.
    WriteText(streaming / "aa/bundles/AAInfo.bundle", "junk");
    ASSERT_TRUE(BootOnline());
    EXPECT_FALSE(AAHotUpdateManager::downloadDepSucceeded);
    EXPECT_EQ(Tries(), (std::vector<std::string>{"0", "1", "2", "3"}));
}

TEST_F(ContentUpdateTest, BadRemoteInputRollsBackAndKeepsTheCachedCatalog) {
    auto v1 = Publish(1);
    ASSERT_TRUE(BootOnline());
    std::string cachedJson = ReadText(CatalogCache() / "catalog_main.json");
    std::string cachedHash = ReadText(CatalogCache() / "catalog_main.hash");
    struct Case {
        const char* name;
        std::function<void()> arrange;
    } cases[] = {
        {"junk hash", [&] { server->SetBody("/catalog_main.hash", "not a hash\x01"); }},
        {"catalog not matching its hash",
         [&] {
             server->SetBody("/catalog_main.json", "{}");
             server->SetBody("/catalog_main.hash", kx::Crypto::Md5Hex("another catalog"));
         }},
        {"malformed catalog",
         [&] {
             std::string bad = R"({"name":"catalog_main","assets":[{"key":"x","kind":"text","bundle":"../x.bundle"}]})";
             server->SetBody("/catalog_main.json", bad);
             server->SetBody("/catalog_main.hash", kx::Crypto::Md5Hex(bad));
         }},
        {"catalog missing", [&] { server->SetBody("/catalog_main.hash", std::string(32, 'a')); server->SetFault("/catalog_main.json", Fault::NotFound); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server->ClearFaults();
        c.arrange();
        ASSERT_TRUE(BootOnline());
        EXPECT_EQ(Tries(), (std::vector<std::string>{"0", "1"}));
        EXPECT_TRUE(AAHotUpdateManager::downloadDepSucceeded);
        EXPECT_EQ(AAHotUpdateManager::currCatalogCachePath, CopyOf(v1.hash));
        EXPECT_EQ(ReadText(CatalogCache() / "catalog_main.json"), cachedJson);
        EXPECT_EQ(ReadText(CatalogCache() / "catalog_main.hash"), cachedHash);
    }
}

TEST_F(ContentUpdateTest, ContentWithoutVersionRecordIsAFailedAttempt) {
    Publish(1, 4096, false);
    ASSERT_TRUE(BootOnline());
    EXPECT_EQ(Tries(), (std::vector<std::string>{"0", "1"}));
    EXPECT_TRUE(AAHotUpdateManager::downloadDepSucceeded);
    EXPECT_EQ(AAHotUpdateManager::contentVersion, "1.0");
    EXPECT_TRUE(AAHotUpdateManager::updateHistory.records.empty());
}

TEST_F(ContentUpdateTest, OfflineStartUsesTheNewestRecordWithoutAsking) {
    auto v1 = Publish(1);
    ASSERT_TRUE(BootOnline());
    size_t before = server->Requests().size();
    ASSERT_TRUE(BootOnline(false));
    EXPECT_EQ(server->Requests().size(), before);
    EXPECT_EQ(Tries(), (std::vector<std::string>{"1"}));
    EXPECT_TRUE(AAHotUpdateManager::downloadDepSucceeded);
    EXPECT_EQ(AAHotUpdateManager::currCatalogCachePath, CopyOf(v1.hash));
    EXPECT_EQ(AAHotUpdateManager::contentVersion, "1.1");
}

TEST_F(ContentUpdateTest, OfflineStartWithoutHistoryUsesTheShippedCatalog) {
    ASSERT_TRUE(Boot("http://127.0.0.1:1", false));
    EXPECT_EQ(Tries(), (std::vector<std::string>{"1"}));
    EXPECT_TRUE(AAHotUpdateManager::downloadDepSucceeded);
    EXPECT_EQ(AAHotUpdateManager::currCatalogCachePath, ShippedCatalog());
    EXPECT_EQ(AAHotUpdateManager::contentVersion, "1.0");
}

TEST_F(ContentUpdateTest, RefusedConnectionFallsBackToTheShippedCatalog) {
    ASSERT_TRUE(Boot("http://127.0.0.1:1"));
    EXPECT_EQ(Tries(), (std::vector<std::string>{"0", "1"}));
    EXPECT_TRUE(AAHotUpdateManager::downloadDepSucceeded);
    EXPECT_EQ(AAHotUpdateManager::currCatalogCachePath, ShippedCatalog());
}

TEST_F(ContentUpdateTest, ProgressIsReportedOncePerFrameAndNeverDecreases) {
    Publish(1, 256 * 1024);
    server->SetFault("/v1/bundles/Data.bundle", Fault::Throttle);
    NewEngine();
    ASSERT_TRUE(RunToEnd(*engine, AAHotUpdateManager::CheckUpdateHistory()));
    struct Report { std::int64_t frame; std::int64_t done, total; };
    std::vector<Report> reports;
    int begun = 0;
    ASSERT_TRUE(RunToEnd(*engine, AAHotUpdateManager::InitAsync(server->Url(), [&] { ++begun; },
                                                                [&](std::int64_t d, std::int64_t t) {
                                                                    reports.push_back({kx::Time::frameCount(), d, t});
                                                                })));
    ASSERT_TRUE(RunToEnd(*engine, AAHotUpdateManager::CheckAndUpdateResources(true)));
    EXPECT_TRUE(AAHotUpdateManager::downloadDepSucceeded);
    EXPECT_EQ(begun, 1);
    ASSERT_GT(reports.size(), 3u);
    for (size_t i = 1; i < reports.size(); ++i) {
        EXPECT_EQ(reports[i].frame, reports[i - 1].frame + 1);
        EXPECT_GE(reports[i].done, reports[i - 1].done);
        EXPECT_EQ(reports[i].total, reports[0].total);
        EXPECT_LE(reports[i].done, reports[i].total);
    }
    EXPECT_GE(reports[0].total, 256 * 1024);
}

TEST_F(ContentUpdateTest, RecordsOfAnotherCatalogArePrunedWithTheCacheClear) {
    auto v1 = Publish(1);
    ASSERT_TRUE(BootOnline());
    ASSERT_TRUE(fs::exists(BundleCache()));
    std::string own = R"({"hotResId":"catalog_main_1","catalogHashPathCache":"catalog_main_)" + v1.hash + R"(.hash"})";
    kx::Preferences::SetString("kx_hot_update_history",
                               R"({"records":[{"hotResId":"catalog_old_7","catalogHashPathCache":"catalog_old_)" +
                                   std::string(32, 'b') + R"(.hash"},{"hotResId":"catalog_mainx_2","catalogHashPathCache":"x.hash"},)" + own + "]}");
    kx::Preferences::Save();
    kx::LogCapture log;
    NewEngine();
    ASSERT_TRUE(RunToEnd(*engine, AAHotUpdateManager::CheckUpdateHistory()));
    EXPECT_TRUE(log.Contains(kx::LogLevel::Info, "[HUM] The hot update data of the previous version was cleaned successfully."));
    EXPECT_FALSE(fs::exists(BundleCache()));
    EXPECT_EQ(kx::Preferences::GetString("kx_hot_update_history"), R"({"records":[)" + own + "]}");

    // Nothing to remove: the preference is left exactly as it was written.
    std::string spaced = R"({ "records": [ )" + own + " ] }";
    kx::Preferences::SetString("kx_hot_update_history", spaced);
    kx::Preferences::Save();
    NewEngine();
    ASSERT_TRUE(RunToEnd(*engine, AAHotUpdateManager::CheckUpdateHistory()));
    EXPECT_EQ(kx::Preferences::GetString("kx_hot_update_history"), spaced);
}

TEST_F(ContentUpdateTest, CorruptOrHostileHistoryDoesNotStopTheBoot) {
    struct Case { const char* name; std::string history; const char* error; } cases[] = {
        {"not JSON", "{\"records\":[", "[HUM] The hot update history is unreadable"},
        {"path in copy name",
         R"({"records":[{"hotResId":"catalog_main_1","catalogHashPathCache":"../../catalog_main_)" + std::string(32, 'a') + R"(.hash"}]})",
         "[HUM] Skipped a history record with a bad copy name"},
        {"hash not hex",
         R"({"records":[{"hotResId":"catalog_main_1","catalogHashPathCache":"catalog_main_x.hash"}]})",
         "[HUM] Skipped a history record with a bad copy name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NewEngine();
        kx::Preferences::SetString("kx_hot_update_history", c.history);
        kx::Preferences::Save();
        kx::LogCapture log;
        ASSERT_TRUE(Boot("http://127.0.0.1:1", false));
        EXPECT_TRUE(log.Contains(kx::LogLevel::Error, c.error));
        EXPECT_TRUE(AAHotUpdateManager::downloadDepSucceeded);
        EXPECT_EQ(AAHotUpdateManager::currCatalogCachePath, ShippedCatalog());
    }
}

}  // namespace
}  // namespace Skarnel::testing
