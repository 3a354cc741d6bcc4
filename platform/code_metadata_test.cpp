#include "platform/code_metadata.h"

#include <gtest/gtest.h>

using kx::LoadMetadataError;
using kx::MetadataMode;
using kx::MetadataRegistry;

namespace {
std::vector<uint8_t> Blob(const std::string& s) { return {s.begin(), s.end()}; }
}  // namespace

TEST(MetadataRegistry, RegisterReturnsErrorCodes) {
    struct Case { std::string blob; LoadMetadataError want; } cases[] = {
        {R"({"module":"Orvanta.UI.dll","provides":["Orvanta.UI"]})", LoadMetadataError::Ok},
        {R"({"module":"AppPreload.dll"})", LoadMetadataError::Ok},
        {"", LoadMetadataError::EmptyBlob},
        {"\x01\x02garbage", LoadMetadataError::Malformed},
        {R"(["module"])", LoadMetadataError::Malformed},
        {R"({"module":"A","provides":"B"})", LoadMetadataError::Malformed},
        {R"({"module":"A","provides":[1]})", LoadMetadataError::Malformed},
        {R"({"module":"A","needs":[""]})", LoadMetadataError::Malformed},
        {R"({"provides":["B"]})", LoadMetadataError::NoModuleName},
        {R"({"module":""})", LoadMetadataError::NoModuleName},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.blob);
        MetadataRegistry registry;
        EXPECT_EQ(registry.Register(Blob(c.blob), MetadataMode::SuperSet), c.want);
        EXPECT_EQ(registry.HasModule("A"), false);  // a refused blob provides nothing
    }
    EXPECT_STREQ(kx::ToString(LoadMetadataError::Malformed), "malformed blob");
}

TEST(MetadataRegistry, NeedsAreMetByEarlierRegistrations) {
    MetadataRegistry registry;
    kx::CodeMetadata ext{"Game.Ext1", {"Game.Level"}, {"Orvanta.UI", "Game.Core", "AppPreload.dll"}};
    EXPECT_EQ(registry.MissingNeeds(ext), (std::vector<std::string>{"Orvanta.UI", "Game.Core", "AppPreload.dll"}));

    // Superset: names the host may not hold are accepted as given, repeats add up.
    ASSERT_EQ(registry.Register(Blob(R"({"module":"Orvanta.UI.dll","provides":["Orvanta.UI","NotInHost"]})"),
                                MetadataMode::SuperSet), LoadMetadataError::Ok);
    ASSERT_EQ(registry.Register(Blob(R"({"module":"AppPreload.dll","provides":[]})"), MetadataMode::SuperSet),
              LoadMetadataError::Ok);
    EXPECT_TRUE(registry.Provides("NotInHost"));
    EXPECT_EQ(registry.MissingNeeds(ext), std::vector<std::string>{"Game.Core"});

    registry.Add({"Game.Ext0", {"Game.Core"}, {}});
    EXPECT_TRUE(registry.MissingNeeds(ext).empty());
    EXPECT_TRUE(registry.HasModule("Game.Ext0"));
    EXPECT_TRUE(registry.Provides("Game.Ext0"));
}
