#include "boot/preload_const.h"

#include <gtest/gtest.h>

#include "boot/testing/boot_test_support.h"
#include "platform/app_settings.h"
#include "platform/errors.h"
#include "platform/resources.h"

namespace Skarnel {
namespace {

TEST(PreloadConst, TimestampsStayExactPast2038) {
    struct Case { std::int64_t ms; std::int64_t seconds; } cases[] = {
        {0, 0},
        {1999, 1},
        {2147483647000, 2147483647},
        {2147483648000, 2147483648},       // 2038-01-19 03:14:08 UTC
        {4102444800123, 4102444800},       // 2100-01-01
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ms);
        EXPECT_EQ(PreloadConst::SecondsSinceBegin(c.ms), c.seconds);
    }
}

TEST(PreloadConst, RequestTimestampsWithinOneSecondAreConsecutive) {
    testing::AppRun run({}, 2'200'000'000'400);  // after 2038
    PreloadConst::requestSn = 0;
    EXPECT_EQ(PreloadConst::UtcTimestamp(), 2'200'000'000);
    EXPECT_EQ(PreloadConst::GetUtcTimestampForHttpRequest(), 2'200'000'001);
    run.clock->Advance(500);
    EXPECT_EQ(PreloadConst::GetUtcTimestampForHttpRequest(), 2'200'000'002);
    EXPECT_EQ(PreloadConst::GetUtcTimestampForHttpRequest(), 2'200'000'003);
    run.clock->Advance(10'000);
    EXPECT_EQ(PreloadConst::GetUtcTimestampForHttpRequest(), 2'200'000'014);
    PreloadConst::requestSn = 0;
}

TEST(PreloadConst, AddressesComeFromTheSettings) {
    testing::AppRun run;
    auto& settings = kx::AppSettings::Current();
    settings.Set("plexo_id", "1234567890");
    settings.Set("backend_host", "api.example.test");
    settings.Set("notice_host", "cdn.example.test:8443");
    settings.Set("apple_store_link_prefix", "itms-apps://apps.apple.com/cn/app/");
    settings.Set("taptap_app_id", "998877");

    EXPECT_EQ(PreloadConst::GetRequestUrl(), "https://api.example.test/plexoFB/option.do");
    EXPECT_EQ(PreloadConst::GetMaintenanceNoticeAddr(), "https://cdn.example.test:8443/SkarnFile/stop/MaintenanceNotice.csv");
    EXPECT_EQ(PreloadConst::PLEXO_ID(), "1234567890");
    EXPECT_EQ(PreloadConst::GetAppleAppId(), "1234567890");
    EXPECT_EQ(PreloadConst::GetAppleStoreAppAddress(), "itms-apps://apps.apple.com/cn/app/id1234567890");
    EXPECT_EQ(PreloadConst::GetTapTapAppId(), "998877");

    settings.Set("realname_host", "verify.example.test");
    settings.Set("realname_host_test", "verify-test.example.test");
    EXPECT_EQ(PreloadConst::GetRealNameAuthUrl(false), "https://verify.example.test/plexoFB/option.do");
    EXPECT_EQ(PreloadConst::GetRealNameAuthUrl(true), "https://verify-test.example.test/plexoFB/option.do");

    PreloadConst::rollbackUrl = "https://test-backend.example.test/plexoFB/option.do";
    EXPECT_EQ(PreloadConst::GetRequestUrl(), PreloadConst::rollbackUrl);
    PreloadConst::rollbackUrl.clear();
    EXPECT_EQ(PreloadConst::GetRequestUrl(), "https://api.example.test/plexoFB/option.do");

    // A host with its own scheme keeps it (the local development server speaks plain HTTP).
    settings.Set("backend_host", "http://127.0.0.1:8080");
    settings.Set("notice_host", "http://127.0.0.1:8081");
    EXPECT_EQ(PreloadConst::GetRequestUrl(), "http://127.0.0.1:8080/plexoFB/option.do");
    EXPECT_EQ(PreloadConst::GetMaintenanceNoticeAddr(), "http://127.0.0.1:8081/SkarnFile/stop/MaintenanceNotice.csv");
}

TEST(PreloadConst, MissingHostSettingIsNamed) {
    testing::AppRun run;
    try {
        PreloadConst::GetRequestUrl();
        FAIL() << "no error";
    } catch (const kx::KeyNotFoundError& e) {
        EXPECT_NE(std::string(e.what()).find("backend_host"), std::string::npos);
    }
}

TEST(PreloadConst, Paths) {
    EXPECT_EQ(PreloadConst::CombineUIPrefabPath("PreloadView"), "UIPrefabs/PreloadView");
    EXPECT_EQ(PreloadConst::GetAppLoadObjectsPath(), "Prefabs/AppLoadObjects");
    EXPECT_EQ(PreloadConst::GetLoadingBgPath(), "UIPrefabs/Bg_Quillon_QT");
    EXPECT_EQ(PreloadConst::GetOS(), "android");
}

TEST(PreloadConst, FindRResReadsTheShippedTextureTheSameEveryTime) {
    testing::AppRun run;
    std::string key = PreloadConst::FindRRes();
    EXPECT_EQ(key.size(), 16u);
    EXPECT_EQ(key, "demo:kx-code-key");  // the demo's test key (demo/tools/make_dk_texture.py)
    EXPECT_EQ(PreloadConst::FindRRes(), key);
}

TEST(PreloadConst, FindRResWithoutAUsableTextureFails) {
    struct Case { const char* name; std::optional<std::string> bytes; const char* error; } cases[] = {
        {"missing", std::nullopt, "missing"},
        {"not an image", std::string("not a png"), "unreadable"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        kx::Engine engine;
        if (c.bytes) kx::Resources::RegisterText("DK", *c.bytes);
        try {
            PreloadConst::FindRRes();
            ADD_FAILURE() << "no error";
        } catch (const kx::IoError& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace Skarnel
