// The demo app booted headless against the local server in this process, one scenario per
// test. Each boot runs in a child process of its own: loaded game code stays mapped for the
// life of a process, so every hand-over needs a fresh one.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "apps/boot/app_folder.h"
#include "apps/boot/first_scene.h"
#include "apps/boot/terminal_dialogs.h"
#include "apps/devserver/dev_server.h"
#include "apps/devserver/server_keys.h"
#include "boot/aa_resources.h"
#include "boot/preload_language.h"
#include "boot/preload_user_attribute.h"
#include "boot/screens/preload_screen_wiring.h"
#include "boot/version_checker.h"
#include "platform/application.h"
#include "platform/debug_console.h"
#include "platform/engine.h"
#include "platform/file_util.h"
#include "platform/java/fake_android.h"
#include "platform/log.h"
#include "platform/preferences.h"

namespace kx::bootapp {
namespace {

namespace fs = std::filesystem;

int FreeLoopbackPort() {
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(s);
    return ntohs(a.sin_port);
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    for (size_t p = text.find(from); p != std::string::npos; p = text.find(from, p + to.size())) text.replace(p, from.size(), to);
    return text;
}

struct BootRun {
    std::vector<ShownDialog> dialogs;
    std::vector<devserver::Exchange> exchanges;
    bool handedOver = false;
    bool quit = false;
    int confirmUserProtocol = 0;
    std::string history, version;
    std::vector<std::string> openedUrls;
    bool verboseCatalogLog = false;
    bool inDebugConsole = false;

    int Count(const std::string& opType) const {
        int n = 0;
        for (const auto& e : exchanges) n += e.opType == opType;
        return n;
    }
    bool Fetched(const std::string& pathPart) const {
        for (const auto& e : exchanges)
            if (e.path.find(pathPart) != std::string::npos) return true;
        return false;
    }
};

struct BootSetup {
    std::string scenario;
    std::string answers;  // one line per dialog: c (confirm), x (cancel); end of input closes
    std::string deviceId = "ordinary-device";
};

// Boots the demo app against the scenario, stepping frames on the manual clock until the app
// asks to quit (bounded by real time).
BootRun Boot(const BootSetup& setup) {
    const fs::path data = fs::temp_directory_path() / ("kx_e2e_" + std::to_string(::getpid()));
    fs::remove_all(data);
    const int port = FreeLoopbackPort();
    const std::string base = "http://127.0.0.1:" + std::to_string(port);

    devserver::DevServerOptions options;
    options.port = port;
    const fs::path scenarioFile = fs::path(KX_SOURCE_DIR) / "demo/scenarios" / (setup.scenario + ".json");
    options.scenario = devserver::Scenario::Parse(Replace(FileUtil::ReadAll(scenarioFile.string()).value(), "@BASE@", base),
                                                  scenarioFile.parent_path());
    options.contentDir = fs::path(KX_BINARY_DIR) / "demo/content";
    options.keys = devserver::ServerKeys::Load(fs::path(KX_SOURCE_DIR) / "demo/app/settings.json");
    devserver::DevServer server(std::move(options));
    server.Start();

    BootRun run;
    {
        Engine engine;
        engine.SetWallClock(std::make_shared<ManualWallClock>(1767225600000, 480));
        engine.application().deviceUniqueIdentifier = setup.deviceId;
        java::JavaBridge bridge;
        java::RegisterFakeAndroid(bridge);
        DebugConsole console;
        LoadAppFolder(engine, (fs::path(KX_BINARY_DIR) / "demo/app").string(), data.string(),
                      {"backend_host=" + base, "backend_host_intl=" + base, "notice_host=" + base});
        auto preloader = BuildFirstScene(Skarnel::UI::DefaultPreloadScreenServices());

        std::istringstream in(setup.answers);
        std::ostringstream out;
        TerminalDialogs dialogs(std::nullopt, in, out);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        int handedOverFrames = 0;
        while (!Application::isQuitRequested() && std::chrono::steady_clock::now() < deadline) {
            engine.Step(1.0 / 60);
            dialogs.Poll();
            if (engine.FindObject("AppLoadObjects")) ++handedOverFrames;
        }
        run.dialogs = dialogs.shown();
        run.quit = Application::isQuitRequested();
        run.handedOver = handedOverFrames > 1;
        run.confirmUserProtocol = Preferences::GetInt("IsConfirmUserProtocol");
        run.history = Preferences::GetString("kx_hot_update_history");
        run.version = Preferences::GetString("version");
        run.openedUrls = engine.application().openedUrls;
        run.verboseCatalogLog = Skarnel::AAResources::logEnabled;
        run.inDebugConsole = preloader && console.Contains(*preloader);
    }
    server.Stop();
    run.exchanges = server.Exchanges();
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
        EXPECT_FALSE(run.inDebugConsole);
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
        // The retry runs the content update again, not the version check.
        EXPECT_EQ(run.Count("APP_INFO"), 1);
    });
}

TEST(BootEndToEnd, BackendDownEndsInTheNetworkDialogAndRetries) {
    KX_IN_CHILD({
        auto run = Boot({"backend-down", "c\nx\n"});
        ASSERT_EQ(Contents(run), (std::vector<std::string>{kNetError, kNetError}));
        int appInfo = 0;
        for (const auto& e : run.exchanges) appInfo += e.path == devserver::DevServer::kBackendPath;
        EXPECT_EQ(appInfo, 2);
        EXPECT_TRUE(run.quit);
    });
}

TEST(BootEndToEnd, TestDeviceGetsTheCatalogLogAndTheDebugConsole) {
    KX_IN_CHILD({
        auto run = Boot({"no-update", "", "kx-test-device-0001"});
        EXPECT_TRUE(run.handedOver);
        EXPECT_TRUE(run.verboseCatalogLog);
        EXPECT_TRUE(run.inDebugConsole);
    });
}

}  // namespace
}  // namespace kx::bootapp
