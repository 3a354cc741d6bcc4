#include "boot/catalog_hybrid_content.h"

#include <gtest/gtest.h>

#include "boot/aa_resources.h"
#include "boot/testing/catalog_test_support.h"
#include "platform/app_settings.h"
#include "platform/code_loader.h"
#include "platform/type_registry.h"

namespace Skarnel::testing {
namespace {

// The catalog as the boot uses it, with the demo's test key in place of the key texture.
class TestKeyContent : public CatalogHybridContent {
public:
    std::string FindRRes() override { return "demo:kx-code-key"; }
};

class CatalogHybridContentTest : public CatalogFixture {
protected:
    // The demo's five signed and encrypted code modules, shipped in one bundle.
    void ShipCode() {
        fs::path src = dir / "code";
        WriteText(src / "AAInfo/_version_info.json", VersionInfo(0));
        for (const std::string& key : HybridUtil::hotfixDllFiles) {
            std::string file = key.substr(key.find('/') + 1) + ".bytes";
            fs::create_directories(src / "ExtensionRes");
            fs::copy_file(fs::path(KX_BINARY_DIR) / "demo/game" / file, src / "ExtensionRes" / file);
        }
        kx::ContentBuilder::Build(src.string(), (streaming / "aa").string(), {"catalog_main", "{StreamingPath}/aa"});
    }
    // Runs the code load with a loader of its own; the text of the error it ended with.
    std::string LoadCode() {
        kx::TypeRegistry types;
        kx::CodeLoader loader{types};
        std::string error;
        auto load = [](std::shared_ptr<HybridContent> content, kx::CodeLoader* l, std::string& e) -> kx::Routine {
            try {
                co_await HybridUtil::LoadHotfixDll(true, std::move(content), l);
            } catch (const std::exception& ex) {
                e = ex.what();
            }
        };
        EXPECT_TRUE(RunToEnd(*engine, load(std::make_shared<TestKeyContent>(), &loader, error)));
        return error;
    }
};

TEST_F(CatalogHybridContentTest, CodeModulesReadTheirBundleOnce) {
    ShipCode();
    ASSERT_TRUE(Boot("file://" + remote.string(), false));
    engine->settings().LoadFile((fs::path(KX_SOURCE_DIR) / "demo/app/settings.json").string());
    const size_t readsBefore = AAResources::Service().BundleReadCount();

    // A loader without the host's metadata refuses the set once every module was read and checked.
    const std::string error = LoadCode();
    EXPECT_NE(error.find("code module \"ExtensionRes/Extension_0\""), std::string::npos) << error;
    EXPECT_EQ(AAResources::Service().BundleReadCount() - readsBefore, 1u);
    EXPECT_EQ(AAResources::Service().LoadedBundleCount(), 0u);  // released once the set was done with
}

TEST_F(CatalogHybridContentTest, AnUnreadableCodeBundleReachesTheCallerWithItsReason) {
    ShipCode();
    ASSERT_TRUE(Boot("file://" + remote.string(), false));
    engine->settings().LoadFile((fs::path(KX_SOURCE_DIR) / "demo/app/settings.json").string());
    const fs::path bundle = streaming / "aa/bundles/ExtensionRes.bundle";
    ASSERT_TRUE(fs::exists(bundle));
    WriteText(bundle, "not the bundle");

    const std::string error = LoadCode();
    EXPECT_EQ(error, "code module \"ExtensionRes/Extension_0\": cannot be read from the content catalog: code asset "
                     "ExtensionRes/Extension_0 cannot be loaded: bundle " + bundle.string() + " does not match its SHA-256");
}

}  // namespace
}  // namespace Skarnel::testing
