#include "platform/catalog/catalog_data.h"

#include <gtest/gtest.h>

#include "platform/errors.h"

namespace kx {
namespace {

const std::string kSha(64, 'a');

std::string Catalog(const std::string& bundleName, const std::string& sha, const std::string& size, const std::string& assetBundle) {
    return R"({"name":"c","assets":[{"key":"k","kind":"text","bundle":")" + assetBundle + R"(","dependencies":[]}],)"
           R"("bundles":[{"name":")" + bundleName + R"(","location":"{RemotePath}/b","size":)" + size + R"(,"sha256":")" + sha + R"("}]})";
}

TEST(CatalogData, ParsesAndLocatesAssetsThenBundles) {
    auto data = CatalogData::Parse(Catalog("x.bundle", kSha, "10", "x.bundle"));
    ResourceLocator locator("id", data, [](std::string_view id) { return "R" + std::string(id); });
    EXPECT_EQ(locator.Keys(), (std::vector<std::string>{"k", "x.bundle"}));
    const auto& k = locator.Locate("k");
    ASSERT_EQ(k.size(), 1u);
    ASSERT_EQ(k[0]->dependencies.size(), 1u);
    EXPECT_EQ(k[0]->dependencies[0]->internalId, "R{RemotePath}/b");
    EXPECT_TRUE(locator.Locate("x.bundle")[0]->isBundle);
    EXPECT_TRUE(locator.Locate("nothing").empty());
}

TEST(CatalogData, RefusesMalformedCatalogs) {
    struct Case { const char* name; std::string text; } cases[] = {
        {"not JSON", "{"},
        {"path in bundle name", Catalog("../x.bundle", kSha, "1", "../x.bundle")},
        {"name without .bundle", Catalog("x", kSha, "1", "x")},
        {"short SHA-256", Catalog("x.bundle", "abc", "1", "x.bundle")},
        {"upper-case SHA-256", Catalog("x.bundle", std::string(64, 'A'), "1", "x.bundle")},
        {"negative size", Catalog("x.bundle", kSha, "-1", "x.bundle")},
        {"unknown bundle", Catalog("x.bundle", kSha, "1", "y.bundle")},
        {"size not a number", Catalog("x.bundle", kSha, "\"1\"", "x.bundle")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(CatalogData::Parse(c.text), FormatError);
    }
}

TEST(CatalogData, HelpersTable) {
    EXPECT_EQ(SwapSuffix("/a.hash/x.hash", ".hash", ".json"), "/a.hash/x.json");
    EXPECT_EQ(SwapSuffix("/a.hash/x", ".hash", ".json"), "/a.hash/x");
    EXPECT_TRUE(IsMd5Hex("0123456789abcdef0123456789abcdef"));
    EXPECT_FALSE(IsMd5Hex("0123456789ABCDEF0123456789abcdef"));
    EXPECT_FALSE(IsMd5Hex("0123456789abcdef0123456789abcde"));
    for (const char* bad : {"", ".", "..", "a/b", "a\\b", "a b"}) EXPECT_FALSE(IsBareFileName(bad)) << bad;
    EXPECT_TRUE(IsBareFileName("catalog_main_0a.hash"));
}

TEST(CatalogSettings, FindsTheFirstLocationByItsFirstKey) {
    auto s = CatalogSettings::Parse(
        R"({"catalogLocations":[{"keys":["B","A"],"internalId":"b"},{"keys":["A"],"internalId":"a1"},{"keys":["A"],"internalId":"a2"}]})");
    EXPECT_EQ(s.InternalIdOf("A"), "a1");
    EXPECT_EQ(s.InternalIdOf("C"), "");
    EXPECT_THROW(CatalogSettings::Parse(R"({"catalogLocations":[{"keys":[],"internalId":"x"}]})"), FormatError);
}

}  // namespace
}  // namespace kx
