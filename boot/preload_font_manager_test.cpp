#include "boot/preload_font_manager.h"

#include <gtest/gtest.h>

#include "boot/testing/boot_test_support.h"
#include "platform/log.h"

namespace Skarnel {
namespace {

TEST(PreloadFontManager, BundlePathPerPlatform) {
    testing::AppRun run;
    run.engine.application().streamingAssetsPath = "/app/StreamingAssets";
    struct Case { const char* platform; const char* want; } cases[] = {
        {"Android", "/app/StreamingAssets/aa/Android/fonts_assets_preloadres.bundle"},
        {"IPhonePlayer", "/app/StreamingAssets/aa/iOS/fonts_assets_preloadres.bundle"},
        {"LinuxPlayer", "/app/StreamingAssets/aa/Android/fonts_assets_preloadres.bundle"},
    };
    for (const auto& c : cases) {
        run.engine.application().platform = c.platform;
        EXPECT_EQ(PreloadFontManager::GetFontBundlePath("fonts_assets_preloadres"), c.want) << c.platform;
    }
}

TEST(PreloadFontManager, LoadsOnceAndAgainAfterRelease) {
    testing::AppRun run;
    run.engine.application().streamingAssetsPath = std::string(KX_SOURCE_DIR) + "/demo/app/StreamingAssets";
    PreloadFontManager manager;
    auto font = manager.LoadFont().lock();
    ASSERT_TRUE(font);
    EXPECT_EQ(font->name, "PreloadFont");
    auto bundle = manager.fontBundle;
    EXPECT_EQ(manager.LoadFont().lock(), font);
    EXPECT_EQ(manager.fontBundle, bundle);  // not loaded twice

    manager.ReleaseFont();  // gone for the manager even while a caller still holds it
    EXPECT_FALSE(bundle->IsLoaded());
    EXPECT_TRUE(manager.LoadFont().lock());
    EXPECT_NE(manager.fontBundle, bundle);
    font.reset();
    manager.ReleaseFont();
    EXPECT_TRUE(manager.font.expired());
}

TEST(PreloadFontManager, MissingBundleGivesNoFont) {
    testing::AppRun run;
    run.engine.application().streamingAssetsPath = "/nonexistent";
    kx::LogCapture log;
    PreloadFontManager manager;
    EXPECT_TRUE(manager.LoadFont().expired());
    EXPECT_TRUE(log.Contains(kx::LogLevel::Error, "fonts_assets_preloadres.bundle cannot be read"));
    manager.ReleaseFont();
}

}  // namespace
}  // namespace Skarnel
