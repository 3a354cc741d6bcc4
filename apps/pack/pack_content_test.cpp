/*
 * Builds content folders from a small source tree through the kx-pack command line, then reads the
 * results back with the catalog, bundle and settings parsers. The hashes are recomputed from the
 * files on disk, so catalog, hash file and bundles are checked against each other.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "apps/pack/pack_command.h"
#include "platform/catalog/bundle_file.h"
#include "platform/catalog/catalog_data.h"
#include "platform/crypto.h"
#include "platform/file_util.h"

namespace fs = std::filesystem;

namespace {

class PackContentTest : public testing::Test {
protected:
    void SetUp() override {
        // The name holds only the process id, so tests in one process reuse the folder and depend
        // on it being removed before and after each of them.
        dir = fs::temp_directory_path() / ("kx_pack_content_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        // The four files cover a text asset, an object template, raw bytes and a top-level file,
        // spread over two folders and the root.
        Write("src/AAInfo/_version_info.json", R"({"content_version":"1.0"})");
        Write("src/Prefabs/AppLoadObjects.prefab.json", R"({"name":"AppLoadObjects"})");
        Write("src/Prefabs/Extra.bytes", std::string("\0\1", 2));
        Write("src/readme.txt", "top");
    }
    void TearDown() override { fs::remove_all(dir); }
    void Write(const std::string& rel, const std::string& text) {
        fs::create_directories((dir / rel).parent_path());
        ASSERT_TRUE(kx::FileUtil::WriteAtomic((dir / rel).string(), text));
    }
    std::string Read(const std::string& rel) { return kx::FileUtil::ReadAll((dir / rel).string()).value_or("<missing>"); }
    int Run(kx::pack::Args args) {
        out.str({});
        err.str({});
        return kx::pack::RunPack(args, out, err);
    }
    fs::path dir;
    std::ostringstream out, err;
};

TEST_F(PackContentTest, BuildsCatalogHashBundlesAndSettingsDeterministically) {
    // The same source is built twice into different folders, and the files must match byte for
    // byte, so neither the time nor the output path may get into them.
    ASSERT_EQ(Run({"content", (dir / "src").string(), (dir / "a").string()}), 0) << err.str();
    ASSERT_EQ(Run({"content", (dir / "src").string(), (dir / "b").string()}), 0) << err.str();
    for (const char* f : {"catalog_main.json", "catalog_main.hash", "settings.json", "bundles/AAInfo.bundle",
                          "bundles/Prefabs.bundle", "bundles/main.bundle"})
        EXPECT_EQ(Read(std::string("a/") + f), Read(std::string("b/") + f)) << f;
    std::string catalog = Read("a/catalog_main.json");
    EXPECT_EQ(Read("a/catalog_main.hash"), kx::Crypto::Md5Hex(catalog));
    auto data = kx::CatalogData::Parse(catalog);
    // The assets come in path order: AAInfo/_version_info, the template, Extra as bytes, and
    // readme.txt, which lands in main.bundle because it has no folder.
    ASSERT_EQ(data.assets.size(), 4u);
    EXPECT_EQ(data.assets[0].key, "AAInfo/_version_info");
    EXPECT_EQ(data.assets[1].kind, "template");
    EXPECT_EQ(data.assets[2].kind, "bytes");
    EXPECT_EQ(data.assets[3].bundle, "main.bundle");
    for (const auto& b : data.bundles) {
        // The catalog's SHA-256 is that of the whole bundle file as stored, and the location
        // starts with {RemotePath} because no --bundle-root was given.
        std::string bytes = Read("a/bundles/" + b.name);
        EXPECT_EQ(b.sha256, kx::Crypto::Sha256Hex(bytes));
        EXPECT_EQ(b.location, "{RemotePath}/bundles/" + b.name);
        EXPECT_NO_THROW(kx::BundleFile::Read(bytes));
    }
    auto settings = kx::CatalogSettings::Parse(Read("a/settings.json"));
    // The settings point to the catalog in streaming assets but to its hash under the remote path.
    EXPECT_EQ(settings.InternalIdOf("MainCatalog"), "{StreamingPath}/aa/catalog_main.json");
    EXPECT_EQ(settings.InternalIdOf("MainCatalogRemoteHash"), "{RemotePath}/catalog_main.hash");
}

TEST_F(PackContentTest, OptionsHelpAndBadInput) {
    ASSERT_EQ(Run({"content", "--name", "cat_x", "--bundle-root", "{StreamingPath}/aa", (dir / "src").string(), (dir / "c").string()}), 0);
    EXPECT_NE(Read("c/cat_x.json").find("{StreamingPath}/aa/bundles/main.bundle"), std::string::npos);
    EXPECT_EQ(Run({"--help"}), 0);
    EXPECT_NE(out.str().find("kx-pack content [--name NAME] [--bundle-root ROOT] SRC OUT"), std::string::npos);
    // A missing OUT is wrong usage and gives 2. A name with a path in it, or a source folder that
    // does not exist, gets past the argument parser and fails in the build with 1.
    EXPECT_EQ(Run({"content", (dir / "src").string()}), 2);
    EXPECT_EQ(Run({"content", "--name", "../x", (dir / "src").string(), (dir / "d").string()}), 1);
    EXPECT_EQ(Run({"content", (dir / "none").string(), (dir / "d").string()}), 1);
    // The broken template comes last because it makes any later build from this source fail.
    Write("src/Prefabs/Broken.prefab.json", "{");
    EXPECT_EQ(Run({"content", (dir / "src").string(), (dir / "d").string()}), 1);
    EXPECT_FALSE(fs::exists(dir / "d/catalog_main.json"));
}

}  // namespace
