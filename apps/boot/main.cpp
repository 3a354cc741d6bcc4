// kx-boot: boots an app folder for real: real time at a fixed frame rate, real HTTP, the boot
// log on the terminal. The first scene holds the start-up component.
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "apps/boot/app_folder.h"
#include "apps/boot/boot_console.h"
#include "apps/boot/boot_options.h"
#include "apps/boot/first_scene.h"
#include "apps/boot/frame_loop.h"
#include "apps/boot/game_ui_journal.h"
#include "apps/boot/terminal_dialogs.h"
#include "boot/preload_const.h"
#include "boot/preload_language.h"
#include "boot/screens/preload_screen_wiring.h"
#include "boot/version_checker.h"
#include "platform/application.h"
#include "platform/debug_console.h"
#include "platform/engine.h"
#include "platform/errors.h"
#include "platform/java/fake_android.h"
#include "platform/log.h"

// Exits with 0 after --help, with 2 when the options are wrong or the app folder or first scene
// fails to load, and otherwise with the status ExitCodeOf gives for the loop's outcome.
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
    auto out = std::make_shared<BootConsole>(stdout, stderr, ::isatty(STDOUT_FILENO) == 1);
    // The log's own console output is switched off because the BootConsole sink takes the lines
    // from here on.
    kx::Log::SetConsoleEnabled(false);
    kx::Log::AddSink(out);

    kx::Engine engine;
    kx::java::JavaBridge bridge;
    kx::java::RegisterFakeAndroid(bridge);
    kx::DebugConsole console;
    try {
        // The engine has to exist by now: BuildFirstScene takes none and loads into
        // Engine::Current().
        LoadAppFolder(engine, options.appDir, options.dataDir, options.settings);
        BuildFirstScene(Skarnel::UI::DefaultPreloadScreenServices());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kx-boot: %s\n", e.what());
        return 2;
    }
    // The listener holds its own share of the console because the checker is reached through
    // Instance() and may keep the listener beyond this scope. Negative counts become 0 first,
    // since -1 cast to uint64_t would be an enormous size.
    Skarnel::VersionChecker::Instance().progressListener = [out](int64_t downloaded, int64_t total) {
        out->Progress(uint64_t(downloaded > 0 ? downloaded : 0), uint64_t(total > 0 ? total : 0));
    };
    TerminalDialogs dialogs(options.answers, std::cin, std::cout);
    auto loop = RealtimeLoop(options.fps, options.maxSeconds);
    loop.framesAfterHandOver = options.frames;
    GameUiJournal gameUi;
    // Runs inside FrameLoop::Run after each step and before endsWith, so a repeated dialog found
    // by dialogs.Poll() ends the run in the same frame. The journal starts only once the hand-over
    // object exists.
    loop.afterFrame = [&] {
        if (engine.FindObject("AppLoadObjects")) gameUi.Poll();
        std::cout.flush();
        dialogs.Poll();
    };
    loop.endsWith = [&dialogs]() -> std::optional<BootOutcome> {
        if (dialogs.repeated()) return BootOutcome::DialogRepeated;
        return std::nullopt;
    };
    const auto outcome = loop.Run(engine);
    out->EndLine();
    std::cout.flush();
    switch (outcome) {
        case BootOutcome::TimedOut:
            std::fprintf(stderr, "kx-boot: no hand-over within %.0f seconds\n", options.maxSeconds);
            break;
        // The loop returns StoreOpened only when openedUrls is not empty, which front() relies on.
        case BootOutcome::StoreOpened:
            std::fprintf(stderr, "kx-boot: the store address %s was opened for the upgrade; nothing is left to do here\n",
                         engine.application().openedUrls.front().c_str());
            break;
        // This outcome comes only from endsWith, after repeated() was found set, so the
        // dereference below has a value.
        case BootOutcome::DialogRepeated:
            std::fprintf(stderr, "kx-boot: the dialog \"%s\" came back after every --answer was used\n", dialogs.repeated()->c_str());
            break;
        default: break;
    }
    // Left out after a timeout, where the message above already accounts for dialogs that never
    // came.
    if (size_t unused = dialogs.unusedAnswers(); unused > 0 && outcome != BootOutcome::TimedOut)
        std::fprintf(stderr, "kx-boot: %zu of the --answer values were not used: no dialog came for them\n", unused);
    kx::Log::RemoveSink(out);
    return ExitCodeOf(outcome);
}
