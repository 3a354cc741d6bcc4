// kx-boot: boots an app folder for real: real time at a fixed frame rate, real HTTP, the boot
// log on the terminal. The first scene holds the start-up component.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "apps/boot/app_folder.h"
#include "apps/boot/boot_options.h"
#include "apps/boot/frame_loop.h"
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
        auto scene = kx::GameObject::Create("AppPreloader");
        if (!scene->AddComponent("KXCommon.AppPreloader"))
            throw kx::IoError("the start-up component KXCommon.AppPreloader is not available");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kx-boot: %s\n", e.what());
        return 2;
    }
    auto loop = RealtimeLoop(options.fps, options.maxSeconds);
    auto outcome = loop.Run(engine);
    if (outcome == BootOutcome::TimedOut) std::fprintf(stderr, "kx-boot: no hand-over within %.0f seconds\n", options.maxSeconds);
    return ExitCodeOf(outcome);
}
