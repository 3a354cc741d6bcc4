#include "boot/hybrid_util.h"

#include <gtest/gtest.h>

#include <elf.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <thread>

#include "boot/xxtea.h"
#include "platform/app_settings.h"
#include "platform/application.h"
#include "platform/code_signature.h"
#include "platform/component.h"
#include "platform/engine.h"
#include "platform/errors.h"
#include "platform/log.h"
#include "platform/object_template.h"
#include "platform/resources.h"
#include "platform/type_registry.h"

namespace fs = std::filesystem;
using Skarnel::HybridUtil;

namespace {

constexpr const char* kCodeKey = "demo:kx-code-key";  // the demo's test key

std::vector<uint8_t> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << path;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string ReadText(const fs::path& path) {
    auto b = ReadBytes(path);
    return {b.begin(), b.end()};
}

const fs::path kDemoStreamingAssets = fs::path(KX_SOURCE_DIR) / "demo/app/StreamingAssets";

class FakeContent : public Skarnel::HybridContent {
public:
    FakeContent() {
        for (int i = 0; i < 5; ++i) {
            assets["ExtensionRes/Extension_" + std::to_string(i)] =
                ReadBytes(fs::path(KX_BINARY_DIR) / "demo/game" / ("Extension_" + std::to_string(i) + ".bytes"));
        }
    }
    HeldBytes LoadTextAssetBytes(const std::string& key) override {
        auto it = assets.find(key);
        if (it == assets.end()) throw kx::KeyNotFoundError("no asset under " + key);
        return std::make_shared<const std::string>(it->second.begin(), it->second.end());
    }
    std::string FindRRes() override {
        ++keyCalls;
        return key;
    }
    bool logEnabled() const override { return true; }
    std::string currCatalogCachePath() const override { return "/persistent/aa/catalog_3.json"; }
    kx::Routine LoadContentCatalogAsync(std::string path) override {
        co_await kx::NextFrame{};
        reloaded.push_back(path);
        if (catalogFails) throw kx::IoError("catalog " + path + " cannot be loaded");
    }

    std::map<std::string, std::vector<uint8_t>> assets;
    std::string key = kCodeKey;
    int keyCalls = 0;
    std::vector<std::string> reloaded;
    bool catalogFails = false;
};

struct Runner : kx::Component {};

class HybridUtilTest : public testing::Test {
protected:
    void SetUp() override {
        engine.application().streamingAssetsPath = kDemoStreamingAssets.string();
        engine.settings().LoadFile((fs::path(KX_SOURCE_DIR) / "demo/app/settings.json").string());
        runner = engine.CreateObject("runner")->AddComponent<Runner>();
    }

    // Runs a routine to its end, stepping frames (streaming assets arrive from the web request
    // worker, so frames go on for at most a few seconds); returns the text of the error it ended
    // with, prefixed "code load: " for a CodeLoadError.
    std::string RunToEnd(kx::Routine routine) {
        bool done = false;
        std::string error;
        auto wrapper = [](kx::Routine inner, bool& d, std::string& e) -> kx::Routine {
            try {
                co_await std::move(inner);
            } catch (const kx::CodeLoadError& ex) {
                e = std::string("code load: ") + ex.what();
            } catch (const std::exception& ex) {
                e = ex.what();
            }
            d = true;
        };
        runner->StartCoroutine(wrapper(std::move(routine), done, error));
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done && std::chrono::steady_clock::now() < limit) {
            engine.Step(1.0 / 60);
            std::this_thread::yield();
        }
        EXPECT_TRUE(done) << "routine did not end";
        return error;
    }

    void RegisterDemoMetadata(kx::CodeLoader& loader) {
        ASSERT_EQ(RunToEnd(HybridUtil::LoadMetadataForAOTAssemblies(content, &loader)), "");
    }

    kx::Engine engine;
    kx::Ref<Runner> runner;
    std::shared_ptr<FakeContent> content = std::make_shared<FakeContent>();
    kx::TypeRegistry types;
    kx::CodeLoader loader{types};
    kx::LogCapture log;
};

}  // namespace

TEST_F(HybridUtilTest, StreamingAssetAddresses) {
    struct Case { std::string root; std::string want; } cases[] = {
        {"/data/app/StreamingAssets", "file:///data/app/StreamingAssets/AppPreload.dll.bytes"},
        {"jar:file:///data/app/base.apk!/assets", "jar:file:///data/app/base.apk!/assets/AppPreload.dll.bytes"},
        {"http://127.0.0.1:8080/sa", "http://127.0.0.1:8080/sa/AppPreload.dll.bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.root);
        engine.application().streamingAssetsPath = c.root;
        EXPECT_EQ(HybridUtil::GetWebRequestPath("AppPreload.dll"), c.want);
    }
}

TEST_F(HybridUtilTest, RegistersShippedMetadataDecryptingOnlyAppPreload) {
    ASSERT_EQ(HybridUtil::aotMetaAssemblyFiles.size(), 15u);
    RegisterDemoMetadata(loader);
    EXPECT_EQ(log.Count(kx::LogLevel::Error), 0u);
    for (const auto& file : HybridUtil::aotMetaAssemblyFiles) EXPECT_TRUE(loader.metadata().HasModule(file)) << file;
    EXPECT_TRUE(loader.metadata().Provides("Skarnel.HybridUtil"));  // from the decrypted AppPreload blob
    EXPECT_EQ(content->keyCalls, 1);
}

TEST_F(HybridUtilTest, MetadataProblemsAreLoggedWithFileAndSkipped) {
    const fs::path dir = fs::temp_directory_path() / ("kx_hybrid_sa_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::copy(kDemoStreamingAssets, dir);
    fs::remove(dir / "Kx.Tween.dll.bytes");
    std::ofstream(dir / "Orvanta.UI.dll.bytes") << "{not json";
    std::ofstream(dir / "Kx.Json.dll.bytes") << R"({"provides":["Kx.Json"]})";
    engine.application().streamingAssetsPath = dir.string();

    RegisterDemoMetadata(loader);
    fs::remove_all(dir);

    const auto errors = log.Lines(kx::LogLevel::Error);
    ASSERT_EQ(errors.size(), 3u) << testing::PrintToString(errors);
    EXPECT_NE(errors[0].find("Orvanta.UI.dll"), std::string::npos);
    EXPECT_NE(errors[0].find("error code 2 (malformed blob)"), std::string::npos);
    EXPECT_NE(errors[1].find("Kx.Tween.dll"), std::string::npos);
    EXPECT_NE(errors[2].find("Kx.Json.dll"), std::string::npos);
    EXPECT_NE(errors[2].find("error code 3"), std::string::npos);
    for (const char* file : {"Orvanta.UI.dll", "Kx.Tween.dll", "Kx.Json.dll"}) EXPECT_FALSE(loader.metadata().HasModule(file));
    EXPECT_TRUE(loader.metadata().HasModule("Kx.Json.Lite.dll"));  // the rest still registers
    EXPECT_TRUE(loader.metadata().HasModule("AppPreload.dll"));
}

TEST_F(HybridUtilTest, AppPreloadMetadataUnderWrongKeyIsLogged) {
    content->key = "not the code key";
    RegisterDemoMetadata(loader);
    const auto errors = log.Lines(kx::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("AppPreload.dll"), std::string::npos);
    EXPECT_FALSE(loader.metadata().HasModule("AppPreload.dll"));
}

TEST_F(HybridUtilTest, LoadsDemoModulesInOrderAndHandsOver) {
    // The one test that registers the demo types with the process's registry, as the boot does.
    kx::CodeLoader processLoader(kx::TypeRegistry::Instance());
    RegisterDemoMetadata(processLoader);
    content->keyCalls = 0;

    ASSERT_EQ(RunToEnd(HybridUtil::LoadHotfixDll(true, content, &processLoader)), "");
    EXPECT_EQ(processLoader.loadedModules(), HybridUtil::hotfixDllFiles);
    EXPECT_EQ(content->keyCalls, 5);  // the key text is rebuilt for every module
    EXPECT_EQ(content->reloaded, std::vector<std::string>{"/persistent/aa/catalog_3.json"});
    EXPECT_TRUE(log.Contains(kx::LogLevel::Info,
                             "[aa] Hot update success, go to reload ContentCatalog, catalogPath=/persistent/aa/catalog_3.json."));

    auto tmpl = kx::ObjectTemplate::FromJson(R"({"name":"AppLoadObjects","components":[
        {"type":"Demo.Session","properties":{"m_PlayerName":"tester"}}, {"type":"Demo.Inventory"},
        {"type":"Demo.Level"}, {"type":"Demo.Hud"}, {"type":"Demo.GameMain","properties":{"m_QuitAfterFrames":3}}]})");
    auto root = tmpl->Instantiate();
    ASSERT_TRUE(root);
    engine.Step(1.0 / 60);
    EXPECT_TRUE(log.Contains(kx::LogLevel::Info, "[Game] The game code runs"));
    EXPECT_TRUE(log.Contains(kx::LogLevel::Info, "[Game] session of tester"));
    EXPECT_FALSE(engine.application().quitRequested);
    engine.Step(1.0 / 60);
    engine.Step(1.0 / 60);
    EXPECT_TRUE(engine.application().quitRequested);
}

TEST_F(HybridUtilTest, FlippedByteStopsTheLoadBeforeAnythingIsMapped) {
    RegisterDemoMetadata(loader);
    for (int i = 0; i < 5; ++i) {
        const std::string key = HybridUtil::hotfixDllFiles[i];
        SCOPED_TRACE(key);
        auto good = content->assets[key];
        for (size_t at : {size_t{6}, size_t{40}, good.size() / 2, good.size() - 1}) {
            content->assets[key][at] ^= 0x20;
            const std::string error = RunToEnd(HybridUtil::LoadHotfixDll(true, content, &loader));
            EXPECT_NE(error.find("code load: code module \"" + key + "\": refused: code signing:"), std::string::npos)
                << error;
            content->assets[key] = good;
        }
    }
    EXPECT_TRUE(loader.loadedModules().empty());
    EXPECT_TRUE(types.Names().empty());
    EXPECT_TRUE(content->reloaded.empty());
}

TEST_F(HybridUtilTest, LoadFailuresReachTheCaller) {
    RegisterDemoMetadata(loader);
    const auto plainImage = *Security::XXTEA::Decrypt(
        kx::CodeSignature::Open(content->assets["ExtensionRes/Extension_1"],
                                ReadText(fs::path(KX_SOURCE_DIR) / "demo/keys/test_code_signing.pub")),
        kCodeKey);
    struct Case {
        std::string name;
        std::function<void(FakeContent&, kx::Engine&)> spoil;
        std::string want;
    } cases[] = {
        {"missing asset", [](FakeContent& c, kx::Engine&) { c.assets.erase("ExtensionRes/Extension_3"); },
         "code module \"ExtensionRes/Extension_3\": cannot be read from the content catalog: no asset under"},
        {"wrong key", [](FakeContent& c, kx::Engine&) { c.key = "demo:kx-code-kez"; },
         "code module \"ExtensionRes/Extension_0\": does not decrypt under the code key"},
        {"unsigned", [&](FakeContent& c, kx::Engine&) { c.assets["ExtensionRes/Extension_1"] = plainImage; },
         "code module \"ExtensionRes/Extension_1\": refused: code signing: not a signed code container"},
        {"other signer", [](FakeContent&, kx::Engine& e) {
             e.settings().Set(HybridUtil::CodeSigningKeySetting, kx::CodeSignature::GenerateKeyPair().publicKey);
         }, "code module \"ExtensionRes/Extension_0\": refused: code signing: the signature does not match"},
        {"no signing key", [](FakeContent&, kx::Engine& e) { e.settings().Set(HybridUtil::CodeSigningKeySetting, ""); },
         "no code signing key in the settings (codeSigningPublicKey)"},
        {"out of order", [](FakeContent& c, kx::Engine&) {
             std::swap(c.assets["ExtensionRes/Extension_2"], c.assets["ExtensionRes/Extension_3"]);
         }, "code module \"ExtensionRes/Extension_2\": needs what nothing loaded provides: Demo.Level.dll"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto saved = *content;
        const auto savedKey = engine.settings().Get(HybridUtil::CodeSigningKeySetting);
        c.spoil(*content, engine);
        const std::string error = RunToEnd(HybridUtil::LoadHotfixDll(true, content, &loader));
        EXPECT_NE(error.find("code load: " + c.want), std::string::npos) << error;
        EXPECT_TRUE(content->reloaded.empty());
        *content = saved;
        engine.settings().Set(HybridUtil::CodeSigningKeySetting, *savedKey);
    }
    EXPECT_TRUE(loader.loadedModules().empty());
}

TEST_F(HybridUtilTest, ALaterModuleFailingOnceMappedLeavesNoneLoaded) {
    RegisterDemoMetadata(loader);
    const std::string demoKey = ReadText(fs::path(KX_SOURCE_DIR) / "demo/keys/test_code_signing.pub");
    const auto keys = kx::CodeSignature::GenerateKeyPair();
    const auto good = content->assets;
    // The last module under a signer of the test's own, without section headers and with its entry
    // point renamed: it passes every check and fails only once the four before it are mapped.
    for (int i = 0; i < 5; ++i) {
        auto& asset = content->assets[HybridUtil::hotfixDllFiles[i]];
        auto payload = kx::CodeSignature::Open(asset, demoKey);
        if (i == 4) {
            auto image = *Security::XXTEA::Decrypt(payload, kCodeKey);
            Elf64_Ehdr header;
            std::memcpy(&header, image.data(), sizeof header);
            header.e_shoff = header.e_shnum = header.e_shstrndx = 0;
            std::memcpy(image.data(), &header, sizeof header);
            const std::string entry = "kx_extension_main";
            for (auto at = std::search(image.begin(), image.end(), entry.begin(), entry.end()); at != image.end();
                 at = std::search(at, image.end(), entry.begin(), entry.end())) {
                at[entry.size() - 1] = 'm';
            }
            payload = Security::XXTEA::Encrypt(image, kCodeKey);
        }
        asset = kx::CodeSignature::Seal(payload, keys.privateKey);
    }
    const auto savedKey = engine.settings().Get(HybridUtil::CodeSigningKeySetting);
    engine.settings().Set(HybridUtil::CodeSigningKeySetting, keys.publicKey);

    const std::string error = RunToEnd(HybridUtil::LoadHotfixDll(true, content, &loader));
    EXPECT_NE(error.find("code load: code module \"ExtensionRes/Extension_4\": has no entry point"), std::string::npos)
        << error;
    EXPECT_TRUE(loader.loadedModules().empty());
    EXPECT_TRUE(types.Names().empty()) << testing::PrintToString(types.Names());
    EXPECT_FALSE(loader.metadata().HasModule("Demo.Core.dll"));
    EXPECT_TRUE(content->reloaded.empty());

    // The good code loads afterwards with the same loader.
    content->assets = good;
    engine.settings().Set(HybridUtil::CodeSigningKeySetting, *savedKey);
    ASSERT_EQ(RunToEnd(HybridUtil::LoadHotfixDll(true, content, &loader)), "");
    EXPECT_EQ(loader.loadedModules(), HybridUtil::hotfixDllFiles);
    EXPECT_NE(types.Find("Demo.GameMain"), nullptr);
}

TEST_F(HybridUtilTest, FailedCatalogReloadReachesTheCaller) {
    RegisterDemoMetadata(loader);
    content->catalogFails = true;
    const std::string error = RunToEnd(HybridUtil::LoadHotfixDll(true, content, &loader));
    EXPECT_EQ(error, "catalog /persistent/aa/catalog_3.json cannot be loaded");
    EXPECT_EQ(content->reloaded, std::vector<std::string>{"/persistent/aa/catalog_3.json"});
}

TEST_F(HybridUtilTest, ModulesNeedTheHostMetadata) {
    const std::string error = RunToEnd(HybridUtil::LoadHotfixDll(true, content, &loader));
    EXPECT_NE(error.find("code module \"ExtensionRes/Extension_0\": needs what nothing loaded provides: "
                         "Orvanta.Common.dll, Orvanta.Framework.dll, AppPreload.dll"),
              std::string::npos) << error;
    EXPECT_TRUE(loader.loadedModules().empty());
}

TEST_F(HybridUtilTest, ShippedKeyTextureDecryptsTheDemoCode) {
    struct TextureKey : FakeContent {
        std::string FindRRes() override { return HybridContent::FindRRes(); }
    };
    engine.resources().SetRoot((fs::path(KX_SOURCE_DIR) / "demo/app/Resources").string());
    auto shipped = std::make_shared<TextureKey>();
    ASSERT_EQ(shipped->FindRRes(), kCodeKey);
    ASSERT_EQ(RunToEnd(HybridUtil::LoadMetadataForAOTAssemblies(shipped, &loader)), "");
    EXPECT_TRUE(loader.metadata().HasModule("AppPreload.dll"));
    const auto payload = kx::CodeSignature::Open(shipped->assets["ExtensionRes/Extension_0"],
                                                 *engine.settings().Get(HybridUtil::CodeSigningKeySetting));
    EXPECT_TRUE(Security::XXTEA::Decrypt(payload, shipped->FindRRes()).has_value());
}
