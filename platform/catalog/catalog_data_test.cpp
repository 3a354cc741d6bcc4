/*
 * Exercises the catalog from JSON text to lookups by key. Small builders assemble catalogs so that
 * a failing case differs from a valid one in a single respect, and the tables expect FormatError
 * whether the streaming reader or the later value checks refuse the text. Other tests pin the
 * order of keys, the linking of assets to bundles and the small string helpers.
 */
#include "platform/catalog/catalog_data.h"

#include <gtest/gtest.h>

#include "platform/errors.h"

namespace kx {
namespace {

const std::string kSha(64, 'a');

// Splices its arguments into the JSON without escaping. size is inserted without quotes, so a
// caller can pass 10 for a number or "1" with its own quotes for a string.
std::string Catalog(const std::string& bundleName, const std::string& sha, const std::string& size, const std::string& assetBundle) {
    return R"({"name":"c","assets":[{"key":"k","kind":"text","bundle":")" + assetBundle + R"(","dependencies":[]}],)"
           R"("bundles":[{"name":")" + bundleName + R"(","location":"{RemotePath}/b","size":)" + size + R"(,"sha256":")" + sha + R"("}]})";
}

TEST(CatalogData, ParsesAndLocatesAssetsThenBundles) {
    auto data = CatalogData::Parse(Catalog("x.bundle", kSha, "10", "x.bundle"));
    // The resolver puts an "R" in front, which makes it visible below that a location went through
    // it.
    ResourceLocator locator("id", data, [](std::string_view id) { return "R" + std::string(id); });
    EXPECT_EQ(locator.Keys(), (std::vector<std::string>{"k", "x.bundle"}));
    const auto& k = locator.Locate("k");
    ASSERT_EQ(k.size(), 1u);
    ASSERT_EQ(k[0]->dependencies.size(), 1u);
    // The dependency is the bundle's own location, so it carries the resolved address and not the
    // bundle's name.
    EXPECT_EQ(k[0]->dependencies[0]->internalId, "R{RemotePath}/b");
    EXPECT_TRUE(locator.Locate("x.bundle")[0]->isBundle);
    EXPECT_TRUE(locator.Locate("nothing").empty());
}

TEST(CatalogData, RefusesMalformedCatalogs) {
    // Where a bundle name is bad, the asset names the same bundle, so the reference is consistent
    // and only the name can be the cause. A negative size gets through the reader and is refused
    // by the value checks.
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

TEST(CatalogData, ReadsFieldsInAnyOrderAndSkipsUnknownOnes) {
    // Fields out of order, dependencies before the key, unknown values of every shape, null
    // dependencies, a duplicated key (the last wins) and an asset listed under two keys.
    const std::string text = R"({"extra":{"a":[1,{"b":null}],"c":"d"},"bundles":[
        {"sha256":")" + kSha + R"(","size":12,"note":[[],{}],"location":"{RemotePath}/x","name":"x.bundle"},
        {"name":"y.bundle","location":"y","size":0,"sha256":")" + kSha + R"("}],
      "assets":[{"dependencies":["y.bundle","x.bundle"],"bundle":"x.bundle","kind":"bytes","key":"a","more":{"k":[true]}},
                {"key":"b","kind":"text","bundle":"y.bundle","dependencies":null},
                {"key":"a","kind":"text","bundle":"y.bundle","key":"a"}],
      "name":"first","name":"c"})";
    auto data = CatalogData::Parse(text);
    EXPECT_EQ(data.name, "c");
    ASSERT_EQ(data.assets.size(), 3u);
    EXPECT_EQ(data.assets[0].dependencies, (std::vector<std::string>{"y.bundle", "x.bundle"}));
    EXPECT_TRUE(data.assets[1].dependencies.empty());
    ASSERT_EQ(data.bundles.size(), 2u);
    EXPECT_EQ(data.bundles[0].size, 12);
    // Moving data selects the constructor that takes the catalog's strings over; the first test
    // covers the copying one.
    ResourceLocator locator("id", std::move(data), [](std::string_view id) { return std::string(id); });
    // The third asset repeats "a", so it adds a second location under that key and no new entry
    // here. Bundles follow in the order of the text.
    EXPECT_EQ(locator.Keys(), (std::vector<std::string>{"a", "b", "x.bundle", "y.bundle"}));
    ASSERT_EQ(locator.Locate("a").size(), 2u);
    EXPECT_EQ(locator.Locate("a")[0]->kind, AssetKind::Bytes);
    // The asset lists y.bundle and x.bundle and lives in x.bundle, so the result is x.bundle, then
    // y.bundle.
    EXPECT_EQ(locator.Locate("a")[0]->dependencies.size(), 2u);  // its own bundle once
    EXPECT_EQ(locator.Locate("a")[0]->internalId, "a");
}

TEST(CatalogData, RefusesFieldsOfTheWrongShape) {
    const std::string bundle = R"({"name":"x.bundle","location":"l","size":1,"sha256":")" + kSha + R"("})";
    // Has no "dependencies" field, so the valid catalog at the end also shows that the field may
    // be left out.
    const std::string asset = R"({"key":"k","kind":"text","bundle":"x.bundle"})";
    const auto with = [&](const std::string& assets, const std::string& bundles) {
        return R"({"name":"c","assets":)" + assets + R"(,"bundles":)" + bundles + "}";
    };
    // Most of these are refused by the reader while it streams. The unknown kind has the right
    // shape and fails only when the kind text is parsed. The size 18446744073709551615 still fits
    // an unsigned 64-bit number, so it tests the limit of the signed field.
    struct Case { const char* name; std::string text; } cases[] = {
        {"an array at the top", "[]"},
        {"a number at the top", "7"},
        {"no name", R"({"assets":[],"bundles":[]})"},
        {"name not a string", R"({"name":["c"],"assets":[],"bundles":[]})"},
        {"no assets", R"({"name":"c","bundles":[]})"},
        {"null bundles", R"({"name":"c","assets":[],"bundles":null})"},
        {"assets an object", with("{}", "[" + bundle + "]")},
        {"an asset that is a string", with(R"(["k"])", "[" + bundle + "]")},
        {"an asset without a kind", with(R"([{"key":"k","bundle":"x.bundle"}])", "[" + bundle + "]")},
        {"a key that is a number", with(R"([{"key":1,"kind":"text","bundle":"x.bundle"}])", "[" + bundle + "]")},
        {"dependencies an object", with(R"([{"key":"k","kind":"text","bundle":"x.bundle","dependencies":{}}])", "[" + bundle + "]")},
        {"a dependency that is a number", with(R"([{"key":"k","kind":"text","bundle":"x.bundle","dependencies":[1]}])", "[" + bundle + "]")},
        {"a bundle without a size", with("[" + asset + "]", R"([{"name":"x.bundle","location":"l","sha256":")" + kSha + R"("}])")},
        {"a fractional size", with("[" + asset + "]", R"([{"name":"x.bundle","location":"l","size":1.5,"sha256":")" + kSha + R"("}])")},
        {"a size beyond 64 bits", with("[" + asset + "]", R"([{"name":"x.bundle","location":"l","size":18446744073709551615,"sha256":")" + kSha + R"("}])")},
        {"cut off", with("[" + asset + "]", "[" + bundle + "]").substr(0, 60)},
        {"trailing garbage", with("[" + asset + "]", "[" + bundle + "]") + "x"},
        {"an unknown kind", with(R"([{"key":"k","kind":"sound","bundle":"x.bundle"}])", "[" + bundle + "]")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(CatalogData::Parse(c.text), FormatError);
    }
    // The counterpart to the table: the same pieces unaltered must parse, so the cases above fail
    // for what they change and not because of the shared parts.
    EXPECT_NO_THROW(CatalogData::Parse(with("[" + asset + "]", "[" + bundle + "]")));
}

TEST(CatalogData, HelpersTable) {
    // The folder also contains ".hash"; only the ending may change.
    EXPECT_EQ(SwapSuffix("/a.hash/x.hash", ".hash", ".json"), "/a.hash/x.json");
    EXPECT_EQ(SwapSuffix("/a.hash/x", ".hash", ".json"), "/a.hash/x");
    EXPECT_TRUE(IsMd5Hex("0123456789abcdef0123456789abcdef"));
    EXPECT_FALSE(IsMd5Hex("0123456789ABCDEF0123456789abcdef"));
    // One digit short, 31 instead of 32.
    EXPECT_FALSE(IsMd5Hex("0123456789abcdef0123456789abcde"));
    for (const char* bad : {"", ".", "..", "a/b", "a\\b", "a b"}) EXPECT_FALSE(IsBareFileName(bad)) << bad;
    EXPECT_TRUE(IsBareFileName("catalog_main_0a.hash"));
}

TEST(CatalogSettings, FindsTheFirstLocationByItsFirstKey) {
    auto s = CatalogSettings::Parse(
        R"({"catalogLocations":[{"keys":["B","A"],"internalId":"b"},{"keys":["A"],"internalId":"a1"},{"keys":["A"],"internalId":"a2"}]})");
    // The first location does list "A", but as its second key, so it is passed over. Of the two
    // that start with "A", the earlier one wins.
    EXPECT_EQ(s.InternalIdOf("A"), "a1");
    EXPECT_EQ(s.InternalIdOf("C"), "");
    EXPECT_THROW(CatalogSettings::Parse(R"({"catalogLocations":[{"keys":[],"internalId":"x"}]})"), FormatError);
}

}  // namespace
}  // namespace kx
