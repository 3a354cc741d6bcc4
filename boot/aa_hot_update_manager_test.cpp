/*
 * Boots the content update end to end against a local content server and checks which catalog it
 * ends on, what it records and what it leaves on disk. A test publishes numbered content, arranges
 * faults or damaged state, runs a boot, then reads the static result fields of AAHotUpdateManager,
 * the log, the preferences and the cache folders. State on disk and in the preferences carries
 * over from one boot to the next within a test, and most scenarios build on that: an earlier
 * successful boot supplies the record that a later failing one rolls back to.
 */
#include "boot/aa_hot_update_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <optional>

#include "boot/aa_resources.h"
#include "boot/testing/catalog_test_support.h"
#include "boot/testing/content_test_server.h"
#include "boot/repair_util.h"
#include "platform/clock.h"
#include "platform/crypto.h"
#include "platform/log.h"
#include "platform/preferences.h"

namespace Skarnel::testing {
namespace {

// Each test starts with content 0 shipped in the package, which reports version 1.0, and a server
// over the remote folder. Content published as N reports version 1.N, so contentVersion tells
// which catalog won.
class ContentUpdateTest : public CatalogFixture {
protected:
    // The base goes first because the server is built from the remote path that the base fixture
    // provides.
    void SetUp() override {
        CatalogFixture::SetUp();
        Ship(0);
        server = std::make_unique<ContentTestServer>(remote.string());
    }
    // Reverse order of SetUp: the server is gone before the base takes down the folders it serves
    // from.
    void TearDown() override {
        server.reset();
        CatalogFixture::TearDown();
    }
    // With check false the server's address is still passed in, so a test can prove from the
    // request list that nothing was asked.
    bool BootOnline(bool check = true) { return Boot(server->Url(), check); }
    std::string ShippedCatalog() const { return (streaming / "aa/catalog_main.json").string(); }
    // Gives the catalog half of a recorded pair. The hash half has the same name with .hash in
    // place of .json.
    std::string CopyOf(const std::string& hash) const { return (CatalogCache() / ("catalog_main_" + hash + ".json")).string(); }
    // Lists the attempts of a boot in order, read from the log. The marker is 18 characters long
    // with its space, so "CheckAndUpdateRes 2" yields "2"; lines that mention a rollback are left
    // out. Attempt 0 is the remote catalog, 1 the newest record, 2 the one before it, and the
    // number after the last record is the shipped catalog. With two records the shipped catalog is
    // therefore 3, with none it is 1.
    std::vector<std::string> Tries() const {
        std::vector<std::string> out;
        std::string log = AAResources::GetLog();
        for (size_t pos = 0; (pos = log.find("CheckAndUpdateRes ", pos)) != std::string::npos; ++pos) {
            // On a last line without a newline end is npos; the length is then far too large and
            // substr cuts it at the end of the string.
            auto end = log.find('\n', pos);
            std::string line = log.substr(pos, end - pos);
            if (line.find("rollback") == std::string::npos) out.push_back(line.substr(18));
        }
        return out;
    }
    // Two recorded catalogs (v1 older, v2 newer) and an empty bundle cache.
    std::pair<kx::ContentBuildResult, kx::ContentBuildResult> TwoRecords() {
        // EXPECT is used here because the ASSERT macros return without a value and do not compile
        // in a function that returns one.
        auto v1 = Publish(1);
        EXPECT_TRUE(BootOnline());
        auto v2 = Publish(2);
        EXPECT_TRUE(BootOnline());
        EXPECT_EQ(AAHotUpdateManager::updateHistory.records.size(), 2u);
        // Without cached bundles each later attempt has to download again, so faults set on the
        // older versions take effect too.
        KXCommon::RepairUtil::TryClearAABundleCache(true);
        return {v1, v2};
    }

    // Created in SetUp after the base and released in TearDown before it.
    std::unique_ptr<ContentTestServer> server;
};

TEST_F(ContentUpdateTest, NewCatalogIsDownloadedAndRecordedOnce) {
    auto v1 = Publish(1);
    ASSERT_TRUE(BootOnline());
    EXPECT_TRUE(AAHotUpdateManager::downloadDepSucceeded);
    EXPECT_EQ(AAHotUpdateManager::contentVersion, "1.1");
    EXPECT_EQ(AAHotUpdateManager::validHotResVersion, "1");
    // A successful attempt 0 runs from the cached catalog itself. The copy named after the hash
    // becomes the current path only after a rollback.
    EXPECT_EQ(AAHotUpdateManager::currCatalogCachePath, (CatalogCache() / "catalog_main.json").string());
    // The copies are byte-identical to what the server published, the preference exact.
    EXPECT_EQ(ReadText(CopyOf(v1.hash)), ReadText(remote / "catalog_main.json"));
    // The hash file holds the bare hash, with no newline after it.
    EXPECT_EQ(ReadText(CatalogCache() / ("catalog_main_" + v1.hash + ".hash")), v1.hash);
    // The record stores the bare file name of the hash copy, not a path. The text is compared
    // whole, so field order and spacing count as well.
    EXPECT_EQ(kx::Preferences::GetString("kx_hot_update_history"),
              R"({"records":[{"hotResId":"catalog_main_1","catalogHashPathCache":"catalog_main_)" + v1.hash + R"(.hash"}]})");

    // Downloading the same catalog again (after a cache clear) adds no second record.
    KXCommon::RepairUtil::TryClearAABundleCache(true);
    ASSERT_TRUE(BootOnline());
    EXPECT_TRUE(AAHotUpdateManager::downloadDepSucceeded);
    // Shows that a download really took place, so the single record below comes from recognising
    // the duplicate and not from skipping the work.
    EXPECT_NE(AAResources::GetLog().find("DownloadAllDeps Succeeded"), std::string::npos);
    EXPECT_EQ(AAHotUpdateManager::updateHistory.records.size(), 1u);

    // Nothing left to download: succeeded without a download, history unchanged.
    ASSERT_TRUE(BootOnline());
    EXPECT_TRUE(AAHotUpdateManager::downloadDepSucceeded);
    // This relies on the log covering just the latest boot, as the previous one did log a
    // download.
    EXPECT_EQ(AAResources::GetLog().find("DownloadAllDeps"), std::string::npos);
    EXPECT_EQ(AAHotUpdateManager::updateHistory.records.size(), 1u);
}

TEST_F(ContentUpdateTest, RollsBackToTheOlderRecordWhenNewerOnesFail) {
    auto [v1, v2] = TwoRecords();
    std::string v1Copy = ReadText(CopyOf(v1.hash)), v2Copy = ReadText(CopyOf(v2.hash));
    Publish(3);
    // Attempt 0 is v3 and attempt 1 is v2, and both fail on the same bundle in different ways: one
    // is missing, the other arrives with wrong content. Attempt 2 is v1, which has no fault.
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
    // Still v1 and v2: the failed v3 was not added, and v2 keeps its record although its download
    // failed this time.
    EXPECT_EQ(AAHotUpdateManager::updateHistory.records.size(), 2u);
}

TEST_F(ContentUpdateTest, EverythingFailingFallsBackToTheShippedCatalog) {
    auto [v1, v2] = TwoRecords();
    Publish(3);
    // Three kinds of failure in one boot: v3 is attempt 0, v2 attempt 1, v1 attempt 2. That leaves
    // attempt 3, the shipped catalog with version 1.0.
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
    // The boot itself still runs to its end when no catalog works. The failure shows only in
    // downloadDepSucceeded, which is why that flag has to be checked separately.
    ASSERT_TRUE(BootOnline());
    EXPECT_FALSE(AAHotUpdateManager::downloadDepSucceeded);
    EXPECT_EQ(Tries(), (std::vector<std::string>{"0", "1", "2", "3"}));
}

TEST_F(ContentUpdateTest, BadRemoteInputRollsBackAndKeepsTheCachedCatalog) {
    auto v1 = Publish(1);
    ASSERT_TRUE(BootOnline());
    // Taken before the bad input, to show later that a rejected download replaces neither half of
    // the cached pair.
    std::string cachedJson = ReadText(CatalogCache() / "catalog_main.json");
    std::string cachedHash = ReadText(CatalogCache() / "catalog_main.hash");
    struct Case {
        const char* name;
        std::function<void()> arrange;
    } cases[] = {
        {"junk hash", [&] { server->SetBody("/catalog_main.hash", "not a hash\x01"); }},
        {"catalog not matching its hash",
         [&] {
             // The hash is well formed but belongs to other text, so the mismatch can only be
             // noticed after the catalog has been fetched.
             server->SetBody("/catalog_main.json", "{}");
             server->SetBody("/catalog_main.hash", kx::Crypto::Md5Hex("another catalog"));
         }},
        {"malformed catalog",
         [&] {
             // Here the hash does match, so the catalog has to be rejected for its content: the
             // bundle name climbs out of its folder, and no list of bundles comes with it.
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
        // Attempt 1 is the recorded v1, whose bundles are still cached from the first boot.
        EXPECT_EQ(Tries(), (std::vector<std::string>{"0", "1"}));
        EXPECT_TRUE(AAHotUpdateManager::downloadDepSucceeded);
        EXPECT_EQ(AAHotUpdateManager::currCatalogCachePath, CopyOf(v1.hash));
        EXPECT_EQ(ReadText(CatalogCache() / "catalog_main.json"), cachedJson);
        EXPECT_EQ(ReadText(CatalogCache() / "catalog_main.hash"), cachedHash);
    }
}

TEST_F(ContentUpdateTest, ContentWithoutReadableVersionRecordIsAFailedAttempt) {
    struct Case {
        const char* name;
        std::optional<std::string> record;  // none: the content has no version record
        const char* error;
    } cases[] = {
        {"missing", std::nullopt, "[HUM] Hot resources info file is missing!"},
        {"empty", "", "[HUM] Hot resources info file format error!"},
        {"not JSON", R"({"config_code":"c1","hot_res_version":)", "[HUM] Hot resources info file format error!"},
        {"not an object", R"(["1.1"])", "[HUM] Hot resources info file format error!"},
        {"fields of the wrong type", R"({"config_code":1,"hot_res_version":["1"],"content_version":"1.1"})",
         "[HUM] Hot resources info file format error!"},
    };
    int v = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new version for each case gives the check a new catalog to find every time.
        Publish(v++, 4096, c.record);
        kx::LogCapture log;
        ASSERT_TRUE(BootOnline());
        EXPECT_TRUE(log.Contains(kx::LogLevel::Error, c.error));
        // Attempt 1 is the shipped catalog here, not a record: the failed content is never
        // recorded, so the history stays empty from case to case.
        EXPECT_EQ(Tries(), (std::vector<std::string>{"0", "1"}));
        EXPECT_TRUE(AAHotUpdateManager::downloadDepSucceeded);
        EXPECT_EQ(AAHotUpdateManager::contentVersion, "1.0");
        EXPECT_EQ(AAHotUpdateManager::currCatalogCachePath, ShippedCatalog());
        EXPECT_TRUE(AAHotUpdateManager::updateHistory.records.empty());
    }
}

TEST_F(ContentUpdateTest, DownloadSizeThatCannotBeHadFailsTheAttempt) {
    auto v1 = Publish(1);
    ASSERT_TRUE(BootOnline());
    // v1 plus two bundles whose sizes add up past 64 bits. v1's own bundles are cached, so a
    // failed size taken as "nothing to download" would let this catalog pass.
    auto catalog = nlohmann::json::parse(ReadText(remote / "catalog_main.json"));
    // Each size is the largest signed 64-bit value and valid by itself. Only adding them up
    // overflows, so checking the sizes one by one would not catch it.
    for (std::string name : {"a", "b"}) {
        catalog["assets"].push_back({{"key", "Huge/" + name}, {"kind", "bytes"}, {"bundle", name + ".bundle"}});
        catalog["bundles"].push_back({{"name", name + ".bundle"},
                                      {"location", "{RemotePath}/huge/" + name + ".bundle"},
                                      {"size", std::numeric_limits<std::int64_t>::max()},
                                      {"sha256", std::string(64, '0')}});
    }
    std::string text = catalog.dump(1);
    // Catalog and hash are replaced together, so the catalog passes the hash check and the attempt
    // gets as far as computing the size.
    server->SetBody("/catalog_main.json", text);
    server->SetBody("/catalog_main.hash", kx::Crypto::Md5Hex(text));
    kx::LogCapture log;
    ASSERT_TRUE(BootOnline());
    EXPECT_TRUE(log.Contains(kx::LogLevel::Error, "[aa] Download size failed: "));
    // A failed size is logged as -1, which must stay distinct from 0, the value for nothing to
    // download.
    EXPECT_NE(AAResources::GetLog().find("CalcResLocs -1, "), std::string::npos);
    EXPECT_EQ(Tries(), (std::vector<std::string>{"0", "1"}));
    EXPECT_TRUE(AAHotUpdateManager::downloadDepSucceeded);
    EXPECT_EQ(AAHotUpdateManager::currCatalogCachePath, CopyOf(v1.hash));
    EXPECT_EQ(AAHotUpdateManager::updateHistory.records.size(), 1u);
    // The attempt has to stop at the size, before any of the huge bundles is requested.
    for (const auto& path : server->Requests()) EXPECT_EQ(path.find("/huge/"), std::string::npos) << path;
}

// Goes through three stages for each half of the pair: the copy cannot be written, the unrecorded
// catalog then fails to download, and finally the place is free and the record is made.
TEST_F(ContentUpdateTest, FailedCopyWriteLeavesNoHalfPairAndTheCatalogIsRecordedOnceFree) {
    auto v1 = Publish(1);
    ASSERT_TRUE(BootOnline());
    const std::string v1Json = ReadText(CopyOf(v1.hash));
    struct Case { const char* name; const char* blocked; } cases[] = {
        {"folder where the catalog copy goes", ".json"},
        {"folder where the hash copy goes", ".hash"},
    };
    int v = 2;
    // Hash of the newest recorded catalog, the one a rollback must land on. It moves on only after
    // the catalog of a case has been recorded.
    std::string newest = v1.hash;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto next = Publish(v);
        const std::string version = std::to_string(v++);
        const fs::path jsonCopy = CopyOf(next.hash), hashCopy = kx::SwapSuffix(jsonCopy.string(), ".json", ".hash");
        const fs::path blocked = kx::SwapSuffix(jsonCopy.string(), ".json", c.blocked);
        // A folder with a file in it takes the place of the copy, so the copy cannot be written
        // there. The file inside also shows whether the cleanup after the failure deletes things
        // it did not create.
        WriteText(blocked / "keep", "x");
        const std::string history = kx::Preferences::GetString("kx_hot_update_history");
        kx::LogCapture log;
        ASSERT_TRUE(BootOnline());
        // The boot goes on with the new content; nothing of the pair is left, nothing recorded.
        EXPECT_EQ(Tries(), (std::vector<std::string>{"0"}));
        EXPECT_TRUE(AAHotUpdateManager::downloadDepSucceeded);
        EXPECT_EQ(AAHotUpdateManager::contentVersion, "1." + version);
        EXPECT_TRUE(log.Contains(kx::LogLevel::Error, "[HUM] Catalog copy not recorded: "));
        // Asks for a regular file and not for mere existence, because one of the two names is the
        // blocking folder.
        EXPECT_FALSE(fs::is_regular_file(jsonCopy));
        EXPECT_FALSE(fs::is_regular_file(hashCopy));
        EXPECT_TRUE(fs::exists(blocked / "keep"));
        for (const auto& e : fs::directory_iterator(CatalogCache())) EXPECT_NE(e.path().extension(), ".tmp") << e.path();
        // A record without a complete pair behind it would send a later rollback to a catalog that
        // is not there, so the history must be exactly as before.
        EXPECT_EQ(kx::Preferences::GetString("kx_hot_update_history"), history);
        EXPECT_EQ(ReadText(CopyOf(v1.hash)), v1Json);

        // A failing download rolls back past the unrecorded catalog to the newest recorded one.
        server->SetFault("/v" + version + "/bundles/Data.bundle", Fault::NotFound);
        KXCommon::RepairUtil::TryClearAABundleCache(true);
        ASSERT_TRUE(BootOnline());
        EXPECT_EQ(Tries(), (std::vector<std::string>{"0", "1"}));
        // In the first case v2 is unrecorded and attempt 1 is v1. In the second v3 is unrecorded
        // and attempt 1 is v2, recorded at the end of the first case.
        EXPECT_EQ(AAHotUpdateManager::currCatalogCachePath, CopyOf(newest));

        // With the place free again the next download records the catalog.
        fs::remove_all(blocked);
        server->ClearFaults();
        // The catalog is already the cached one, so it is the emptied bundle cache that brings
        // about a download, and with it another chance to record.
        KXCommon::RepairUtil::TryClearAABundleCache(true);
        ASSERT_TRUE(BootOnline());
        EXPECT_EQ(ReadText(jsonCopy), ReadText(remote / "catalog_main.json"));
        EXPECT_EQ(ReadText(hashCopy), next.hash);
        ASSERT_FALSE(AAHotUpdateManager::updateHistory.records.empty());
        EXPECT_EQ(AAHotUpdateManager::updateHistory.records.back().hotResId, "catalog_main_" + version);
        EXPECT_EQ(AAHotUpdateManager::updateHistory.records.back().catalogHashPathCache, hashCopy.filename().string());
        newest = next.hash;
    }
    // v1 from the start plus v2 and v3, each recorded once in spite of the repeated boots.
    EXPECT_EQ(AAHotUpdateManager::updateHistory.records.size(), 3u);
}

TEST_F(ContentUpdateTest, CopyIsNotRecordedFromACachedCatalogThatIsNotWhole) {
    // Shipped content that downloads its bundles, the same as the remote one: with the cache
    // damaged the shipped catalog is used, the check finds nothing new and the bundles come in.
    Publish(5);
    fs::remove_all(streaming / "aa");
    fs::copy(remote / "v5", streaming / "aa", fs::copy_options::recursive);
    struct Case {
        const char* name;
        std::string hash;
        std::optional<std::string> catalog;
        const char* error;
    } cases[] = {
        {"hash not hex, naming a path", "../../" + std::string(26, 'a'), std::nullopt,
         "[HUM] Catalog copy not recorded: the cached hash is not 32 lowercase hex digits"},
        {"catalog not matching its hash", kx::Crypto::Md5Hex("another catalog"), "{}",
         "[HUM] Catalog copy not recorded: the cached catalog does not match its hash"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both caches start empty in each case, so the bundles must be downloaded and the step
        // that records the copy is reached with the damaged pair in place.
        fs::remove_all(CatalogCache());
        fs::remove_all(BundleCache());
        // The first hash is 6 characters of path plus 26 letters, 32 in all, so a check of length
        // alone would let it through. The hash becomes part of the copy's file name, so its
        // characters matter too. The second is proper hex but does not belong to the "{}" stored
        // beside it.
        WriteText(CatalogCache() / "catalog_main.hash", c.hash);
        if (c.catalog) WriteText(CatalogCache() / "catalog_main.json", *c.catalog);
        kx::LogCapture log;
        ASSERT_TRUE(BootOnline());
        EXPECT_EQ(Tries(), (std::vector<std::string>{"0"}));
        EXPECT_TRUE(AAHotUpdateManager::downloadDepSucceeded);
        EXPECT_EQ(AAHotUpdateManager::contentVersion, "1.5");
        EXPECT_TRUE(log.Contains(kx::LogLevel::Error, c.error));
        EXPECT_TRUE(AAHotUpdateManager::updateHistory.records.empty());
        // No file was written anywhere for it.
        std::vector<std::string> written;
        // Walks the whole persistent folder and not just the catalog cache, since a hash that
        // names a path could put a file elsewhere. Bundles and preferences are left out, as a boot
        // may change them.
        for (const auto& e : fs::recursive_directory_iterator(persistent)) {
            std::string rel = fs::relative(e.path(), persistent).generic_string();
            if (!rel.starts_with("ContentBundles") && rel != "prefs.json") written.push_back(rel);
        }
        std::sort(written.begin(), written.end());
        std::vector<std::string> want{"ContentCatalogs", "ContentCatalogs/catalog_main.hash"};
        // Appending keeps the list sorted, as .json comes after .hash, so it can be compared with
        // the sorted result directly.
        if (c.catalog) want.push_back("ContentCatalogs/catalog_main.json");
        EXPECT_EQ(written, want);
    }
}

TEST_F(ContentUpdateTest, OfflineStartUsesTheNewestRecordWithoutAsking) {
    auto v1 = Publish(1);
    ASSERT_TRUE(BootOnline());
    // The server stays up, so an unchanged count means that nothing was asked, not that asking
    // failed.
    size_t before = server->Requests().size();
    ASSERT_TRUE(BootOnline(false));
    EXPECT_EQ(server->Requests().size(), before);
    // There is no attempt 0 without the check: the boot begins at the newest record, whose bundles
    // are still cached.
    EXPECT_EQ(Tries(), (std::vector<std::string>{"1"}));
    EXPECT_TRUE(AAHotUpdateManager::downloadDepSucceeded);
    EXPECT_EQ(AAHotUpdateManager::currCatalogCachePath, CopyOf(v1.hash));
    EXPECT_EQ(AAHotUpdateManager::contentVersion, "1.1");
}

TEST_F(ContentUpdateTest, OfflineStartWithoutHistoryUsesTheShippedCatalog) {
    // With no records, attempt 1 is already the shipped catalog, and it succeeds without a
    // reachable server.
    ASSERT_TRUE(Boot("http://127.0.0.1:1", false));
    EXPECT_EQ(Tries(), (std::vector<std::string>{"1"}));
    EXPECT_TRUE(AAHotUpdateManager::downloadDepSucceeded);
    EXPECT_EQ(AAHotUpdateManager::currCatalogCachePath, ShippedCatalog());
    EXPECT_EQ(AAHotUpdateManager::contentVersion, "1.0");
}

TEST_F(ContentUpdateTest, RefusedConnectionFallsBackToTheShippedCatalog) {
    ASSERT_TRUE(Boot("http://127.0.0.1:1"));
    // Unlike the offline start, the check is on here, so the refused connection costs attempt 0
    // before the shipped catalog is used.
    EXPECT_EQ(Tries(), (std::vector<std::string>{"0", "1"}));
    EXPECT_TRUE(AAHotUpdateManager::downloadDepSucceeded);
    EXPECT_EQ(AAHotUpdateManager::currCatalogCachePath, ShippedCatalog());
}

TEST_F(ContentUpdateTest, ProgressIsReportedOncePerFrameAndNeverDecreases) {
    Publish(1, 256 * 1024);
    // Slows the large bundle down so that the download spans several frames and gives more than a
    // few reports.
    server->SetFault("/v1/bundles/Data.bundle", Fault::Throttle);
    NewEngine();
    // The three routines are run one by one instead of through Boot, so that the test can pass its
    // own callbacks. History comes first, then the callbacks, then the update.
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
    // Keeps the loop below from passing with nothing to compare.
    ASSERT_GT(reports.size(), 3u);
    for (size_t i = 1; i < reports.size(); ++i) {
        // Exactly one frame apart: two reports in one frame would fail, and so would a frame left
        // out.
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
    // The cache has to exist beforehand, or its absence after the pruning would prove nothing.
    ASSERT_TRUE(fs::exists(BundleCache()));
    std::string own = R"({"hotResId":"catalog_main_1","catalogHashPathCache":"catalog_main_)" + v1.hash + R"(.hash"})";
    // Two foreign records surround the rule: catalog_old_7 has another name altogether, while
    // catalog_mainx_2 begins with catalog_main and would survive a plain prefix comparison. Only
    // the record with catalog_main followed by the underscore belongs to this catalog.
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

// A history that cannot be read, or a record whose copy name is not the catalog name with a proper
// hash, is logged and passed over. The boot then goes on as if there were no record.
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
        // The check is off and nothing answers at this address, so the shipped catalog is the one
        // left to use.
        ASSERT_TRUE(Boot("http://127.0.0.1:1", false));
        EXPECT_TRUE(log.Contains(kx::LogLevel::Error, c.error));
        EXPECT_TRUE(AAHotUpdateManager::downloadDepSucceeded);
        EXPECT_EQ(AAHotUpdateManager::currCatalogCachePath, ShippedCatalog());
    }
}

}  // namespace
}  // namespace Skarnel::testing
