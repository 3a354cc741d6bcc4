// kx-boot: boots an app folder for real: real time at a fixed frame rate, real HTTP, the boot
// log on the terminal. The first scene holds the start-up component.
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include <iostream>

#include "apps/boot/app_folder.h"
#include "apps/boot/boot_options.h"
#include "apps/boot/first_scene.h"
#include "apps/boot/frame_loop.h"
#include "apps/boot/progress_bar.h"
#include "apps/boot/terminal_dialogs.h"
#include "boot/preload_const.h"
#include "boot/preload_language.h"
#include "boot/screens/preload_screen_wiring.h"
#include "boot/version_checker.h"
#include "platform/debug_console.h"
#include "platform/engine.h"
#include "platform/errors.h"
#include "platform/java/fake_android.h"
#include "platform/log.h"

int main(int argc, char** argv) {
    using namespace kx::bootapp;
    BootOptions options;
    try {
        options = BootOptions::Parse(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kx-boot: %s (see --help)\n", e.what());
        return 2;
    }
    if (options.help) {
        std::fputs(BootOptions::Usage().c_str(), stdout);
        return 0;
    }
    kx::Log::SetConsoleLevel(kx::LogLevel::Info);

    kx::Engine engine;
    kx::java::JavaBridge bridge;
    kx::java::RegisterFakeAndroid(bridge);
    kx::DebugConsole console;
    try {
        LoadAppFolder(engine, options.appDir, options.dataDir, options.settings);
        BuildFirstScene(Skarnel::UI::DefaultPreloadScreenServices());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kx-boot: %s\n", e.what());
        return 2;
    }
    // The bar is redrawn in place when it changes; the line ends with the download.
    auto lastBar = std::make_shared<std::string>();
    Skarnel::VersionChecker::Instance().progressListener = [lastBar](int64_t downloaded, int64_t total) {
        std::string bar = RenderProgressBar(uint64_t(downloaded), uint64_t(total > 0 ? total : 0));
        if (bar == *lastBar) return;
        *lastBar = bar;
        std::fprintf(stdout, "\r%s", bar.c_str());
        if (total > 0 && downloaded >= total) std::fputs("\n", stdout);
        std::fflush(stdout);
    };
    TerminalDialogs dialogs(options.answer, std::cin, std::cout);
    auto loop = RealtimeLoop(options.fps, options.maxSeconds);
    loop.afterFrame = [&dialogs] { dialogs.Poll(); };
    auto outcome = loop.Run(engine);
    if (!lastBar->empty()) std::fputs("\n", stdout);
    if (outcome == BootOutcome::TimedOut) std::fprintf(stderr, "kx-boot: no hand-over within %.0f seconds\n", options.maxSeconds);
    return ExitCodeOf(outcome);
}
