// The demo app booted headless against the local server in this process, one scenario per
// test. Each boot runs in a child process of its own: loaded game code stays mapped for the
// life of a process, so every hand-over needs a fresh one.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "apps/boot/app_folder.h"
#include "apps/boot/demo_server.h"
#include "apps/boot/first_scene.h"
#include "apps/boot/game_ui_journal.h"
#include "apps/boot/terminal_dialogs.h"
#include "apps/devserver/dev_server.h"
#include "boot/aa_resources.h"
#include "boot/preload_language.h"
#include "boot/preload_user_attribute.h"
#include "boot/screens/preload_screen_wiring.h"
#include "boot/version_checker.h"
#include "boot/xxtea.h"
#include "foundation/audio_player.h"
#include "foundation/game_context.h"
#include "foundation/global_event_detector.h"
#include "platform/application.h"
#include "platform/audio_journal.h"
#include "platform/catalog/content_builder.h"
#include "platform/clock.h"
#include "platform/code_loader.h"
#include "platform/code_signature.h"
#include "platform/crypto.h"
#include "platform/debug_console.h"
#include "platform/engine.h"
#include "platform/file_util.h"
#include "platform/java/fake_android.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "platform/type_registry.h"
#include "platform/web_request.h"
#include "sdk/ad/ad_manager_base.h"
#include "sdk/ad/ad_manager_registry.h"
#include "ui/list_item.h"
#include "ui/ui_list_item_view_base.h"
#include "ui/ui_list_view.h"
#include "ui/ui_manager.h"

namespace kx::bootapp {
namespace {

namespace fs = std::filesystem;

struct BootRun {
    std::vector<ShownDialog> dialogs;
    std::vector<devserver::Exchange> exchanges;
    bool handedOver = false;
    bool quit = false;
    int confirmUserProtocol = 0;
    std::string history, version;
    std::vector<std::string> openedUrls;
    bool verboseCatalogLog = false;
    bool verboseRequestLog = false;
    bool inDebugConsole = false;
    int catalogInits = 0;
    std::vector<std::string> errors;  // error log lines
    // The SDK registries' lines of the first scene load, and of the whole run.
    std::vector<std::string> registrationsAtFirstScene, registrations;
    // The game code's run.
    std::vector<std::string> lines;  // every log line
    int64_t handOverFrame = -1;      // the frame that made "AppLoadObjects"
    int64_t lastFrame = -1;
    // Process-wide objects: (as the host sees them, as the game's last module sees them).
    std::map<std::string, std::pair<const void*, const void*>> objects;
    size_t maxItemViews = 0, maxInView = 0;          // over every frame of the home list
    int clickSounds = 0;

    bool Logged(const std::string& text) const { return std::find(lines.begin(), lines.end(), text) != lines.end(); }
    int LinesStarting(const std::string& prefix) const {
        int n = 0;
        for (const auto& l : lines) n += l.starts_with(prefix);
        return n;
    }

    int Count(const std::string& opType) const {
        int n = 0;
        for (const auto& e : exchanges) n += e.opType == opType;
        return n;
    }
    int Hits(const std::string& path) const {
        int n = 0;
        for (const auto& e : exchanges) n += e.path == path;
        return n;
    }
    bool Fetched(const std::string& pathPart) const {
        for (const auto& e : exchanges)
            if (e.path.find(pathPart) != std::string::npos) return true;
        return false;
    }
};

struct BootSetup {
    std::string scenario;  // a file of demo/scenarios, or JSON text starting with '{'
    std::string answers;   // one line per dialog: c (confirm), x (cancel); end of input closes
    std::string deviceId = "ordinary-device";
    fs::path contentDir = fs::path(KX_BINARY_DIR) / "demo/content";
    int framesAfterHandOver = 2;  // 0: until the game code asks to quit
};

// The process-wide objects as the host sees them and as the game's last module does.
std::map<std::string, std::pair<const void*, const void*>> ProcessWideObjects() {
    const std::pair<const char*, const void*> host[] = {
        {"Engine", &Engine::Current()},
        {"TypeRegistry", &TypeRegistry::Instance()},
        {"GameContext", &KXCommon::GameContext::Main()},
        {"GlobalEventDetector", KXCommon::GlobalEventDetector::instance().get()},
        {"AudioPlayer", &KXCommon::AudioPlayer::Impl()},
        {"UIManager.Main", Orvanta::UI::UIManager::Main()},
        {"ListItem.lastUniqueId", &Orvanta::UI::ListItem::lastUniqueId},
        {"AdManagerRegistry", KXCore::SDK::Ad::AdManagerRegistry::Instance().get()},
        {"AdManagerBase.OnShowRewardAdEvent", KXCore::SDK::Ad::AdManagerBase::OnShowRewardAdEvent.get()}};
    std::map<std::string, std::pair<const void*, const void*>> out;
    for (const auto& [name, address] : host)
        out[name] = {address, CodeLoader::Instance().InstanceSeenBy("ExtensionRes/Extension_4", name)};
    return out;
}

// The item views of the home screen's list, against the items it shows.
void ObserveHomeList(BootRun& run) {
    auto* ui = Orvanta::UI::UIManager::Main();
    auto* screen = ui ? ui->CurrentScreen() : nullptr;
    auto* holder = screen ? screen->gameObject().Find("List") : nullptr;
    auto list = holder ? holder->GetComponent<Orvanta::UI::UIListView>() : Ref<Orvanta::UI::UIListView>{};
    if (!list || !list->inited()) return;
    // Every view under the list but its item template.
    const size_t views = holder->GetComponentsInChildren<Orvanta::UI::UIListItemViewBase>(true).size() - 1;
    run.maxItemViews = std::max(run.maxItemViews, views);
    run.maxInView = std::max(run.maxInView, list->InViewItemIndices().size());
}

// A scenario of demo/scenarios as JSON text after edit changed it.
std::string EditedScenario(const std::string& name, const std::function<void(nlohmann::json&)>& edit) {
    auto json = nlohmann::json::parse(FileUtil::ReadAll((fs::path(KX_SOURCE_DIR) / "demo/scenarios" / (name + ".json")).string()).value());
    edit(json);
    return json.dump();
}

std::vector<std::string> RegistrationLines(const LogCapture& log) {
    std::vector<std::string> lines;
    for (const auto& line : log.Lines(LogLevel::Info))
        if (line.find("Registry] ") != std::string::npos) lines.push_back(line);
    return lines;
}

// Boots the demo app against the scenario, stepping frames on the manual clock until the app
// asks to quit (bounded by real time).
BootRun Boot(const BootSetup& setup) {
    const fs::path data = fs::temp_directory_path() / ("kx_e2e_" + std::to_string(::getpid()));
    fs::remove_all(data);
    DemoServer demo(setup.scenario, setup.contentDir);

    BootRun run;
    {
        Engine engine;
        LogCapture log;
        engine.SetWallClock(std::make_shared<ManualWallClock>(1767225600000, 480));
        engine.application().deviceUniqueIdentifier = setup.deviceId;
        java::JavaBridge bridge;
        java::RegisterFakeAndroid(bridge);
        DebugConsole console;
        LoadAppFolder(engine, (fs::path(KX_BINARY_DIR) / "demo/app").string(), data.string(), demo.HostSettings());
        auto preloader = BuildFirstScene(Skarnel::UI::DefaultPreloadScreenServices());
        run.registrationsAtFirstScene = RegistrationLines(log);

        std::istringstream in(setup.answers);
        std::ostringstream out;
        TerminalDialogs dialogs({}, in, out);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        int handedOverFrames = 0;
        GameUiJournal gameUi;
        while (!Application::isQuitRequested() && std::chrono::steady_clock::now() < deadline) {
            engine.Step(1.0 / 60);
            dialogs.Poll();
            if (engine.FindObject("AppLoadObjects")) {
                if (handedOverFrames++ == 0) run.handOverFrame = Time::frameCount();
                gameUi.Poll();
                ObserveHomeList(run);
            }
            if (setup.framesAfterHandOver > 0 && handedOverFrames > setup.framesAfterHandOver) break;
            // Transfers take no frames: the manual clock moves on only once they have ended, so
            // time-outs fire only where a scenario asks for them.
            while (WebRequest::InFlightCount() > 0 && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        if (Application::isQuitRequested()) engine.SendApplicationQuit();
        run.lastFrame = Time::frameCount();
        if (run.handOverFrame >= 0) run.objects = ProcessWideObjects();
        for (const auto& e : engine.audio().events())
            run.clickSounds += e.kind == AudioEventKind::PlayOneShot && e.clip == "ButtonClick";
        for (const auto& e : log.Entries()) run.lines.push_back(e.text);
        run.dialogs = dialogs.shown();
        run.quit = Application::isQuitRequested();
        run.handedOver = handedOverFrames > 1;
        run.confirmUserProtocol = Preferences::GetInt("IsConfirmUserProtocol");
        run.history = Preferences::GetString("kx_hot_update_history");
        run.version = Preferences::GetString("version");
        run.openedUrls = engine.application().openedUrls;
        run.verboseCatalogLog = Skarnel::AAResources::logEnabled;
        run.verboseRequestLog = log.Contains(LogLevel::Info, "Request url:");
        for (const auto& e : log.Entries()) {
            run.catalogInits += e.text.find("[aa] Init complete.") != std::string::npos;
            if (e.level == LogLevel::Error) run.errors.push_back(e.text);
        }
        run.inDebugConsole = preloader && console.Contains(*preloader);
        run.registrations = RegistrationLines(log);
    }
    demo.server().Stop();
    run.exchanges = demo.server().Exchanges();
    fs::remove_all(data);
    return run;
}

std::vector<std::string> Contents(const BootRun& run) {
    std::vector<std::string> out;
    for (const auto& d : run.dialogs) out.push_back(d.content);
    return out;
}

// The boot's requests and dialogs, shown when a check in a child process fails.
void Describe(const BootRun& run) {
    for (const auto& e : run.exchanges) std::fprintf(stderr, "exchange %s %s %d %s\n", e.method.c_str(), e.path.c_str(), e.status, e.opType.c_str());
    for (const auto& d : run.dialogs) std::fprintf(stderr, "dialog %s\n", d.content.c_str());
}

// Runs the check in a child process; its failures make the child exit with 1.
#define KX_IN_CHILD(body)                                                                \
    do {                                                                                 \
        GTEST_FLAG_SET(death_test_style, "threadsafe");                                  \
        EXPECT_EXIT({ body; std::fflush(stdout); std::_Exit(::testing::Test::HasFailure() ? 1 : 0); }, \
                    ::testing::ExitedWithCode(0), "");                                   \
    } while (0)

const std::string kNetError = "网络连接失败，请检查网络后重试";
const std::string kResFailed = "资源更新失败，请重试";
const std::vector<std::string> kAdapterRegistrations = {"[AdManagerRegistry] 注册广告实现：ToponAdManager，优先级：100",
                                                        "[DouYinRecoverRegistry] 注册成功", "[DouYinAppLogRegistry] 注册成功",
                                                        "[GDTActionRegistry] 注册成功", "[ReyunRegistry] 注册成功",
                                                        "[OAIDRegistry] 注册成功", "[WeChatRegistry] 注册成功"};

TEST(BootEndToEnd, UpdateDownloadsVerifiesAndHandsOver) {
    KX_IN_CHILD({
        auto run = Boot({"default", ""});
        EXPECT_TRUE(run.handedOver);
        EXPECT_TRUE(run.dialogs.empty()) << ::testing::PrintToString(Contents(run));
        EXPECT_EQ(run.Count("APP_INFO"), 1);
        EXPECT_TRUE(run.Fetched("/content/bundles/"));
        EXPECT_EQ(run.confirmUserProtocol, 1);
        EXPECT_NE(run.history.find("catalog_main_1.0.1.0"), std::string::npos) << run.history;
        EXPECT_NE(run.version.find("1.0.1.0"), std::string::npos) << run.version;
        EXPECT_FALSE(run.verboseCatalogLog);
        EXPECT_FALSE(run.verboseRequestLog);
        EXPECT_FALSE(run.inDebugConsole);
        // The shipped SDK adapters register once, in their order, as the first scene loads.
        EXPECT_EQ(run.registrationsAtFirstScene, kAdapterRegistrations);
        for (const auto& line : kAdapterRegistrations)
            EXPECT_EQ(std::count(run.registrations.begin(), run.registrations.end(), line), 1) << line;
    });
}

TEST(BootEndToEnd, NoContentVersionSkipsTheCatalogCheckAndHandsOver) {
    KX_IN_CHILD({
        auto run = Boot({"no-update", ""});
        EXPECT_TRUE(run.handedOver);
        EXPECT_TRUE(run.dialogs.empty());
        EXPECT_FALSE(run.Fetched("/content/"));
        EXPECT_EQ(run.confirmUserProtocol, 1);
    });
}

TEST(BootEndToEnd, MaintenanceShowsTheNoticeAndQuits) {
    KX_IN_CHILD({
        auto run = Boot({"maintenance", "c\n"});
        EXPECT_FALSE(run.handedOver);
        EXPECT_TRUE(run.quit);
        ASSERT_EQ(run.dialogs.size(), 1u);
        EXPECT_EQ(run.dialogs[0].content, "The servers are being upgraded. Please come back later.");
        EXPECT_NE(run.dialogs[0].subContent.find("01-01 08:00"), std::string::npos) << run.dialogs[0].subContent;
        EXPECT_TRUE(run.Fetched("/SkarnFile/stop/MaintenanceNotice.csv"));
    });
}

TEST(BootEndToEnd, UpgradeDialogs) {
    KX_IN_CHILD({
        // Declining an optional upgrade goes on with the content update.
        auto optional = Boot({"optional-upgrade", "x\n"});
        ASSERT_EQ(optional.dialogs.size(), 1u);
        EXPECT_EQ(optional.dialogs[0].answer, DialogAnswer::Cancel);
        EXPECT_TRUE(optional.handedOver);
    });
    KX_IN_CHILD({
        // Declining a forced one quits; confirming opens the store and the boot rests.
        auto forced = Boot({"forced-upgrade", "x\n"});
        ASSERT_EQ(forced.dialogs.size(), 1u);
        EXPECT_TRUE(forced.quit);
        EXPECT_FALSE(forced.handedOver);
        EXPECT_FALSE(forced.Fetched("/content/"));
    });
}

TEST(BootEndToEnd, ConfirmingAnUpgradeWithoutAStoreLink) {
    const auto withoutLink = [](const std::string& name) {
        return EditedScenario(name, [](nlohmann::json& j) { j["backend"]["APP_INFO"]["result"]["c_latest_dl_addr"] = ""; });
    };
    KX_IN_CHILD({
        // A forced upgrade that cannot be reached quits.
        auto forced = Boot({withoutLink("forced-upgrade"), "c\n"});
        ASSERT_EQ(forced.dialogs.size(), 1u);
        EXPECT_EQ(forced.dialogs[0].answer, DialogAnswer::Confirm);
        EXPECT_TRUE(forced.quit);
        EXPECT_FALSE(forced.handedOver);
        EXPECT_TRUE(forced.openedUrls.empty());
        EXPECT_FALSE(forced.Fetched("/content/"));
    });
    KX_IN_CHILD({
        // An optional one goes on with the content update.
        auto optional = Boot({withoutLink("optional-upgrade"), "c\n"});
        ASSERT_EQ(optional.dialogs.size(), 1u);
        EXPECT_TRUE(optional.handedOver);
        EXPECT_TRUE(optional.openedUrls.empty());
    });
}

TEST(BootEndToEnd, TheNoticeOverridesTheRequestAddressOncePerProcess) {
    // The backend is down; the notice sends test devices to another address, which is down too.
    const std::string scenario = EditedScenario("backend-down", [](nlohmann::json& j) {
        j["content"]["faults"] = nlohmann::json::object();
        j["notice"]["text"] = "end,notice,url\n946684800,Maintenance is over,https://127.0.0.1:1/plexoFB/option.do\n";
    });
    KX_IN_CHILD({
        auto run = Boot({scenario, "x\n", "kx-test-device-0001"});
        Describe(run);
        EXPECT_EQ(Contents(run), std::vector<std::string>{kNetError});
        EXPECT_TRUE(run.quit);
        EXPECT_EQ(run.Hits(devserver::Scenario::kDefaultNoticePath), 2);  // the override once, then the dialog
        EXPECT_EQ(run.Count("APP_INFO"), 1);
    });
    KX_IN_CHILD({
        // Ordinary devices ignore the address.
        auto run = Boot({scenario, "x\n"});
        EXPECT_EQ(Contents(run), std::vector<std::string>{kNetError});
        EXPECT_EQ(run.Hits(devserver::Scenario::kDefaultNoticePath), 1);
    });
}

TEST(BootEndToEnd, BrokenDownloadRollsBackToTheShippedCatalog) {
    KX_IN_CHILD({
        auto run = Boot({"broken-download", ""});
        EXPECT_TRUE(run.handedOver);
        EXPECT_TRUE(run.dialogs.empty()) << ::testing::PrintToString(Contents(run));
        EXPECT_EQ(run.history.find("catalog_main_1.0.1.0"), std::string::npos) << run.history;
    });
}

TEST(BootEndToEnd, EveryCatalogBrokenEndsInTheResourceDialogAndRetries) {
    KX_IN_CHILD({
        auto run = Boot({"all-catalogs-broken", "c\nx\n"});
        Describe(run);
        ASSERT_EQ(Contents(run), (std::vector<std::string>{kResFailed, kResFailed}));
        EXPECT_TRUE(run.quit);
        EXPECT_FALSE(run.handedOver);
        // The retry runs the content update again, not the version check nor the catalog init.
        EXPECT_EQ(run.Count("APP_INFO"), 1);
        EXPECT_EQ(run.catalogInits, 1);
    });
}

TEST(BootEndToEnd, BackendDownEndsInTheNetworkDialogAndRetries) {
    KX_IN_CHILD({
        auto run = Boot({"backend-down", "c\nx\n"});
        ASSERT_EQ(Contents(run), (std::vector<std::string>{kNetError, kNetError}));
        EXPECT_EQ(run.Hits(devserver::DevServer::kBackendPath), 2);
        EXPECT_TRUE(run.quit);
    });
}

TEST(BootEndToEnd, TestDeviceGetsTheCatalogLogAndTheDebugConsole) {
    KX_IN_CHILD({
        auto run = Boot({"no-update", "", "kx-test-device-0001"});
        EXPECT_TRUE(run.handedOver);
        EXPECT_TRUE(run.verboseCatalogLog);
        EXPECT_TRUE(run.verboseRequestLog);
        EXPECT_TRUE(run.inDebugConsole);
    });
}

const std::string kLoadFailed = "资源加载失败";

nlohmann::json SuccessfulAppInfo() {
    return nlohmann::json::parse(EditedScenario("default", [](nlohmann::json&) {}))["backend"]["APP_INFO"];
}

// The default scenario with the backend's APP_INFO answers (and notice) replaced.
std::string BackendScenario(nlohmann::json appInfo, const std::optional<std::string>& notice = std::nullopt) {
    return EditedScenario("default", [&](nlohmann::json& j) {
        j["backend"]["APP_INFO"] = appInfo;
        if (notice) j["notice"]["text"] = *notice;
    });
}

struct BadBackendCase {
    const char* name;
    nlohmann::json appInfo;
    std::optional<std::string> notice;
    bool noticeFetched;
};

TEST(BootEndToEnd, GarbageFromTheBackendEndsInTheNetworkDialog) {
    const nlohmann::json unavailable = {{"kind", "text"}, {"status", 503}, {"body", "busy"}};
    const std::vector<BadBackendCase> cases = {
        {"non-JSON text", {{"kind", "text"}, {"body", "<html>502 Bad Gateway</html>"}}, std::nullopt, true},
        {"JSON array", {{"kind", "text"}, {"body", "[1,2,3]"}}, std::nullopt, true},
        {"result of the wrong type", {{"kind", "success"}, {"result", "not a record"}}, std::nullopt, true},
        {"bytes before the envelope", {{"kind", "success"}, {"prefix", "\x01garbage"}, {"result", {{"id", "demo"}}}},
         std::nullopt, true},
        {"unavailable, garbage notice", unavailable, std::string("\x01\x02 not, a\ncsv\"\n"), true},
        {"unavailable, notice with an unreadable end time", unavailable, std::string("end,notice,url\nsoon,Back soon,\n"), true},
        {"unavailable, empty notice", unavailable, std::string(""), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KX_IN_CHILD({
            auto run = Boot({BackendScenario(c.appInfo, c.notice), "x\n"});
            Describe(run);
            EXPECT_EQ(Contents(run), std::vector<std::string>{kNetError});
            EXPECT_TRUE(run.quit);
            EXPECT_FALSE(run.handedOver);
            EXPECT_EQ(run.Fetched(devserver::Scenario::kDefaultNoticePath), c.noticeFetched);
            EXPECT_FALSE(run.Fetched("/content/"));
        });
    }
}

TEST(BootEndToEnd, ARecordWithoutUsableFieldsBootsTheShippedContent) {
    // Fields that are missing or of the wrong type keep their defaults: no upgrade, no update.
    for (const nlohmann::json& appInfo : {nlohmann::json{{"kind", "text"}, {"body", R"({"response":"ok"})"}},
                                          nlohmann::json{{"kind", "success"}, {"result", {{"c_latest_ver", 7}, {"hot_res_addr", {1}}}}}}) {
        SCOPED_TRACE(appInfo.dump());
        KX_IN_CHILD({
            auto run = Boot({BackendScenario(appInfo), ""});
            Describe(run);
            EXPECT_TRUE(run.dialogs.empty());
            EXPECT_TRUE(run.handedOver);
            EXPECT_FALSE(run.Fetched("/content/"));
        });
    }
}

TEST(BootEndToEnd, RetryFromTheNetworkDialogHandsOverOnceTheBackendAnswers) {
    KX_IN_CHILD({
        auto run = Boot({BackendScenario({{{"kind", "text"}, {"body", "garbage"}}, SuccessfulAppInfo()}), "c\n"});
        Describe(run);
        EXPECT_EQ(Contents(run), std::vector<std::string>{kNetError});
        EXPECT_EQ(run.Count("APP_INFO"), 2);
        EXPECT_TRUE(run.handedOver);
        EXPECT_EQ(run.catalogInits, 1);
    });
}

// Folders this test process made, removed when it ends.
struct ScratchFolders {
    std::vector<fs::path> paths;
    ~ScratchFolders() {
        std::error_code ignored;
        for (const auto& path : paths) fs::remove_all(path, ignored);
    }
};

ScratchFolders& Scratch() {
    static ScratchFolders folders;
    return folders;
}

// The update content packed again into a fresh folder after alter changed its assets.
fs::path RepackedContent(const std::string& name, const std::function<void(const fs::path& assets)>& alter) {
    const fs::path root = fs::temp_directory_path() / ("kx_e2e_content_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(root);
    Scratch().paths.push_back(root);
    fs::create_directories(root);
    fs::copy(fs::path(KX_BINARY_DIR) / "demo/game/content_stage/remote", root / "assets", fs::copy_options::recursive);
    alter(root / "assets");
    ContentBuilder::Build((root / "assets").string(), (root / "content").string());
    return root / "content";
}

std::vector<uint8_t> Bytes(const fs::path& file) {
    const std::string text = FileUtil::ReadAll(file.string()).value();
    return {text.begin(), text.end()};
}

void WriteBytes(const fs::path& file, const std::vector<uint8_t>& bytes) {
    FileUtil::WriteAtomic(file.string(), std::string(bytes.begin(), bytes.end()));
}

std::vector<uint8_t> CodePayload(const fs::path& codeAsset) {
    const auto settings = nlohmann::json::parse(FileUtil::ReadAll((fs::path(KX_SOURCE_DIR) / "demo/app/settings.json").string()).value());
    return CodeSignature::Open(Bytes(codeAsset), settings["codeSigningPublicKey"].get<std::string>());
}

struct BadCodeCase {
    const char* name;
    std::function<std::vector<uint8_t>(const fs::path& codeAsset)> replace;
};

// Boots the default scenario against content whose code cannot load: the loading dialog, then
// the quit, and no hand-over.
BootRun BootIntoTheLoadingDialog(const fs::path& content) {
    auto run = Boot({"default", "", "ordinary-device", content});
    Describe(run);
    EXPECT_EQ(Contents(run), std::vector<std::string>{kLoadFailed});
    EXPECT_TRUE(run.quit);
    EXPECT_FALSE(run.handedOver);
    return run;
}

TEST(BootEndToEnd, CodeThatFailsItsSignatureEndsInTheLoadingDialogAndQuits) {
    const std::vector<BadCodeCase> cases = {
        {"tampered", [](const fs::path& f) { auto b = Bytes(f); b[CodeSignature::HeaderSize + 10] ^= 0x40; return b; }},
        {"signed with another key",
         [](const fs::path& f) { return CodeSignature::Seal(CodePayload(f), CodeSignature::GenerateKeyPair().privateKey); }},
        {"unsigned", [](const fs::path& f) { return CodePayload(f); }},
        {"truncated container", [](const fs::path& f) { auto b = Bytes(f); b.resize(CodeSignature::HeaderSize - 1); return b; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path content = RepackedContent("code", [&](const fs::path& assets) {
            const fs::path asset = assets / "ExtensionRes/Extension_2.bytes";
            WriteBytes(asset, c.replace(asset));
        });
        KX_IN_CHILD({
            auto run = BootIntoTheLoadingDialog(content);
            // The download itself was sound, so the update stands.
            EXPECT_NE(run.history.find("catalog_main_1.0.1.0"), std::string::npos) << run.history;
        });
        fs::remove_all(content.parent_path());
    }
}

TEST(BootEndToEnd, CodeReferencingWhatTheHostDoesNotExportEndsInTheLoadingDialog) {
    // A module soundly signed and encrypted, calling a framework function the program lacks.
    const fs::path content = RepackedContent("unexported", [](const fs::path& assets) {
        const auto image = Bytes(fs::path(KX_BINARY_DIR) / "platform/test_modules/kx_test_module_undefined_symbol.so");
        const std::string signKey = FileUtil::ReadAll((fs::path(KX_SOURCE_DIR) / "demo/keys/test_code_signing.key").string()).value();
        WriteBytes(assets / "ExtensionRes/Extension_2.bytes",
                   CodeSignature::Seal(Security::XXTEA::Encrypt(image, "demo:kx-code-key"), signKey));
    });
    KX_IN_CHILD({
        auto run = BootIntoTheLoadingDialog(content);
        const std::string want = "code module \"ExtensionRes/Extension_2\": references kx::FunctionNoHostHas() "
                                 "(_ZN2kx17FunctionNoHostHasEv), which the host does not export";
        EXPECT_TRUE(std::any_of(run.errors.begin(), run.errors.end(),
                                [&](const std::string& e) { return e.find(want) != std::string::npos; }))
            << testing::PrintToString(run.errors);
    });
    fs::remove_all(content.parent_path());
}

TEST(BootEndToEnd, GarbageContentRollsBackToTheShippedCatalog) {
    // A code bundle spoilt in transit fails its checksum; a catalog of garbage whose hash
    // matches fails to parse. Either way the shipped catalog and code take over.
    KX_IN_CHILD({
        auto run = Boot({EditedScenario("default", [](nlohmann::json& j) {
                             j["content"]["faults"] = {{"/content/bundles/ExtensionRes.bundle", {{"corrupt", true}}}};
                         }),
                         ""});
        Describe(run);
        EXPECT_TRUE(run.dialogs.empty()) << ::testing::PrintToString(Contents(run));
        EXPECT_TRUE(run.Fetched("/content/bundles/ExtensionRes.bundle"));
        EXPECT_TRUE(run.handedOver);
        EXPECT_EQ(run.history.find("catalog_main_1.0.1.0"), std::string::npos) << run.history;
    });
    const fs::path content = RepackedContent("catalog", [](const fs::path&) {});
    const std::string garbage = "{\"m_LocatorId\": [garbage\x01";
    FileUtil::WriteAtomic((content / "catalog_main.json").string(), garbage);
    FileUtil::WriteAtomic((content / "catalog_main.hash").string(), Crypto::Md5Hex(garbage));
    KX_IN_CHILD({
        auto run = Boot({"default", "", "ordinary-device", content});
        Describe(run);
        EXPECT_TRUE(run.dialogs.empty()) << ::testing::PrintToString(Contents(run));
        EXPECT_TRUE(run.handedOver);
        EXPECT_EQ(run.history.find("catalog_main_1.0.1.0"), std::string::npos) << run.history;
    });
    fs::remove_all(content.parent_path());
}

// The lines of the game's user interface, view numbers left out.
std::vector<std::string> UiTimeline(const BootRun& run) {
    std::vector<std::string> out;
    for (const auto& l : run.lines) {
        if (!l.starts_with("[kx-boot] ") || l.starts_with("[kx-boot] list ")) continue;
        std::string t = l.substr(10);
        const size_t us = t.find('_'), sp = t.find(' ', us);
        if (us != std::string::npos && sp != std::string::npos) t.erase(us, sp - us);
        out.push_back(t);
    }
    return out;
}

void CheckTheDemoGameRun() {
    BootSetup setup{"default", ""};
    setup.framesAfterHandOver = 0;
    auto run = Boot(setup);
    Describe(run);
    ASSERT_TRUE(run.quit);
    EXPECT_TRUE(run.handedOver);
    EXPECT_TRUE(run.Logged("[Game] the script has run"));
    EXPECT_TRUE(run.Logged("[Game] the player confirmed quitting"));
    for (const auto& l : run.lines) EXPECT_FALSE(l.starts_with("[Game] ") && l.find("error") != std::string::npos) << l;

    // A service registered by module 0 is injected into a component of module 3.
    EXPECT_TRUE(run.Logged("[Game] hud KX resolved the player service of Demo.Core.dll: guest"));
    // The per-frame subscriber ran on every frame from the one after the hand-over to the quit.
    const std::string every = "[Game] quit subscriber: the per-frame subscriber ran " +
                              std::to_string(run.lastFrame - run.handOverFrame) + " times, frames " +
                              std::to_string(run.handOverFrame + 1) + " to " + std::to_string(run.lastFrame);
    EXPECT_TRUE(run.Logged(every)) << every;

    EXPECT_EQ(UiTimeline(run), (std::vector<std::string>{"screen HomeScreen opened", "window ShopWindow opened",
                                                         "toast Message opened", "toast Message closed",
                                                         "window ShopWindow closed", "dialog QuitDialog opened"}));
    // The list at its top, at its bottom and back, with no more views than can show at once:
    // 13 rows of 110 units fill the 1400-unit viewport, a 14th peeks in while it scrolls, and
    // the list keeps one view to measure with.
    std::vector<std::string> ranges;
    for (const auto& l : run.lines)
        if (l.starts_with("[kx-boot] list shows items ")) ranges.push_back(l.substr(27));
    ASSERT_GE(ranges.size(), 3u);
    EXPECT_EQ(ranges.front(), "1 to 13 of 100000");
    EXPECT_NE(std::find(ranges.begin(), ranges.end(), "99988 to 100000 of 100000"), ranges.end())
        << ::testing::PrintToString(ranges);
    EXPECT_EQ(ranges.back(), "1 to 13 of 100000");
    EXPECT_TRUE(run.Logged("[Game] the list reached item 100000"));
    EXPECT_EQ(run.maxInView, 14u);
    EXPECT_LE(run.maxItemViews, run.maxInView + 1);

    // The reward, answered on the ad adapter's thread, reaches the game once, on its thread.
    EXPECT_EQ(run.LinesStarting("[Game] ad reward "), 1);
    EXPECT_TRUE(run.Logged("[Game] ad reward granted, answer 1, on the game thread"));
    EXPECT_TRUE(run.Logged("[Game] hud shows 100 coins"));
    // Three taps on buttons, each heard through the audio player.
    EXPECT_EQ(run.LinesStarting("[Game] tap on "), 3);
    EXPECT_EQ(run.clickSounds, 3);

    // One instance of every process-wide object: the game module sees the host's.
    ASSERT_EQ(run.objects.size(), 9u);
    for (const auto& [name, seen] : run.objects) {
        SCOPED_TRACE(name);
        EXPECT_NE(seen.first, nullptr);
        EXPECT_EQ(seen.second, seen.first);
    }
}

TEST(BootEndToEnd, TheDemoGameRunsItsScriptOnTheFramework) { KX_IN_CHILD({ CheckTheDemoGameRun(); }); }

void CheckListDataError(const fs::path& content, const std::string& line) {
    BootSetup setup{"default", "", "ordinary-device", content};
    setup.framesAfterHandOver = 60;
    auto run = Boot(setup);
    Describe(run);
    EXPECT_TRUE(run.handedOver);
    EXPECT_FALSE(run.quit);
    EXPECT_TRUE(run.Logged("[Game] the list data \"Data/ShopItems\" " + line + "; the game script ends"));
    EXPECT_EQ(UiTimeline(run), std::vector<std::string>{});  // no screen: the script ended under the loading bar
}

TEST(BootEndToEnd, ListDataMissingOrNotJsonEndsTheGameScriptWithAnErrorLine) {
    const struct {
        const char* name;
        std::function<void(const fs::path& file)> spoil;
        std::string line;
    } cases[] = {
        {"missing", [](const fs::path& f) { fs::remove(f); }, "is missing from the content catalog"},
        {"not JSON", [](const fs::path& f) { FileUtil::WriteAtomic(f.string(), "{\"items\": [{\"name\": "); }, "is not JSON"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path content = RepackedContent("list", [&](const fs::path& assets) { c.spoil(assets / "Data/ShopItems.json"); });
        KX_IN_CHILD({ CheckListDataError(content, c.line); });
        fs::remove_all(content.parent_path());
    }
}

}  // namespace
}  // namespace kx::bootapp
