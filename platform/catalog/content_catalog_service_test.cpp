#include "platform/catalog/content_catalog_service.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <random>

#include "platform/application.h"
#include "platform/catalog/content_builder.h"
#include "platform/crypto.h"
#include "platform/engine.h"
#include "platform/file_util.h"
#include "platform/object_template.h"

namespace kx {
namespace {
namespace fs = std::filesystem;

class ContentCatalogServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        dir = fs::temp_directory_path() / ("kx_service_" + std::to_string(rd()) + std::to_string(rd()));
        Write(dir / "src/AAInfo/_version_info.json", R"({"content_version":"1.0"})");
        Write(dir / "src/Prefabs/Box.prefab.json", R"({"name":"Box"})");
        Write(dir / "src/Scenes/Main.scene.json", R"({"name":"Main","roots":[{"name":"Root"}]})");
        Write(dir / "src/top.bytes", "raw");
        engine.application().streamingAssetsPath = (dir / "streaming").string();
        engine.application().persistentDataPath = (dir / "persistent").string();
    }
    void TearDown() override { fs::remove_all(dir); }
    static void Write(const fs::path& p, const std::string& text) {
        fs::create_directories(p.parent_path());
        ASSERT_TRUE(FileUtil::WriteAtomic(p.string(), text));
    }
    ContentBuildResult Ship(const std::string& root = "{StreamingPath}/aa") {
        return ContentBuilder::Build((dir / "src").string(), (dir / "streaming/aa").string(), {"catalog_main", root});
    }

    fs::path dir;
    Engine engine;
    ContentCatalogService service;
};

TEST_F(ContentCatalogServiceTest, LoadsShippedAssetsTemplatesAndScenes) {
    Ship();
    ASSERT_TRUE(service.Initialize().Succeeded());
    auto text = service.LoadAsset("AAInfo/_version_info");
    ASSERT_TRUE(text.Succeeded()) << text.OperationException();
    EXPECT_EQ(text.Result()->text(), R"({"content_version":"1.0"})");
    EXPECT_EQ(service.LoadAsset("top").Result()->data, "raw");
    auto box = service.LoadAsset("Prefabs/Box");
    ASSERT_TRUE(box.Succeeded());
    ASSERT_TRUE(box.Result()->tmpl);
    EXPECT_EQ(box.Result()->tmpl->Instantiate()->name(), "Box");
    EXPECT_EQ(service.LoadedBundleCount(), 3u);
    text.Release();
    box.Release();
    auto scene = service.LoadScene("Scenes/Main", LoadSceneMode::Single, true, 0);
    ASSERT_TRUE(scene.Succeeded()) << scene.OperationException();
    ASSERT_EQ(scene.Result().roots.size(), 1u);
    EXPECT_EQ(scene.Result().roots[0]->name(), "Root");
    service.UnloadScene(scene.Result());
    engine.Step(0.1);
    EXPECT_FALSE(scene.Result().roots[0]);

    auto missing = service.LoadAsset("nothing");
    EXPECT_EQ(missing.Status(), AsyncOperationStatus::Failed);
    EXPECT_EQ(missing.OperationException(), "no location for key \"nothing\"");
    EXPECT_FALSE(service.GetDownloadSize({"nothing"}).Succeeded());
}

TEST_F(ContentCatalogServiceTest, InitializeTakesTheCachedCatalogOnlyWhenWhole) {
    Ship();
    fs::path cache = dir / "persistent/ContentCatalogs";
    std::string other = R"({"name":"catalog_main","assets":[],"bundles":[]})";
    Write(cache / "catalog_main.json", other);
    Write(cache / "catalog_main.hash", Crypto::Md5Hex(other));
    ASSERT_TRUE(service.Initialize().Succeeded());
    EXPECT_TRUE(service.ResourceLocators().front()->Keys().empty());

    Write(cache / "catalog_main.hash", Crypto::Md5Hex("something else"));
    ASSERT_TRUE(service.Initialize().Succeeded());
    EXPECT_FALSE(service.ResourceLocators().front()->Keys().empty());

    // A shipped catalog that does not match its hash is refused.
    Write(dir / "streaming/aa/catalog_main.hash", std::string(32, '0'));
    EXPECT_FALSE(service.Initialize().Succeeded());
}

TEST_F(ContentCatalogServiceTest, CorruptedShippedBundleFailsTheLoadOnly) {
    Ship();
    ASSERT_TRUE(service.Initialize().Succeeded());
    std::string path = (dir / "streaming/aa/bundles/Prefabs.bundle").string();
    std::string bytes = *FileUtil::ReadAll(path);
    bytes[bytes.size() / 2] ^= 1;
    Write(path, bytes);
    auto box = service.LoadAsset("Prefabs/Box");
    EXPECT_FALSE(box.Succeeded());
    EXPECT_NE(box.OperationException().find("SHA-256"), std::string::npos);
    EXPECT_TRUE(service.LoadAsset("top").Succeeded());
}

TEST_F(ContentCatalogServiceTest, CacheClearIsRefusedWhileACachedBundleIsInUse) {
    auto built = Ship("http://127.0.0.1:1");
    ASSERT_TRUE(service.Initialize().Succeeded());
    EXPECT_GT(service.GetDownloadSize({"top"}).Result(), 0);
    EXPECT_FALSE(service.LoadAsset("top").Succeeded());
    // Put the bundle where a download would have left it.
    const auto& top = service.ResourceLocators().front()->Locate("top").front()->dependencies.front();
    Write(service.BundleCachePath() + "/" + top->sha256 + "_" + top->primaryKey,
          *FileUtil::ReadAll((dir / "streaming/aa/bundles/main.bundle").string()));
    EXPECT_EQ(service.GetDownloadSize({"top"}).Result(), 0);
    auto asset = service.LoadAsset("top");
    ASSERT_TRUE(asset.Succeeded()) << asset.OperationException();
    auto refused = service.ClearCache();
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.error(), "bundle " + service.BundleCachePath() + "/" + top->sha256 + "_" + top->primaryKey + " is in use");
    EXPECT_TRUE(fs::exists(service.BundleCachePath()));
    asset.Release();
    auto cleared = service.ClearCache();
    EXPECT_TRUE(cleared) << cleared.error();
    EXPECT_FALSE(fs::exists(service.BundleCachePath()));
}

TEST_F(ContentCatalogServiceTest, DownloadSizesBeyond64BitsAreRefused) {
    // Remote bundles whose stated sizes add up past the largest 64-bit size.
    nlohmann::json catalog = {{"name", "huge"}, {"assets", nlohmann::json::array()}, {"bundles", nlohmann::json::array()}};
    for (std::string name : {"a", "b"}) {
        catalog["assets"].push_back({{"key", name}, {"kind", "bytes"}, {"bundle", name + ".bundle"}});
        catalog["bundles"].push_back({{"name", name + ".bundle"},
                                      {"location", "http://127.0.0.1:1/" + name + ".bundle"},
                                      {"size", std::numeric_limits<std::int64_t>::max()},
                                      {"sha256", std::string(64, '0')}});
    }
    Write(dir / "huge.json", catalog.dump());
    ASSERT_TRUE(service.LoadContentCatalog((dir / "huge.json").string()).Succeeded());
    EXPECT_EQ(service.GetDownloadSize({"a"}).Result(), std::numeric_limits<std::int64_t>::max());
    auto size = service.GetDownloadSize({"a", "b"});
    EXPECT_EQ(size.Status(), AsyncOperationStatus::Failed);
    EXPECT_EQ(size.OperationException(), "the download size of the bundles does not fit in 64 bits");
    const auto& locator = *service.ResourceLocators().front();
    auto download = service.DownloadDependencies({locator.Locate("a").front(), locator.Locate("b").front()});
    EXPECT_EQ(download.Status(), AsyncOperationStatus::Failed);
    EXPECT_EQ(download.OperationException(), size.OperationException());
    EXPECT_FALSE(fs::exists(service.BundleCachePath()));
}

TEST_F(ContentCatalogServiceTest, HandlesThatOutliveTheServiceFailAndReleaseNothing) {
    Write(dir / "remote.json", nlohmann::json{{"name", "remote"},
                                              {"assets", {{{"key", "far"}, {"kind", "bytes"}, {"bundle", "far.bundle"}}}},
                                              {"bundles", {{{"name", "far.bundle"},
                                                            {"location", "http://127.0.0.1:1/far.bundle"},
                                                            {"size", 3},
                                                            {"sha256", std::string(64, '0')}}}}}
                                   .dump());
    Ship();
    auto owner = std::make_unique<ContentCatalogService>();
    ASSERT_TRUE(owner->Initialize().Succeeded());
    ASSERT_TRUE(owner->LoadContentCatalog((dir / "remote.json").string()).Succeeded());
    auto asset = owner->LoadAsset("top");
    ASSERT_TRUE(asset.Succeeded());
    LocationPtr far = owner->ResourceLocators().back()->Locate("far").front();
    auto download = owner->DownloadDependencies({far});  // pending until polled
    owner.reset();

    EXPECT_EQ(download.Status(), AsyncOperationStatus::Failed);
    EXPECT_EQ(download.OperationException(), "the content catalog service is gone");
    EXPECT_EQ(asset.Result()->data, "raw");  // what it loaded stays readable
    asset.Release();
    EXPECT_FALSE(asset.IsValid());
}

}  // namespace
}  // namespace kx
